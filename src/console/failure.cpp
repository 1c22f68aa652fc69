#include "console/failure.h"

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

void fail(FailureKind kind, std::string detail, std::source_location where) {
  throw Failure{kind, std::move(detail), where};
}

void fail_value_out_of_range(std::string_view value, long lo, long hi, std::source_location where) {
  std::string detail = "Value ";
  detail += value;
  detail += " out of range " + std::to_string(lo) + ".." + std::to_string(hi);
  throw Failure{FailureKind::out_of_range, std::move(detail), where};
}

std::string module_name(const std::source_location& where) {
  std::string_view path = where.file_name();
#ifdef PENDREL_SOURCE_ROOT
  constexpr std::string_view root = PENDREL_SOURCE_ROOT;
  if (path.substr(0, root.size()) == root) return std::string(path.substr(root.size()));
#endif
  // Fall back to the part after the last "src/" in the path.
  auto at = path.rfind("src/");
  if (at != std::string_view::npos) return std::string(path.substr(at + 4));
  return std::string(path);
}

std::string report_second_line(const Failure& failure) {
  if (failure.kind != FailureKind::out_of_range) return {};
  return failure.detail + " in " + module_name(failure.where) + ", line " +
         std::to_string(failure.where.line()) + ".";
}

}  // namespace pendrel
