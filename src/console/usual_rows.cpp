#include "console/usual_rows.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace pendrel {

#if defined(__SSE2__)

namespace {

// The bytes a usual line is copied from and to: its text and line end lie in
// the first 80 held; the row is 80 written, and its blank fill may run 16 past.
constexpr std::size_t held_at_least = 80;
constexpr std::size_t row_room = 96;

}  // namespace

int copy_usual_rows(Console& console, LineInput& in, std::size_t width, int rows) {
  if (width > 78 || in.gap != 0 || !in.buffer) return 0;
  BufferedWriter& terminal = console.terminal_;
  const __m128i ctrl_z = _mm_set1_epi8(0x1A);
  const __m128i blanks = _mm_set1_epi8(' ');
  int copied = 0;
  while (copied < rows && in.end - in.begin >= held_at_least && terminal.size + row_room <= terminal.capacity) {
    const char* line = in.buffer.get() + in.begin;
    char* row = terminal.buffer.get() + terminal.size;
    // Each block is copied as it is scanned; the first byte at most Ctrl-Z
    // ends the text.
    std::size_t length = held_at_least;
    for (std::size_t at = 0; at < held_at_least; at += 16) {
      const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(line + at));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(row + at), bytes);
      if (int low = _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_min_epu8(bytes, ctrl_z), bytes))) {
        length = at + static_cast<std::size_t>(__builtin_ctz(static_cast<unsigned>(low)));
        break;
      }
    }
    if (length == 0 || length > width) break;
    std::size_t end_length = line[length] == '\n' ? 1 : line[length] == '\r' && line[length + 1] == '\n' ? 2 : 0;
    if (end_length == 0) break;
    for (std::size_t at = length; at < width; at += 16) _mm_storeu_si128(reinterpret_cast<__m128i*>(row + at), blanks);
    row[width] = '\r';
    row[width + 1] = '\n';
    terminal.size += width + 2;
    if (console.line_number_ < console_line_limit) ++console.line_number_;
    in.begin += length + end_length;
    in.after_line_end = true;
    ++copied;
  }
  return copied;
}

#else

int copy_usual_rows(Console&, LineInput&, std::size_t, int) { return 0; }

#endif

}  // namespace pendrel
