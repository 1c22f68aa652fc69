// Failures: the one exception type of the reader and its report.
// Every failure carries its kind, a detail text and the source place where it
// was raised; the program entry turns an unhandled one into two report lines.
#pragma once

#include <source_location>
#include <string>
#include <string_view>

namespace pendrel {

enum class FailureKind { missing_file, file_refused, file_state, input_ended, out_of_range };

/// The name the report prints for a kind, e.g. "missing_file".
std::string_view failure_name(FailureKind kind);

/// The exception that travels outward until a handler takes it.
struct Failure {
  FailureKind kind;
  std::string detail;  // empty for file and input failures
  std::source_location where;
};

/// Raises a failure of the given kind; the place is the caller's.
[[noreturn]] void fail(FailureKind kind, std::string detail = {},
                       std::source_location where = std::source_location::current());

/// Raises out_of_range with the detail "Value v out of range lo..hi"; v is a
/// decimal text (any length) so that no value is ever cut to fit a type.
[[noreturn]] void fail_value_out_of_range(std::string_view value, long lo, long hi,
                                          std::source_location where = std::source_location::current());

/// The source file of a place as a path inside src/, e.g. "catalogue/reference_index.cpp".
std::string module_name(const std::source_location& where);

/// The second report line: empty for file and input failures, otherwise
/// "<detail> in <module>, line <n>.".
std::string report_second_line(const Failure& failure);

}  // namespace pendrel
