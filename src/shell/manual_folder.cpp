/*
 * Joins file names to the manual folder and tests whether that folder can be used. Both ways the
 * test can fail go through report_manual_folder, so their messages differ only in the system's
 * reason.
 */
#include "shell/manual_folder.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <ostream>
#include <system_error>

namespace pendrel {

std::string name_in_folder(std::string_view folder, std::string_view name) {
  // Without a zero character find gives npos, and substr then keeps the whole name.
  std::string_view used = name.substr(0, name.find('\0'));
  if (folder.empty() || folder == ".") return std::string(used);
  return (std::filesystem::path(folder) / std::filesystem::path(used)).string();
}

bool check_manual_folder(const std::string& folder, std::ostream& err) {
  if (folder.empty()) return true;
  // "DIR/." resolves only through a folder that can be entered, as chdir needs.
  std::error_code error;
  // The overload with an error_code hands a failure back instead of throwing, so a missing folder
  // reaches the report below.
  std::filesystem::file_status status = std::filesystem::status(std::filesystem::path(folder) / ".", error);
  if (error) {
    report_manual_folder(folder, error.value(), err);
    return false;
  }
  if (!std::filesystem::is_directory(status)) {
    report_manual_folder(folder, ENOTDIR, err);
    return false;
  }
  return true;
}

void report_manual_folder(const std::string& folder, int error_number, std::ostream& err) {
  err << "pendrel: cannot run in the folder " << folder << ": " << std::strerror(error_number) << "\n";
}

}  // namespace pendrel
