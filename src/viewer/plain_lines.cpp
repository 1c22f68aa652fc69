#include "viewer/plain_lines.h"

#include <bit>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace pendrel {

namespace {

#if defined(__SSE2__)
// Sixty-four bytes of a buffer: one bit a byte for those at most Ctrl-Z, LFs and CRs.
struct BlockMarks {
  std::uint64_t low = 0, lf = 0, cr = 0;
};

BlockMarks marks_of(const char* p) {
  const __m128i ctrl_z = _mm_set1_epi8(0x1A);
  const __m128i lf_byte = _mm_set1_epi8('\n');
  const __m128i cr_byte = _mm_set1_epi8('\r');
  BlockMarks m;
  for (int k = 0; k < 4; ++k) {
    __m128i held = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * k));
    auto shift = static_cast<unsigned>(16 * k);
    m.low |= static_cast<std::uint64_t>(
                 static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_min_epu8(held, ctrl_z), held))))
             << shift;
    m.lf |= static_cast<std::uint64_t>(static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(held, lf_byte))))
            << shift;
    m.cr |= static_cast<std::uint64_t>(static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(held, cr_byte))))
            << shift;
  }
  return m;
}

// True when the block's only bytes at most Ctrl-Z are LFs and CRs right
// before an LF; `cr_before`: the block before ended in CR, so this one must
// begin with LF.
bool plain_block(const BlockMarks& m, std::uint64_t cr_before) {
  return (m.low & ~(m.lf | m.cr)) == 0 && (((m.cr << 1) | cr_before) & ~m.lf) == 0;
}
#endif

}  // namespace

std::size_t count_plain_lines(const char* b, std::size_t from, std::size_t limit, std::size_t piece,
                              long long& lines) {
  std::size_t passed = from;
#if defined(__SSE2__)
  std::size_t last_lf = from;  // one past the last LF counted
  std::uint64_t cr_before = 0;
  for (std::size_t at = from; at + 64 <= limit; at += 64) {
    BlockMarks m = marks_of(b + at);
    if (!plain_block(m, cr_before)) break;
    cr_before = m.cr >> 63;
    if (m.lf == 0) {
      if (at + 64 - last_lf >= piece) break;
      continue;
    }
    // The first line of the block began before it; the others are shorter than a block.
    if (at + static_cast<std::size_t>(std::countr_zero(m.lf)) - last_lf >= piece) break;
    for (std::uint64_t left = m.lf; left != 0; left &= left - 1) ++lines;  // a few a block: cheaper than a popcount call
    last_lf = at + 64 - static_cast<std::size_t>(std::countl_zero(m.lf));
    passed = last_lf;
  }
#else
  (void)b;
  (void)limit;
  (void)piece;
  (void)lines;
#endif
  return passed;
}

std::size_t count_plain_pieces(const char* b, std::size_t from, std::size_t limit, std::size_t piece,
                               long long& pieces) {
  std::size_t line_start = from;
#if defined(__SSE2__)
  std::uint64_t cr_before = 0;
  for (std::size_t at = from; at + 64 <= limit; at += 64) {
    BlockMarks m = marks_of(b + at);
    if (!plain_block(m, cr_before)) break;
    cr_before = m.cr >> 63;
    for (std::uint64_t left = m.lf; left != 0; left &= left - 1) {
      std::size_t lf = at + static_cast<std::size_t>(std::countr_zero(left));
      // The CR of a CR LF is no character of the line.
      std::size_t length = lf - line_start - (lf > line_start && b[lf - 1] == '\r' ? 1 : 0);
      pieces += static_cast<long long>(length / piece) + 1;
      line_start = lf + 1;
    }
  }
#else
  (void)b;
  (void)limit;
  (void)piece;
  (void)pieces;
#endif
  return line_start;
}

}  // namespace pendrel
