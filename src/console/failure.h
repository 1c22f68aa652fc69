// Failures: the one exception type of the reader and its report.
// Every failure carries its kind, a detail text and the source place where it
// was raised; a failure on a file also names the file as the reader was given
// it, the system's error number and the line of the file where known. The
// program entry turns an unhandled one into two report lines and a hint.
#pragma once

#include <string>
#include <string_view>
#include <version>

#if defined(__cpp_lib_source_location)
#include <source_location>
#endif

namespace pendrel {

enum class FailureKind { missing_file, file_refused, file_state, input_ended, out_of_range };

/// The name the report prints for a kind, e.g. "missing_file".
std::string_view failure_name(FailureKind kind);

/// A place in the source: file and line. Made as a default argument, it is
/// the caller's place: through std::source_location where the library has
/// it, else through the compiler builtins that it is built on (clang before
/// 15 with libstdc++).
struct SourcePlace {
#if defined(__cpp_lib_source_location)
  static constexpr SourcePlace current(std::source_location here = std::source_location::current()) {
    return {here.file_name(), here.line()};
  }
#else
  static constexpr SourcePlace current(const char* file = __builtin_FILE(), unsigned line = __builtin_LINE()) {
    return {file, line};
  }
#endif
  const char* file = "";
  unsigned line = 0;
};

/// The exception that travels outward until a handler takes it.
struct Failure {
  FailureKind kind;
  std::string detail = {};  // empty for file and input failures
  SourcePlace where = {};
  std::string file = {};  // the file concerned, named as the reader was given it; empty: none (the console)
  int error_number = 0;   // the system's errno for the failed call; 0: none
  long file_line = 0;     // the line of `file` whose reading failed, counted from 1; 0: not known
  std::string hint = {};  // a refusal of the reader's own: the one hint line that says why; empty: none
};

/// Names the file on a failure that names none, and its line (0: not known) on
/// one that names no line: a reader of a file passes on what failed inside it.
void name_failure_file(Failure& failure, std::string_view file, long file_line = 0);

/// Raises a failure of the given kind; the place is the caller's.
[[noreturn]] void fail(FailureKind kind, std::string detail = {}, SourcePlace where = SourcePlace::current());

/// Raises a failure on the named file with the system's error number (0 for none).
[[noreturn]] void fail_on_file(FailureKind kind, std::string_view file, int error_number,
                               SourcePlace where = SourcePlace::current());

/// Raises the failure of an open or create of `name` that the system refused
/// with `error_number`: missing_file when the file or a folder on its path
/// does not exist, file_refused otherwise.
[[noreturn]] void fail_open(std::string_view name, int error_number, SourcePlace where = SourcePlace::current());

/// Raises out_of_range with the detail "Value v out of range lo..hi"; v is a
/// decimal text (any length) so that no value is ever cut to fit a type.
[[noreturn]] void fail_value_out_of_range(std::string_view value, long lo, long hi,
                                          SourcePlace where = SourcePlace::current());

/// The source file of a place as a path inside src/, e.g. "catalogue/reference_index.cpp".
std::string module_name(const SourcePlace& where);

/// The second report line: empty for file and input failures, otherwise
/// "<detail> in <module>, line <n>.".
std::string report_second_line(const Failure& failure);

}  // namespace pendrel
