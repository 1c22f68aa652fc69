// Sixty-four bytes of a read buffer at a glance: one bit a byte for those at
// most Ctrl-Z, for the LFs and for the CRs, and for a byte wanted in either
// case. The quick passes over plain lines (plain_lines.h, the indexer's
// usual lines) and the pair scan of the searches are built on it: with
// 16-byte SSE2 steps (`NarrowBlocks`), with 32-byte AVX2 steps
// (`WideBlocks`) and with whole 64-byte AVX-512 steps (`WidestBlocks`), the
// last two in functions of their own, taken where the processor has them
// (`block_width`). A loop is written once, as a template over the three.
#pragma once

#include <bit>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define PENDREL_WIDE_BLOCKS 1
// A function compiled for AVX2 (and the bit counts that come with it), or AVX-512.
#define PENDREL_WIDE_TARGET __attribute__((target("avx2,popcnt,bmi,bmi2")))
#define PENDREL_WIDEST_TARGET __attribute__((target("avx512f,avx512bw,avx2,popcnt,bmi,bmi2")))
#endif

namespace pendrel {

/// One bit a byte of sixty-four: bit i for the byte at p + i.
struct BlockMarks {
  std::uint64_t low = 0;  // at most Ctrl-Z
  std::uint64_t lf = 0;
  std::uint64_t cr = 0;
};

/// True when the block's only bytes at most Ctrl-Z are LFs and CRs right
/// before an LF; `cr_before`: the block before ended in CR, so this one must
/// begin with LF.
inline bool plain_block(const BlockMarks& m, std::uint64_t cr_before) {
  return (m.low & ~(m.lf | m.cr)) == 0 && (((m.cr << 1) | cr_before) & ~m.lf) == 0;
}

enum class BlockWidth { narrow, wide, widest };

/// The widest steps the processor has, at most the widest allowed.
BlockWidth block_width();

/// Tests take narrower steps than the processor has; `widest` goes back to its choice.
void allow_block_width(BlockWidth widest);

#if defined(__SSE2__)
struct NarrowBlocks {
  static BlockMarks marks(const char* p) {
    const __m128i ctrl_z = _mm_set1_epi8(0x1A);
    const __m128i lf_byte = _mm_set1_epi8('\n');
    const __m128i cr_byte = _mm_set1_epi8('\r');
    BlockMarks m;
    for (int k = 0; k < 4; ++k) {
      __m128i held = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * k));
      auto shift = static_cast<unsigned>(16 * k);
      m.low |= bits(_mm_cmpeq_epi8(_mm_min_epu8(held, ctrl_z), held)) << shift;
      m.lf |= bits(_mm_cmpeq_epi8(held, lf_byte)) << shift;
      m.cr |= bits(_mm_cmpeq_epi8(held, cr_byte)) << shift;
    }
    return m;
  }

  /// The bytes b with (b | fold) == wanted: fold 0x20 finds a lower-case letter in either case.
  static std::uint64_t equal_folded(const char* p, char fold, char wanted) {
    const __m128i f = _mm_set1_epi8(fold);
    const __m128i w = _mm_set1_epi8(wanted);
    std::uint64_t m = 0;
    for (int k = 0; k < 4; ++k) {
      __m128i held = _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * k)), f);
      m |= bits(_mm_cmpeq_epi8(held, w)) << static_cast<unsigned>(16 * k);
    }
    return m;
  }

  /// The bits set; a few a block, so a loop is cheaper than a call for a count.
  static long long count(std::uint64_t m) {
    long long n = 0;
    for (; m != 0; m &= m - 1) ++n;
    return n;
  }

 private:
  static std::uint64_t bits(__m128i marks) {
    return static_cast<std::uint64_t>(static_cast<std::uint32_t>(_mm_movemask_epi8(marks)));
  }
};
#endif

#if defined(PENDREL_WIDE_BLOCKS)
struct WideBlocks {
  PENDREL_WIDE_TARGET static BlockMarks marks(const char* p) {
    const __m256i ctrl_z = _mm256_set1_epi8(0x1A);
    const __m256i lf_byte = _mm256_set1_epi8('\n');
    const __m256i cr_byte = _mm256_set1_epi8('\r');
    __m256i low_half = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
    __m256i high_half = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + 32));
    BlockMarks m;
    m.low = join(_mm256_cmpeq_epi8(_mm256_min_epu8(low_half, ctrl_z), low_half),
                 _mm256_cmpeq_epi8(_mm256_min_epu8(high_half, ctrl_z), high_half));
    m.lf = join(_mm256_cmpeq_epi8(low_half, lf_byte), _mm256_cmpeq_epi8(high_half, lf_byte));
    m.cr = join(_mm256_cmpeq_epi8(low_half, cr_byte), _mm256_cmpeq_epi8(high_half, cr_byte));
    return m;
  }

  PENDREL_WIDE_TARGET static std::uint64_t equal_folded(const char* p, char fold, char wanted) {
    const __m256i f = _mm256_set1_epi8(fold);
    const __m256i w = _mm256_set1_epi8(wanted);
    __m256i low_half = _mm256_or_si256(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)), f);
    __m256i high_half = _mm256_or_si256(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + 32)), f);
    return join(_mm256_cmpeq_epi8(low_half, w), _mm256_cmpeq_epi8(high_half, w));
  }

  PENDREL_WIDE_TARGET static long long count(std::uint64_t m) { return std::popcount(m); }

 private:
  PENDREL_WIDE_TARGET static std::uint64_t join(__m256i low_half, __m256i high_half) {
    return static_cast<std::uint64_t>(static_cast<std::uint32_t>(_mm256_movemask_epi8(low_half))) |
           static_cast<std::uint64_t>(static_cast<std::uint32_t>(_mm256_movemask_epi8(high_half))) << 32;
  }
};

struct WidestBlocks {
  PENDREL_WIDEST_TARGET static BlockMarks marks(const char* p) {
    __m512i held = _mm512_loadu_si512(p);
    BlockMarks m;
    m.low = _mm512_cmple_epu8_mask(held, _mm512_set1_epi8(0x1A));
    m.lf = _mm512_cmpeq_epi8_mask(held, _mm512_set1_epi8('\n'));
    m.cr = _mm512_cmpeq_epi8_mask(held, _mm512_set1_epi8('\r'));
    return m;
  }

  PENDREL_WIDEST_TARGET static std::uint64_t equal_folded(const char* p, char fold, char wanted) {
    __m512i held = _mm512_or_si512(_mm512_loadu_si512(p), _mm512_set1_epi8(fold));
    return _mm512_cmpeq_epi8_mask(held, _mm512_set1_epi8(wanted));
  }

  PENDREL_WIDEST_TARGET static long long count(std::uint64_t m) { return std::popcount(m); }
};
#endif

}  // namespace pendrel
