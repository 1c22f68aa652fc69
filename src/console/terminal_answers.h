// Typed answers at a terminal in raw mode: each line the console reads is
// typed through the line editor where the prompt left the cursor, shown as
// typed (the rest of the row cleared, so no older answer stays) and never
// its line end, then handed to the console's input as the typed line with
// its line end, so it means what the same line from a pipe means; Esc gives
// the answer up (an empty line the console marks as given up). A resize or a
// continue draws the screen that asks again, when the console says how, and
// the answer as typed so far after it. The same key
// reader is the console's source of single keys. Owns the key reader of the
// terminal and the room an answer has.
#pragma once

#include <cstddef>

#include "console/console.h"
#include "console/key_reader.h"

namespace pendrel {

struct TerminalAnswers {
  KeyReader keys;
  int out_fd = -1;        // the terminal the answer is shown on
  std::size_t room = 28;  // the columns an answer has after the widest prompt
  Console* console = nullptr;  // the console whose typed lines these are
};

/// Answers read from the terminal `in_fd`, shown on `out_fd`, with room
/// for the answer after the widest prompt of a screen `columns` wide.
TerminalAnswers terminal_answers(int in_fd, int out_fd, int columns);

/// Makes the console read its typed lines and its single keys through
/// `answers`, which must outlive its reads.
void read_answers_at_terminal(Console& console, TerminalAnswers& answers);

}  // namespace pendrel
