#include "viewer/plain_lines.h"

#include <bit>
#include <cstdint>

#include "viewer/block_marks.h"

namespace pendrel {

namespace {

#if defined(__SSE2__)
template <typename Blocks>
[[gnu::always_inline]] inline std::size_t count_lines_with(const char* b, std::size_t from, std::size_t limit,
                                                           std::size_t piece, long long& lines) {
  std::size_t passed = from;
  std::size_t last_lf = from;  // one past the last LF counted
  std::uint64_t cr_before = 0;
  long long counted = 0;
  for (std::size_t at = from; at + 64 <= limit; at += 64) {
    BlockMarks m = Blocks::marks(b + at);
    if (!plain_block(m, cr_before)) break;
    cr_before = m.cr >> 63;
    if (m.lf == 0) {
      if (at + 64 - last_lf >= piece) break;
      continue;
    }
    // The first line of the block began before it; the others are shorter than a block.
    if (at + static_cast<std::size_t>(std::countr_zero(m.lf)) - last_lf >= piece) break;
    counted += Blocks::count(m.lf);
    last_lf = at + 64 - static_cast<std::size_t>(std::countl_zero(m.lf));
    passed = last_lf;
  }
  lines += counted;
  return passed;
}

template <typename Blocks>
[[gnu::always_inline]] inline std::size_t count_pieces_with(const char* b, std::size_t from, std::size_t limit,
                                                            std::size_t piece, long long& pieces) {
  std::size_t line_start = from;
  std::uint64_t cr_before = 0;
  long long counted = 0;
  for (std::size_t at = from; at + 64 <= limit; at += 64) {
    BlockMarks m = Blocks::marks(b + at);
    if (!plain_block(m, cr_before)) break;
    // A line's CR (of its CR LF) is no character of it: the CRs stand each right before an LF.
    std::uint64_t cr_ends = (m.cr << 1) | cr_before;
    cr_before = m.cr >> 63;
    if (m.lf == 0) continue;
    counted += Blocks::count(m.lf);  // one piece a line, and more for the long ones
    // Only the first line of the block began before it: the others are
    // shorter than a block, so a piece longer than that takes only one each.
    for (std::uint64_t left = m.lf; left != 0; left &= left - 1) {
      auto bit = static_cast<std::size_t>(std::countr_zero(left));
      std::size_t length = at + bit - line_start - static_cast<std::size_t>((cr_ends >> bit) & 1);
      if (length >= piece) counted += static_cast<long long>(length / piece);
      line_start = at + bit + 1;
      if (piece >= 64) break;
    }
    line_start = at + 64 - static_cast<std::size_t>(std::countl_zero(m.lf));
  }
  pieces += counted;
  return line_start;
}
#endif

#if defined(PENDREL_WIDE_BLOCKS)
PENDREL_WIDE_TARGET std::size_t count_lines_wide(const char* b, std::size_t from, std::size_t limit,
                                                 std::size_t piece, long long& lines) {
  return count_lines_with<WideBlocks>(b, from, limit, piece, lines);
}

PENDREL_WIDE_TARGET std::size_t count_pieces_wide(const char* b, std::size_t from, std::size_t limit,
                                                  std::size_t piece, long long& pieces) {
  return count_pieces_with<WideBlocks>(b, from, limit, piece, pieces);
}
#endif

}  // namespace

std::size_t count_plain_lines(const char* b, std::size_t from, std::size_t limit, std::size_t piece,
                              long long& lines) {
#if defined(PENDREL_WIDE_BLOCKS)
  if (wide_blocks()) return count_lines_wide(b, from, limit, piece, lines);
#endif
#if defined(__SSE2__)
  return count_lines_with<NarrowBlocks>(b, from, limit, piece, lines);
#else
  (void)b;
  (void)limit;
  (void)piece;
  (void)lines;
  return from;
#endif
}

std::size_t count_plain_pieces(const char* b, std::size_t from, std::size_t limit, std::size_t piece,
                               long long& pieces) {
#if defined(PENDREL_WIDE_BLOCKS)
  if (wide_blocks()) return count_pieces_wide(b, from, limit, piece, pieces);
#endif
#if defined(__SSE2__)
  return count_pieces_with<NarrowBlocks>(b, from, limit, piece, pieces);
#else
  (void)b;
  (void)limit;
  (void)piece;
  (void)pieces;
  return from;
#endif
}

}  // namespace pendrel
