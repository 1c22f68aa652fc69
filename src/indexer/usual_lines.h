// The usual lines of a chapter file, taken straight from its read buffer for
// the indexer: one scan of the held bytes, sixteen at a time, finds each
// line's end, and a line is handed on as a view of the buffer, without a
// copy. A usual line starts a file line, is held whole with its line end
// (LF, or CR LF), holds no CR, FF or Ctrl-Z and is shorter than a piece of
// 156 characters: it is then what the line reader would give for it. Every
// other line is left to the line reader.
#pragma once

#include <cstddef>
#include <string_view>

#include "console/line_input.h"

namespace pendrel::indexer {

/// Hands each usual line at the start of what `in` holds to `take` (a
/// std::string_view, without its line end) and passes over it, as the line
/// reader's reads would, until a line that is not usual or not held whole;
/// returns the count of lines taken. `in` must stand at the start of a file
/// line. `take` returns false to stop after the line it was given.
template <typename Take>
long long take_usual_lines(LineInput& in, Take&& take);

/// The length of the first usual line in [p, e) with its line end, or 0 when
/// the bytes do not start with a whole usual line; `text_length` is set to
/// its length without the line end. Used by take_usual_lines.
std::size_t usual_line_length(const char* p, const char* e, std::size_t& text_length);

template <typename Take>
long long take_usual_lines(LineInput& in, Take&& take) {
  if (in.gap != 0) return 0;  // bytes dropped after the last line end: the reader's way
  long long lines = 0;
  const char* base = in.buffer.get();
  for (;;) {
    std::size_t text_length = 0;
    std::size_t length = usual_line_length(base + in.begin, base + in.end, text_length);
    if (length == 0) return lines;
    std::string_view text(base + in.begin, text_length);
    in.begin += length;  // no bytes were dropped after it: nothing moves
    in.after_line_end = true;
    ++lines;
    if (!take(text)) return lines;
  }
}

}  // namespace pendrel::indexer
