// The escape sequences the reader writes, as tests expect them. Written out
// here on their own, not taken from the reader's headers, so that a changed
// sequence in the reader shows up as a mismatch.
#pragma once

#include <string>

namespace pendrel::test {

/// The screen clear: erase the screen, then the cursor to row 1, column 1.
inline const std::string clear = "\x1b[2J\x1b[H";

}  // namespace pendrel::test
