/*
 * Joins file names to the manual folder and tests whether that folder can be entered, with one
 * builder of the message text behind the string and the stream forms. An empty string stands for
 * no problem.
 */
#include "shell/manual_folder.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <ostream>
#include <system_error>

#include "console/concat.h"

namespace pendrel {

std::string name_in_folder(std::string_view folder, std::string_view name) {
  // Without a zero character find gives npos, and substr then keeps the whole name.
  std::string_view used = name.substr(0, name.find('\0'));
  if (folder.empty() || folder == ".") return std::string(used);
  // The path operator drops its left side when the right one is absolute: "man" with "a.txt" gives
  // "man/a.txt", with "/tmp/a.txt" just "/tmp/a.txt".
  return (std::filesystem::path(folder) / std::filesystem::path(used)).string();
}

std::string manual_folder_problem(const std::string& folder) {
  if (folder.empty()) return {};
  // "DIR/." resolves only through a folder that can be entered, as chdir needs.
  std::error_code error;
  std::filesystem::file_status status = std::filesystem::status(std::filesystem::path(folder) / ".", error);
  if (error) return manual_folder_report(folder, error.value());
  // The status call succeeded here, so there is no system error to pass on and ENOTDIR supplies
  // the reason.
  if (!std::filesystem::is_directory(status)) return manual_folder_report(folder, ENOTDIR);
  return {};
}

std::string manual_folder_report(const std::string& folder, int error_number) {
  return concat("pendrel: cannot run in the folder ", folder, ": ", std::strerror(error_number), "\n");
}

bool check_manual_folder(const std::string& folder, std::ostream& err) {
  std::string problem = manual_folder_problem(folder);
  err << problem;
  return problem.empty();
}

void report_manual_folder(const std::string& folder, int error_number, std::ostream& err) {
  err << manual_folder_report(folder, error_number);
}

}  // namespace pendrel
