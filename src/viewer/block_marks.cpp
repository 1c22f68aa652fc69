/*
 * Picks the block width for the scanning loops: what the processor supports, capped by a limit
 * that can be changed during the run.
 */
#include "viewer/block_marks.h"

namespace pendrel {
namespace {

BlockWidth widest_allowed = BlockWidth::widest;

BlockWidth processor_width() {
#if defined(PENDREL_WIDE_BLOCKS)
  __builtin_cpu_init();
  if (!__builtin_cpu_supports("avx2") || !__builtin_cpu_supports("popcnt") || !__builtin_cpu_supports("bmi") ||
      !__builtin_cpu_supports("bmi2")) {
    return BlockWidth::narrow;
  }
  return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") ? BlockWidth::widest
                                                                                  : BlockWidth::wide;
#else
  return BlockWidth::narrow;
#endif
}

}  // namespace

BlockWidth block_width() {
  static const BlockWidth has = processor_width();
  // The processor is asked once, but the cap is read at each call, so a later change still counts.
  // A `wide` processor capped at `narrow` gives `narrow`; capped at `widest`, `wide`.
  return has < widest_allowed ? has : widest_allowed;
}

void allow_block_width(BlockWidth widest) { widest_allowed = widest; }

}  // namespace pendrel
