// A text line at a terminal, written piece after piece as it is read: the
// pieces of one long line go on in the row where the piece before ended, and
// a row is broken only where the line is wider than the text width. Parts
// of a piece may be shown in reverse video. Owns where the line being
// written stands; the rows it takes are counted alike with or without writing.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

#include "console/console.h"

namespace pendrel {

/// The line a terminal's page is writing.
struct LineRows {
  std::size_t written = 0;  // columns of the line written so far
  bool open = false;        // its last piece did not end it: its line end is still to come
};

/// Characters [begin, end) of a piece, shown in reverse video.
struct Marked {
  std::size_t begin = 0;
  std::size_t end = 0;
};

/// The rows a piece of `size` columns adds at text width `width`: a new
/// line's rows (1 at least), or those it adds to the open line. `ends_line`
/// says the piece ends its line.
int count_piece_rows(LineRows& line, std::size_t size, bool ends_line, int width);

/// Writes a piece as count_piece_rows counts it (columns as the console's
/// text counts them) and returns the same rows;
/// `marked` (in order, not overlapping) in reverse video.
int write_piece_rows(Console& console, LineRows& line, std::string_view text, bool ends_line,
                     std::span<const Marked> marked = {});

/// Writes the open line's line end; nothing when none is open.
void end_open_line(Console& console, LineRows& line);

}  // namespace pendrel
