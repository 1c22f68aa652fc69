#include "viewer/plain_lines.h"

#include <bit>
#include <cstdint>

#include "viewer/block_marks.h"

namespace pendrel {

namespace {

#if defined(__SSE2__)
// The loops below take no branch that depends on the text but their stops:
// whether a block holds an LF, or a line is longer than a piece, is as
// often so as not, and a mispredicted branch costs more than the block.
// True when every byte of `odd` (those at most Ctrl-Z that are neither LF
// nor CR) is an FF right after an LF: reading passes over it as it passes
// over the CR of a CR LF, so the lines stay what they are. A page's last line
// is followed so in the manual's files.
[[gnu::noinline]] bool only_form_feeds_after_lf(const char* block, std::uint64_t odd, std::uint64_t after_lf) {
  if ((odd & ~after_lf) != 0) return false;
  for (; odd != 0; odd &= odd - 1) {
    if (block[std::countr_zero(odd)] != '\f') return false;
  }
  return true;
}

// Where the line that ends at the LF before `lf_end` starts: after the LF
// before it, or `from`. That line is shorter than a piece, a few blocks.
template <typename Blocks>
[[gnu::always_inline]] inline std::size_t last_line_start_with(const char* b, std::size_t from, std::size_t lf_end) {
  std::size_t to = lf_end > from ? lf_end - 1 : from;  // that LF
  for (; to >= from + 64; to -= 64) {
    if (std::uint64_t lf = Blocks::marks(b + to - 64).lf) return to - static_cast<std::size_t>(std::countl_zero(lf));
  }
  for (; to > from; --to) {
    if (b[to - 1] == '\n') return to;
  }
  return from;
}

// The lines of a block are counted whole: the line that begins before it is
// checked against the piece once, the others are shorter than a block.
template <typename Blocks>
[[gnu::always_inline]] inline std::size_t count_lines_with(const char* b, std::size_t from, std::size_t limit,
                                                           std::size_t piece, long long& lines,
                                                           std::size_t* last_start) {
  std::size_t last_lf = from;  // one past the last LF counted
  std::uint64_t cr_before = 0, lf_before = 0;
  long long counted = 0;
  for (std::size_t at = from; at + 64 <= limit; at += 64) {
    BlockMarks m = Blocks::marks(b + at);
    std::uint64_t odd = m.low & ~(m.lf | m.cr);
    if ((((m.cr << 1) | cr_before) & ~m.lf) != 0) break;
    if (odd != 0 && !only_form_feeds_after_lf(b + at, odd, (m.lf << 1) | lf_before)) break;
    cr_before = m.cr >> 63;
    lf_before = m.lf >> 63;
    if (at + static_cast<std::size_t>(std::countr_zero(m.lf)) - last_lf >= piece) break;
    counted += Blocks::count(m.lf);
    std::size_t after_last = at + 64 - static_cast<std::size_t>(std::countl_zero(m.lf));
    last_lf = m.lf != 0 ? after_last : last_lf;
  }
  lines += counted;
  if (last_start) *last_start = last_line_start_with<Blocks>(b, from, last_lf);
  return last_lf;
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
    counted += Blocks::count(m.lf);  // one piece a line, and more for the long ones
    if (piece < 64) {
      for (std::uint64_t left = m.lf; left != 0; left &= left - 1) {
        auto bit = static_cast<std::size_t>(std::countr_zero(left));
        std::size_t length = at + bit - line_start - static_cast<std::size_t>((cr_ends >> bit) & 1);
        counted += static_cast<long long>(length / piece);
        line_start = at + bit + 1;
      }
      continue;
    }
    // Only the first line of the block began before it: the others are
    // shorter than a block, so one piece each.
    // With no LF in the block `bit` is 64 and the length goes unused; the
    // shift is kept inside the word all the same.
    auto bit = static_cast<std::size_t>(std::countr_zero(m.lf));
    std::size_t length = at + bit - line_start - static_cast<std::size_t>((cr_ends >> (bit & 63)) & 1);
    counted += m.lf != 0 ? static_cast<long long>(length / piece) : 0;
    std::size_t after_last = at + 64 - static_cast<std::size_t>(std::countl_zero(m.lf));
    line_start = m.lf != 0 ? after_last : line_start;
  }
  pieces += counted;
  return line_start;
}
#endif

#if defined(PENDREL_WIDE_BLOCKS)
PENDREL_WIDE_TARGET std::size_t count_lines_wide(const char* b, std::size_t from, std::size_t limit,
                                                 std::size_t piece, long long& lines, std::size_t* last_start) {
  return count_lines_with<WideBlocks>(b, from, limit, piece, lines, last_start);
}

PENDREL_WIDE_TARGET std::size_t count_pieces_wide(const char* b, std::size_t from, std::size_t limit,
                                                  std::size_t piece, long long& pieces) {
  return count_pieces_with<WideBlocks>(b, from, limit, piece, pieces);
}

PENDREL_WIDEST_TARGET std::size_t count_lines_widest(const char* b, std::size_t from, std::size_t limit,
                                                     std::size_t piece, long long& lines, std::size_t* last_start) {
  return count_lines_with<WidestBlocks>(b, from, limit, piece, lines, last_start);
}

PENDREL_WIDEST_TARGET std::size_t count_pieces_widest(const char* b, std::size_t from, std::size_t limit,
                                                      std::size_t piece, long long& pieces) {
  return count_pieces_with<WidestBlocks>(b, from, limit, piece, pieces);
}
#endif

}  // namespace

namespace {

std::size_t count_lines(const char* b, std::size_t from, std::size_t limit, std::size_t piece, long long& lines,
                        std::size_t* last_start) {
#if defined(PENDREL_WIDE_BLOCKS)
  switch (block_width()) {
    case BlockWidth::widest: return count_lines_widest(b, from, limit, piece, lines, last_start);
    case BlockWidth::wide: return count_lines_wide(b, from, limit, piece, lines, last_start);
    case BlockWidth::narrow: break;
  }
#endif
#if defined(__SSE2__)
  return count_lines_with<NarrowBlocks>(b, from, limit, piece, lines, last_start);
#else
  (void)b;
  (void)limit;
  (void)piece;
  (void)lines;
  if (last_start) *last_start = from;
  return from;
#endif
}

}  // namespace

std::size_t count_plain_lines(const char* b, std::size_t from, std::size_t limit, std::size_t piece,
                              long long& lines) {
  return count_lines(b, from, limit, piece, lines, nullptr);
}

std::size_t count_plain_lines(const char* b, std::size_t from, std::size_t limit, std::size_t piece,
                              long long& lines, std::size_t& last_start) {
  return count_lines(b, from, limit, piece, lines, &last_start);
}

std::size_t count_plain_pieces(const char* b, std::size_t from, std::size_t limit, std::size_t piece,
                               long long& pieces) {
#if defined(PENDREL_WIDE_BLOCKS)
  switch (block_width()) {
    case BlockWidth::widest: return count_pieces_widest(b, from, limit, piece, pieces);
    case BlockWidth::wide: return count_pieces_wide(b, from, limit, piece, pieces);
    case BlockWidth::narrow: break;
  }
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
