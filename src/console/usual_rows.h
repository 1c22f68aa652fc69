// The usual rows of a text shown on the terminal: lines copied straight from
// a line input's buffer into the terminal's, scanned and copied in one pass,
// a block of sixteen characters at a time. A long document is paged almost
// wholly through this; every other line takes the way of its kind.
#pragma once

#include <cstddef>

#include "console/console.h"
#include "console/line_input.h"

namespace pendrel {

/// A text line is read in pieces of this many characters at most.
inline constexpr std::size_t usual_piece = 80;

/// What copy_usual_rows showed: the pieces read and the rows they took.
struct UsualRows {
  int lines = 0;
  int rows = 0;
};

/// Shows the next pieces of `in` (each what a read into a buffer of 80 gives)
/// as the pager shows them, while fewer than `rows` rows are shown: a piece
/// of at most `width` characters (at most 78, the piece less its line end) as write_padded_line writes it,
/// a longer one as two lines, its first `width` characters and the rest (for
/// a width of 64 or more). Each piece must be the usual kind, or it stops
/// before it: held with at least 96 characters from its start, of 1 to 80
/// characters none of which is at most Ctrl-Z, ended by CR LF or LF when
/// shorter than 80. It stops too when the terminal's buffer lacks room.
/// At a terminal (console.at_terminal) a row is not padded, any wider width
/// is taken, and it stops before a piece of 80, whose line goes on. In
/// UTF-8 text (console.utf8_text) it stops before a piece with a byte past ASCII.
UsualRows copy_usual_rows(Console& console, LineInput& in, std::size_t width, int rows);

/// Tests take the 16-byte steps where the processor has wider ones; true goes back to its choice.
void allow_wide_usual_rows(bool allowed);

}  // namespace pendrel
