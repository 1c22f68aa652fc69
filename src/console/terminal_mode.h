// The terminal's mode for single keys: non-canonical input without echo on
// the terminal of standard input, and the terminal given back exactly as it
// was on every way out: a normal end, SIGINT, SIGTERM, SIGHUP and SIGQUIT
// (given back in the handler, then the signal raised again with its default
// action), and SIGTSTP (given back, stopped; on SIGCONT raw again, with a
// redraw asked for). Owns the saved settings and those signal handlers.
#pragma once

namespace pendrel {

/// True when `fd` is a terminal.
bool is_terminal(int fd);

/// Saves the settings of the terminal `fd`, installs the handlers and takes
/// raw mode (signal keys such as Ctrl-C still act). False, and nothing
/// changed, when `fd` is no terminal or its settings cannot be set.
bool take_raw_mode(int fd);

/// True while raw mode is taken.
bool raw_mode_taken();

/// Gives the terminal its saved settings back and the signals the actions
/// they had; nothing when raw mode is not taken. Safe to call twice.
void give_back_terminal();

/// True once after the reader was continued from a stop: the screen must be
/// drawn again. Clears the mark.
bool take_continued();

/// Gives the terminal back when it goes out of scope, however the scope ends.
struct TerminalGiveBack {
  TerminalGiveBack() = default;
  TerminalGiveBack(const TerminalGiveBack&) = delete;
  TerminalGiveBack& operator=(const TerminalGiveBack&) = delete;
  ~TerminalGiveBack() { give_back_terminal(); }
};

}  // namespace pendrel
