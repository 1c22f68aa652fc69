#include "console/usual_rows.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <type_traits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define PENDREL_WIDE_ROWS 1
#define PENDREL_WIDE_ROWS_TARGET __attribute__((target("avx2,bmi")))
#endif

namespace pendrel {

namespace {
bool wide_rows_allowed = true;
}  // namespace

void allow_wide_usual_rows(bool allowed) { wide_rows_allowed = allowed; }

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

#if defined(PENDREL_WIDE_ROWS)
bool has_wide_rows() {
  static const bool has = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("bmi");
  }();
  return has && wide_rows_allowed;
}

PENDREL_WIDE_ROWS_TARGET __m256i load_wide(const char* p) {
  return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
}

PENDREL_WIDE_ROWS_TARGET void store_wide(char* p, __m256i v) { _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), v); }

// The bits of the bytes at most Ctrl-Z among 32.
PENDREL_WIDE_ROWS_TARGET std::uint32_t low_bits(__m256i bytes) {
  return static_cast<std::uint32_t>(
      _mm256_movemask_epi8(_mm256_cmpeq_epi8(_mm256_min_epu8(bytes, _mm256_set1_epi8(0x1A)), bytes)));
}

// The padded rows of a pipe at the specified screen's text width, in AVX2
// steps: a piece is three loads and three stores, its text kept and the
// blanks and line end put in by its length, with no branch on that length.
// A piece wider than the row puts the rest, one or two characters, on a row
// of its own after it. The pieces taken and the bytes written are
// copy_rows's.
PENDREL_WIDE_ROWS_TARGET UsualRows copy_padded_rows_wide(BufferedWriter& terminal, int& line_number, LineInput& in,
                                                         int rows) {
  constexpr std::size_t width = text_width(specified_screen);
  static_assert(width == 78 && usual_piece == 80, "a row and its line end are the first 80 bytes of three blocks");
  UsualRows shown;
  const __m256i blanks = _mm256_set1_epi8(' ');
  const __m256i first_places = _mm256_setr_epi8(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19,
                                                20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31);
  const __m256i second_places = _mm256_add_epi8(first_places, _mm256_set1_epi8(32));
  const __m256i third_places = _mm256_add_epi8(first_places, _mm256_set1_epi8(64));
  // The third block's blanks up to the width, then the row's line end.
  const __m256i row_end =
      _mm256_setr_epi8(' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', '\r', '\n', ' ', ' ', ' ',
                       ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ');
  // What the loop moves is held apart: the rows are written through a char
  // pointer, which could otherwise stand for any of it.
  const char* const held = in.buffer.get();
  const std::size_t held_end = in.end;
  std::size_t begin = in.begin;
  char* const out = terminal.buffer.get();
  const std::size_t out_capacity = terminal.capacity;
  std::size_t out_size = terminal.size;
  std::size_t last_end_length = in.after_line_end ? 1 : 0;
  while (shown.rows < rows && held_end - begin >= held_at_least && out_size + room_at_least <= out_capacity) {
    const char* line = held + begin;
    char* row = out + out_size;
    const __m256i first = load_wide(line), second = load_wide(line + 32), third = load_wide(line + 64);
    // The first byte at most Ctrl-Z ends the text; a piece ends after 80
    // characters without one. Both halves are looked at every time: which
    // one ends a piece is as often the one as the other.
    const std::uint64_t low = low_bits(first) | static_cast<std::uint64_t>(low_bits(second)) << 32;
    const auto in_third = static_cast<std::size_t>(std::countr_zero(low_bits(third) | 1u << 16));
    const std::size_t length =
        static_cast<std::size_t>(std::countr_zero(low)) + (in_third & (std::size_t{0} - (low == 0)));
    if (length == 0) break;
    std::size_t end_length = 0;  // a full piece leaves the rest of its line, line end and all
    if (length < usual_piece) {
      end_length = line[length] == '\n' ? 1 : line[length] == '\r' && line[length + 1] == '\n' ? 2 : 0;
      if (end_length == 0) break;
    }
    const __m256i kept = _mm256_set1_epi8(static_cast<char>(std::min(length, width)));
    store_wide(row, _mm256_blendv_epi8(blanks, first, _mm256_cmpgt_epi8(kept, first_places)));
    store_wide(row + 32, _mm256_blendv_epi8(blanks, second, _mm256_cmpgt_epi8(kept, second_places)));
    store_wide(row + 64, _mm256_blendv_epi8(row_end, third, _mm256_cmpgt_epi8(kept, third_places)));
    const std::size_t rest = length > width ? length - width : 0;
    row[width + 2] = line[width];
    row[width + 3] = line[width + 1];
    row[width + 2 + rest] = '\r';
    row[width + 3 + rest] = '\n';
    const int taken = rest != 0 ? 2 : 1;
    out_size += width + 2 + (rest != 0 ? rest + 2 : 0);
    shown.rows += taken;
    begin += length + end_length;
    last_end_length = end_length;
    ++shown.lines;
  }
  in.begin = begin;
  in.after_line_end = last_end_length > 0;
  terminal.size = out_size;
  line_number = std::min(line_number + shown.rows, console_line_limit);  // a line end a row
  return shown;
}
#endif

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
#if defined(PENDREL_WIDE_ROWS)
  if (!console.utf8_text && width == text_width(specified_screen) && has_wide_rows()) {
    return copy_padded_rows_wide(terminal, line_number, in, rows);
  }
#endif
  return console.utf8_text ? copy_rows_of<false, true>(terminal, line_number, in, width, rows)
                           : copy_rows_of<false, false>(terminal, line_number, in, width, rows);
}

#else

UsualRows copy_usual_rows(Console&, LineInput&, std::size_t, int) { return {}; }

#endif

}  // namespace pendrel
