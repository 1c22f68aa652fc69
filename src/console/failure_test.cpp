// Failures and the second line of their report.
#include "console/failure.h"

#include <string>

#include <gtest/gtest.h>

#include "support/failures.h"

namespace pendrel {
namespace {

using test::caught;

TEST(Failure, NamesOfTheKinds) {
  EXPECT_EQ(failure_name(FailureKind::missing_file), "missing_file");
  EXPECT_EQ(failure_name(FailureKind::file_refused), "file_refused");
  EXPECT_EQ(failure_name(FailureKind::file_state), "file_state");
  EXPECT_EQ(failure_name(FailureKind::input_ended), "input_ended");
  EXPECT_EQ(failure_name(FailureKind::out_of_range), "out_of_range");
}

TEST(Failure, ValueOutOfRangeNamesValueRangeModuleAndLine) {
  // The place is a default argument, evaluated where fail_value_out_of_range is called. The call
  // must therefore stay on the line right after this one, or the expected number is wrong.
  const int line = __LINE__ + 1;
  Failure failure = caught([] { fail_value_out_of_range("-40000", -5, 32767); });
  EXPECT_EQ(failure.kind, FailureKind::out_of_range);
  // The compiler may record a longer path; module_name has to cut it down to the part inside src/.
  EXPECT_EQ(module_name(failure.where), "console/failure_test.cpp");
  EXPECT_EQ(report_second_line(failure),
            "Value -40000 out of range -5..32767 in console/failure_test.cpp, line " + std::to_string(line) + ".");
}

TEST(Failure, OtherOutOfRangeKeepsItsDetail) {
  const int line = __LINE__ + 1;
  // The detail goes into the report unchanged, quotes included; only the module, the line and the
  // final full stop are added.
  Failure failure = caught([] { fail(FailureKind::out_of_range, "Text \"C1S9\" is no reference key"); });
  EXPECT_EQ(report_second_line(failure),
            "Text \"C1S9\" is no reference key in console/failure_test.cpp, line " + std::to_string(line) + ".");
}

TEST(Failure, FileAndInputFailuresHaveAnEmptySecondLine) {
  for (FailureKind kind :
       {FailureKind::missing_file, FailureKind::file_refused, FailureKind::file_state, FailureKind::input_ended}) {
    // The detail is filled on purpose: an empty one could not show that the kind alone suppresses
    // the line.
    Failure failure{kind, "some detail", SourcePlace::current()};
    EXPECT_EQ(report_second_line(failure), "") << failure_name(kind);
  }
}

}  // namespace
}  // namespace pendrel
