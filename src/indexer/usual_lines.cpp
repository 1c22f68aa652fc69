#include "indexer/usual_lines.h"

#include <bit>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace pendrel::indexer {
namespace {

constexpr char line_feed = '\n';
constexpr char carriage_return = '\r';
constexpr char form_feed = '\f';
constexpr char ctrl_z = '\x1A';
/// A piece of a line as the reader reads chapter files; a usual line is shorter.
constexpr std::size_t piece_size = 156;

#if defined(__SSE2__)
constexpr std::size_t block = 16;

// One bit for each of the sixteen bytes at p that is at most Ctrl-Z.
std::uint32_t low_bytes(const char* p) {
  const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  const __m128i low = _mm_cmpeq_epi8(_mm_min_epu8(bytes, _mm_set1_epi8(ctrl_z)), bytes);
  return static_cast<std::uint32_t>(_mm_movemask_epi8(low));
}
#else
constexpr std::size_t block = 8;

std::uint32_t low_bytes(const char* p) {
  std::uint32_t marks = 0;
  for (std::size_t i = 0; i < block; ++i) {
    marks |= static_cast<std::uint32_t>(static_cast<unsigned char>(p[i]) <= static_cast<unsigned char>(ctrl_z)) << i;
  }
  return marks;
}
#endif

// What the byte at q, at most Ctrl-Z, makes of the line from p: its length
// with its line end when it ends a usual line, 0 when the line is not usual,
// and -1 when it is a byte of no meaning to the reader (a tab) and the scan
// goes on.
long long at_low_byte(const char* p, const char* q, const char* e, std::size_t& text_length) {
  if (*q == line_feed) {
    std::size_t length = static_cast<std::size_t>(q - p);
    text_length = length;
    if (text_length >= piece_size) return 0;
    return static_cast<long long>(length + 1);
  }
  if (*q == carriage_return) {
    std::size_t length = static_cast<std::size_t>(q - p);
    if (q + 1 >= e || q[1] != line_feed || length >= piece_size) return 0;
    text_length = length;
    return static_cast<long long>(length + 2);
  }
  if (*q == form_feed || *q == ctrl_z) return 0;
  return -1;
}

// usual_line_length past a byte of no meaning to the reader (a tab): every
// byte at most Ctrl-Z is looked at.
std::size_t usual_line_length_past_controls(const char* p, const char* e, std::size_t& text_length) {
  const char* stop = e - p > static_cast<std::ptrdiff_t>(piece_size + 2) ? p + piece_size + 2 : e;
  for (const char* q = p; q < stop; ++q) {
    if (static_cast<unsigned char>(*q) > static_cast<unsigned char>(ctrl_z)) continue;
    long long found = at_low_byte(p, q, e, text_length);
    if (found >= 0) return static_cast<std::size_t>(found);
  }
  return 0;
}

}  // namespace

std::size_t usual_line_length(const char* p, const char* e, std::size_t& text_length) {
  // A line end is looked for within the first piece_size + 2 bytes only.
  const auto held = static_cast<std::size_t>(e - p);
  const std::size_t limit = held < piece_size + 2 ? held : piece_size + 2;
  std::size_t at = 0;
  for (;;) {
    if (limit - at < block) {
      while (at < limit && static_cast<unsigned char>(p[at]) > static_cast<unsigned char>(ctrl_z)) ++at;
      if (at == limit) return 0;
      break;
    }
    if (std::uint32_t marks = low_bytes(p + at)) {
      at += static_cast<std::size_t>(std::countr_zero(marks));
      break;
    }
    at += block;
  }
  // The first byte at most Ctrl-Z: most often the CR of CR LF.
  const char c = p[at];
  if (c == carriage_return) {
    if (at >= piece_size || at + 1 >= held || p[at + 1] != line_feed) return 0;
    text_length = at;
    return at + 2;
  }
  if (c == line_feed) {
    if (at >= piece_size) return 0;
    text_length = at;
    return at + 1;
  }
  if (c == form_feed || c == ctrl_z) return 0;
  return usual_line_length_past_controls(p, e, text_length);
}

}  // namespace pendrel::indexer
