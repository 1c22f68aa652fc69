// The manual folder given with -C, for every mode alike: whether it can be
// used, and how a file name of the manual (REVuruv's own, or one configured
// in it) is taken inside it.
#pragma once

#include <iosfwd>
#include <string>
#include <string_view>

namespace pendrel {

/// A file name taken inside `folder`: a relative name is joined to it, an
/// absolute one stays as it is, and a name ends at its first zero character
/// as configured names do. An empty folder or "." leaves the name as it is.
std::string name_in_folder(std::string_view folder, std::string_view name);

/// True when `folder` (empty for the current one) is a folder that exists and
/// can be entered; otherwise writes "pendrel: cannot run in the folder DIR: reason" on
/// `err`, the same for the reader and every command, whose status is then 2.
bool check_manual_folder(const std::string& folder, std::ostream& err);

/// The same message for a folder that was checked but could not be entered.
void report_manual_folder(const std::string& folder, int error_number, std::ostream& err);

/// check_manual_folder's message as text, for a writer with no stream:
/// empty when the folder can be used.
std::string manual_folder_problem(const std::string& folder);

/// report_manual_folder's message as text.
std::string manual_folder_report(const std::string& folder, int error_number);

}  // namespace pendrel
