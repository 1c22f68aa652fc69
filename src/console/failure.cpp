/*
 * Raises failures and turns a caught one into the second line of its report. Each raising function
 * throws with the place it was given, and fail_open hands its own on to fail_on_file, so a failure
 * points at the calling code, not at a line in here. Code that catches one on its way out can add
 * the file with name_failure_file.
 */
#include "console/failure.h"

#include <cerrno>

namespace pendrel {

std::string_view failure_name(FailureKind kind) {
  switch (kind) {
    case FailureKind::missing_file: return "missing_file";
    case FailureKind::file_refused: return "file_refused";
    case FailureKind::file_state: return "file_state";
    case FailureKind::input_ended: return "input_ended";
    case FailureKind::out_of_range: return "out_of_range";
  }
  return "out_of_range";
}

void name_failure_file(Failure& failure, std::string_view file, long file_line) {
  // File and line are filled in separately and only where unset, so the call nearest the failure
  // wins.
  if (failure.file.empty()) failure.file = file;
  if (!failure.file_line) failure.file_line = file_line;
}

void fail(FailureKind kind, std::string detail, SourcePlace where) { throw Failure{kind, std::move(detail), where}; }

void fail_on_file(FailureKind kind, std::string_view file, int error_number, SourcePlace where) {
  throw Failure{kind, {}, where, std::string(file), error_number};
}

void fail_open(std::string_view name, int error_number, SourcePlace where) {
  // A path that runs through a plain file (ENOTDIR) or has too long a name counts as missing too.
  bool missing = error_number == ENOENT || error_number == ENOTDIR || error_number == ENAMETOOLONG;
  fail_on_file(missing ? FailureKind::missing_file : FailureKind::file_refused, name, error_number, where);
}

void fail_value_out_of_range(std::string_view value, long lo, long hi, SourcePlace where) {
  std::string detail = "Value ";
  detail.append(value).append(" out of range ").append(std::to_string(lo)).append("..").append(std::to_string(hi));
  throw Failure{FailureKind::out_of_range, std::move(detail), where};
}

std::string module_name(const SourcePlace& where) {
  std::string_view path = where.file;
#ifdef PENDREL_SOURCE_ROOT
  constexpr std::string_view root = PENDREL_SOURCE_ROOT;
  // The root is cut off as it stands, so it must end in a slash or the result starts with one.
  if (path.substr(0, root.size()) == root) return std::string(path.substr(root.size()));
#endif
  // Fall back to the part after the last "src/" in the path.
  auto at = path.rfind("src/");
  if (at != std::string_view::npos) return std::string(path.substr(at + 4));
  return std::string(path);
}

std::string report_second_line(const Failure& failure) {
  // The kind decides, not the detail: a file failure that carries a detail still gives an empty
  // line.
  if (failure.kind != FailureKind::out_of_range) return {};
  std::string line = failure.detail;
  line.append(" in ").append(module_name(failure.where)).append(", line ").append(std::to_string(failure.where.line));
  line.append(".");
  return line;
}

}  // namespace pendrel
