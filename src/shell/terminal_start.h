// How the reader meets a terminal at the start: whether standard output
// (and, for keys, standard input) is one, the size it is drawn at, and, for
// single keys, the terminal's raw mode with typed answers read through the
// line editor. A pipe, or a terminal with --line-keys, is read and written
// as ever. Owns the terminal's answers for the run.
#pragma once

#include <optional>
#include <string>

#include "console/console.h"
#include "console/screen_size.h"
#include "console/terminal_answers.h"
#include "shell/command_line.h"

namespace pendrel {

struct TerminalStart {
  bool output_is_terminal = false;
  bool keys = false;                     // standard input is a terminal too, without --line-keys
  ScreenSize screen = specified_screen;  // the size it is drawn at
  bool follows = false;  // resizes are followed: no --screen
  bool drawn = false;  // drawn for the terminal; false with --screen=24x80 --line-keys, which ask for the specified bytes
  std::string problem;                   // a line for standard error when the reader cannot start there
  std::optional<TerminalAnswers> answers;
};

/// What the standard descriptors are and what `line` asks of them; a
/// terminal smaller than the reader needs is a problem.
TerminalStart terminal_start(const CommandLine& line);

/// Gives the console the terminal's size and drawing, and takes the terminal
/// for single keys when `start` asks for them: raw mode, given back on every
/// way out, and the console's typed lines read through the line editor.
/// Nothing for a pipe; only the size and drawing with --line-keys.
void take_terminal(TerminalStart& start, Console& console);

}  // namespace pendrel
