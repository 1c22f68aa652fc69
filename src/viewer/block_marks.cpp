#include "viewer/block_marks.h"

namespace pendrel {
namespace {

bool wide_allowed = true;

bool processor_has_wide_steps() {
#if defined(PENDREL_WIDE_BLOCKS)
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("popcnt") && __builtin_cpu_supports("bmi") &&
         __builtin_cpu_supports("bmi2");
#else
  return false;
#endif
}

}  // namespace

bool wide_blocks() {
  static const bool has = processor_has_wide_steps();
  return has && wide_allowed;
}

void allow_wide_blocks(bool allowed) { wide_allowed = allowed; }

}  // namespace pendrel
