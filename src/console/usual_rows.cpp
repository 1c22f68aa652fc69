#include "console/usual_rows.h"

#include <type_traits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace pendrel {

#if defined(__SSE2__)

namespace {

// The bytes a piece is copied from and to: its text, its line end and the
// block its second row is copied from lie in the first 96 held; its rows
// take at most 84, and the blank fill or the copied block may run past them,
// to 96 at most.
constexpr std::size_t held_at_least = 96;
constexpr std::size_t room_at_least = 96;

// The most a second row holds: one block.
constexpr std::size_t second_row_most = 16;

__m128i load(const char* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
void store(char* p, __m128i v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v); }

// The rows of a width known at compile time (std::integral_constant) or only at run time.
// At a terminal (`unpadded`) a row is not padded, and a piece of 80 stops
// the copy: the rest of its line goes on in its row.
template <bool unpadded, bool utf8, typename Width>
UsualRows copy_rows(BufferedWriter& terminal, int& line_number, LineInput& in, Width width, int rows) {
  UsualRows shown;
  const bool two_rows = usual_piece - width <= second_row_most;
  const __m128i ctrl_z = _mm_set1_epi8(0x1A);
  const __m128i blanks = _mm_set1_epi8(' ');
  auto count_line_end = [&line_number] {
    if (line_number < console_line_limit) ++line_number;
  };
  while (shown.rows < rows && in.end - in.begin >= held_at_least &&
         terminal.size + room_at_least <= terminal.capacity) {
    const char* line = in.buffer.get() + in.begin;
    char* row = terminal.buffer.get() + terminal.size;
    // Each block is copied as it is scanned; the first byte at most Ctrl-Z
    // ends the text, and a piece ends after 80 characters without one.
    // In UTF-8 text a byte past ASCII in the piece leaves it to the way that
    // counts its characters.
    std::size_t length = usual_piece;
    bool beyond_ascii = false;
    for (std::size_t at = 0; at < usual_piece; at += 16) {
      const __m128i bytes = load(line + at);
      store(row + at, bytes);
      unsigned high = utf8 ? static_cast<unsigned>(_mm_movemask_epi8(bytes)) : 0;
      if (int low = _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_min_epu8(bytes, ctrl_z), bytes))) {
        unsigned end = static_cast<unsigned>(__builtin_ctz(static_cast<unsigned>(low)));
        length = at + end;
        beyond_ascii = (high & ((1u << end) - 1)) != 0;
        break;
      }
      if (high) {
        beyond_ascii = true;
        break;
      }
    }
    if (beyond_ascii || length == 0 || (unpadded && length == usual_piece)) break;
    std::size_t end_length = 0;  // a full piece leaves the rest of its line, line end and all
    if (length < usual_piece) {
      end_length = line[length] == '\n' ? 1 : line[length] == '\r' && line[length + 1] == '\n' ? 2 : 0;
      if (end_length == 0) break;
    }
    std::size_t written = width + 2;
    std::size_t row_end = width;
    if (length <= width) {
      if constexpr (unpadded) {
        written = length + 2;
        row_end = length;
      } else {
        for (std::size_t at = length; at < width; at += 16) store(row + at, blanks);
      }
      shown.rows += 1;
    } else {
      if (!two_rows) break;
      // Its first `width` characters, then the rest on a row of its own.
      std::size_t rest = length - width;
      store(row + written, load(line + width));
      row[written + rest] = '\r';
      row[written + rest + 1] = '\n';
      written += rest + 2;
      count_line_end();
      shown.rows += 2;
    }
    row[row_end] = '\r';
    row[row_end + 1] = '\n';
    terminal.size += written;
    count_line_end();
    in.begin += length + end_length;
    in.after_line_end = end_length > 0;
    ++shown.lines;
  }
  return shown;
}

// The rows at `width`, known at compile time where it is the text width of
// the specified screen, which nearly every run pages at: its blank fill is
// a few fixed stores.
template <bool unpadded, bool utf8>
UsualRows copy_rows_of(BufferedWriter& terminal, int& line_number, LineInput& in, std::size_t width, int rows) {
  constexpr std::size_t usual_width = text_width(specified_screen);
  if (width == usual_width) {
    return copy_rows<unpadded, utf8>(terminal, line_number, in, std::integral_constant<std::size_t, usual_width>{},
                                     rows);
  }
  // A terminal's row holds a piece shorter than 80 whole at any wider width.
  if (width > usual_piece - 2 && !unpadded) return {};
  return copy_rows<unpadded, utf8>(terminal, line_number, in, width, rows);
}

}  // namespace

UsualRows copy_usual_rows(Console& console, LineInput& in, std::size_t width, int rows) {
  if (in.gap != 0 || !in.buffer) return {};
  BufferedWriter& terminal = console.terminal_;
  int& line_number = console.line_number_;
  // Each kind of console takes a loop of its own, with no test of its kind
  // in it: a pipe's first-edition text is nearly every page a run shows.
  if (console.at_terminal) {
    return console.utf8_text ? copy_rows_of<true, true>(terminal, line_number, in, width, rows)
                             : copy_rows_of<true, false>(terminal, line_number, in, width, rows);
  }
  return console.utf8_text ? copy_rows_of<false, true>(terminal, line_number, in, width, rows)
                           : copy_rows_of<false, false>(terminal, line_number, in, width, rows);
}

#else

UsualRows copy_usual_rows(Console&, LineInput&, std::size_t, int) { return {}; }

#endif

}  // namespace pendrel
