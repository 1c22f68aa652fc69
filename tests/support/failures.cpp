/*
 * Captures a raised Failure and turns its recorded place into the wording a report uses.
 */
#include "support/failures.h"

#include <gtest/gtest.h>

namespace pendrel::test {

Failure caught(const std::function<void()>& run) {
  try {
    // An exception of another type passes through to the caller.
    run();
  } catch (const Failure& failure) {
    return failure;
  }
  ADD_FAILURE() << "nothing was raised";
  return {};
}

std::string place(std::string_view module, const Failure& raised) {
  EXPECT_EQ(module_name(raised.where), module);
  return " in " + std::string(module) + ", line " + std::to_string(raised.where.line) + ".";
}

}  // namespace pendrel::test
