// The escape sequences the reader writes, as tests expect them. Written out
// here on their own, not taken from the reader's headers, so that a changed
// sequence in the reader shows up as a mismatch.
#pragma once

#include <string>

namespace pendrel::test {

/// The screen clear: erase the screen, then the cursor to row 1, column 1.
inline const std::string clear = "\x1b[2J\x1b[H";

/// The cursor to the bottom row, column 1, with no line end: the prompt after
/// it is written on row 24 itself.
inline const std::string prompt_row = "\x1b[24;1H";

}  // namespace pendrel::test
