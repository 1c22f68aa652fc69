#include "viewer/pieces_before_word.h"

#include <bit>
#include <cstdint>

#include "console/ascii_case.h"
#include "viewer/block_marks.h"

namespace pendrel {
namespace {

#if defined(__SSE2__)
// The pair as a block is looked at for it: a byte b is wanted when (b | fold) == byte.
struct PairLook {
  char first = 0, first_fold = 0;
  char second = 0, second_fold = 0;
  std::size_t distance = 0;
};

char fold_of(char lower) { return lower >= 'a' && lower <= 'z' ? 0x20 : 0; }

PairLook look_of(const BytePair& pair) {
  // A word of one byte: that byte twice, no distance apart.
  const char second = pair.paired ? pair.second : pair.first;
  return {pair.first, fold_of(pair.first), second, fold_of(second), pair.paired ? pair.distance : 0};
}

// Whether a pair marked in the block at `at` stands inside the whole word,
// or so near `from` that the word would begin before it.
bool stands_in_word(const char* b, std::size_t at, std::uint64_t pairs, std::size_t from, const PairedWord& word) {
  for (; pairs != 0; pairs &= pairs - 1) {
    std::size_t hit = at + static_cast<std::size_t>(std::countr_zero(pairs));
    if (hit < from + word.offset) return true;
    const char* p = b + hit - word.offset;
    std::size_t i = 0;
    while (i < word.word.size() && ascii_lower(p[i]) == word.word[i]) ++i;
    if (i == word.word.size()) return true;
  }
  return false;
}

// Whether the only bytes of the block at `at` that break a plain line are
// FFs right after an LF (not at `from`): reading passes over such an FF as
// it passes over the CR of a CR LF, so the lines stay what they are. A
// page's last line is followed so in the manual's files.
[[gnu::noinline]] bool only_feeds_after_line_ends(const char* b, std::size_t at, std::size_t from) {
  const char* p = b + at;
  const BlockMarks m = NarrowBlocks::marks(p);
  const std::uint64_t lf_after = (m.lf >> 1) | (static_cast<std::uint64_t>(p[64] == '\n') << 63);
  const std::uint64_t lf_before = (m.lf << 1) | static_cast<std::uint64_t>(at > from && p[-1] == '\n');
  std::uint64_t odd = m.low & ~(m.lf | m.cr);
  if ((m.cr & ~lf_after) != 0 || (odd & ~lf_before) != 0) return false;
  for (; odd != 0; odd &= odd - 1) {
    if (p[std::countr_zero(odd)] != '\f') return false;
  }
  return true;
}

// The steps of a width, built on its block marks (block_marks.h). `plain`
// also reads the byte after the block, for a CR at its end.
template <typename Blocks>
struct MarkedSteps {
  [[gnu::always_inline]] static bool plain(const char* p, std::uint64_t& lf) {
    BlockMarks m = Blocks::marks(p);
    lf = m.lf;
    std::uint64_t lf_after = (m.lf >> 1) | (static_cast<std::uint64_t>(p[64] == '\n') << 63);
    return ((m.low & ~(m.lf | m.cr)) | (m.cr & ~lf_after)) == 0;
  }

  [[gnu::always_inline]] static std::uint64_t pairs(const char* p, const PairLook& look) {
    return Blocks::equal_folded(p, look.first_fold, look.first) &
           Blocks::equal_folded(p + look.distance, look.second_fold, look.second);
  }

  [[gnu::always_inline]] static bool any_pair(const char* p, const PairLook& look) { return pairs(p, look) != 0; }

  [[gnu::always_inline]] static long long count(std::uint64_t m) { return Blocks::count(m); }
};

#if defined(PENDREL_WIDE_BLOCKS)
// AVX2: whether a block is plain, and whether it holds the pair, are told
// from the bytes' vectors without taking their bits; only its LFs' bits are taken.
struct WideSteps {
  PENDREL_WIDE_TARGET static __m256i load(const char* p) {
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
  }

  PENDREL_WIDE_TARGET static __m256i wanted(const char* p, char fold, char byte) {
    return _mm256_cmpeq_epi8(_mm256_or_si256(load(p), _mm256_set1_epi8(fold)), _mm256_set1_epi8(byte));
  }

  // The bytes of 32 that break a plain line: at most Ctrl-Z but an LF or a
  // CR, and a CR that no LF follows.
  PENDREL_WIDE_TARGET static __m256i breaks(const char* p, __m256i& lf) {
    const __m256i held = load(p);
    const __m256i lf_byte = _mm256_set1_epi8('\n');
    const __m256i cr = _mm256_cmpeq_epi8(held, _mm256_set1_epi8('\r'));
    lf = _mm256_cmpeq_epi8(held, lf_byte);
    const __m256i low = _mm256_cmpeq_epi8(_mm256_min_epu8(held, _mm256_set1_epi8(0x1A)), held);
    const __m256i lf_after = _mm256_cmpeq_epi8(load(p + 1), lf_byte);
    return _mm256_or_si256(_mm256_andnot_si256(_mm256_or_si256(lf, cr), low), _mm256_andnot_si256(lf_after, cr));
  }

  PENDREL_WIDE_TARGET static bool plain(const char* p, std::uint64_t& lf) {
    __m256i lf_low, lf_high;
    const __m256i broken = _mm256_or_si256(breaks(p, lf_low), breaks(p + 32, lf_high));
    lf = static_cast<std::uint64_t>(static_cast<std::uint32_t>(_mm256_movemask_epi8(lf_low))) |
         static_cast<std::uint64_t>(static_cast<std::uint32_t>(_mm256_movemask_epi8(lf_high))) << 32;
    return _mm256_testz_si256(broken, broken) != 0;
  }

  PENDREL_WIDE_TARGET static bool any_pair(const char* p, const PairLook& look) {
    const char* q = p + look.distance;
    const __m256i both = _mm256_or_si256(
        _mm256_and_si256(wanted(p, look.first_fold, look.first), wanted(q, look.second_fold, look.second)),
        _mm256_and_si256(wanted(p + 32, look.first_fold, look.first), wanted(q + 32, look.second_fold, look.second)));
    return _mm256_testz_si256(both, both) == 0;
  }

  PENDREL_WIDE_TARGET static std::uint64_t pairs(const char* p, const PairLook& look) {
    return MarkedSteps<WideBlocks>::pairs(p, look);
  }

  PENDREL_WIDE_TARGET static long long count(std::uint64_t m) { return std::popcount(m); }
};
#endif

// The loop takes no branch that depends on the text but its stops, as
// plain_lines.cpp's do: the bytes read past `limit` - 64 are before the
// caller's limit.
template <typename Steps>
[[gnu::always_inline]] inline std::size_t count_with(const char* b, std::size_t from, std::size_t limit,
                                                     std::size_t piece, const PairedWord& word, PairLook look,
                                                     long long& pieces) {
  std::size_t line_start = from;
  long long counted = 0;
  for (std::size_t at = from; at + 64 <= limit; at += 64) {
    const char* p = b + at;
    std::uint64_t lf = 0;
    if (!Steps::plain(p, lf) && !only_feeds_after_line_ends(b, at, from)) break;
    if (Steps::any_pair(p, look) && stands_in_word(b, at, Steps::pairs(p, look), from, word)) break;
    counted += Steps::count(lf);  // one piece a line, and more for the long ones
    if (piece < 64) {
      for (std::uint64_t left = lf; left != 0; left &= left - 1) {
        std::size_t end = at + static_cast<std::size_t>(std::countr_zero(left));
        std::size_t length = end - line_start;
        length -= static_cast<std::size_t>(length != 0 && b[end - 1] == '\r');
        length -= static_cast<std::size_t>(b[line_start] == '\f');
        counted += static_cast<long long>(length / piece);
        line_start = end + 1;
      }
      continue;
    }
    // Only the first line of the block began before it: the others are
    // shorter than a block, so one piece each. A line's CR (of its CR LF),
    // and an FF before it, are no characters of it. With no LF in the block
    // `end` is the block's end and the length goes unused.
    std::size_t end = at + static_cast<std::size_t>(std::countr_zero(lf));
    std::size_t length = end - line_start;
    length -= static_cast<std::size_t>(b[end - (length != 0)] == '\r');
    length -= static_cast<std::size_t>(b[line_start] == '\f');
    counted += lf != 0 ? static_cast<long long>(length / piece) : 0;
    std::size_t after_last = at + 64 - static_cast<std::size_t>(std::countl_zero(lf));
    line_start = lf != 0 ? after_last : line_start;
  }
  pieces += counted;
  return line_start;
}

#if defined(PENDREL_WIDE_BLOCKS)
PENDREL_WIDE_TARGET std::size_t count_wide(const char* b, std::size_t from, std::size_t limit, std::size_t piece,
                                           const PairedWord& word, PairLook look, long long& pieces) {
  return count_with<WideSteps>(b, from, limit, piece, word, look, pieces);
}

PENDREL_WIDEST_TARGET std::size_t count_widest(const char* b, std::size_t from, std::size_t limit, std::size_t piece,
                                               const PairedWord& word, PairLook look, long long& pieces) {
  return count_with<MarkedSteps<WidestBlocks>>(b, from, limit, piece, word, look, pieces);
}
#endif
#endif

}  // namespace

std::size_t count_pieces_before_word(const char* b, std::size_t from, std::size_t limit, std::size_t piece,
                                     const PairedWord& word, long long& pieces) {
#if defined(__SSE2__)
  // Every byte a block's pairs, their words and the byte after it are read
  // from lies before `limit`.
  const std::size_t after_pair = word.word.size() - word.offset;
  if (limit - from <= after_pair) return from;
  limit -= after_pair;
  const PairLook look = look_of(word.pair);
#if defined(PENDREL_WIDE_BLOCKS)
  switch (block_width()) {
    case BlockWidth::widest: return count_widest(b, from, limit, piece, word, look, pieces);
    case BlockWidth::wide: return count_wide(b, from, limit, piece, word, look, pieces);
    case BlockWidth::narrow: break;
  }
#endif
  return count_with<MarkedSteps<NarrowBlocks>>(b, from, limit, piece, word, look, pieces);
#else
  (void)b;
  (void)limit;
  (void)piece;
  (void)word;
  (void)pieces;
  return from;
#endif
}

}  // namespace pendrel
