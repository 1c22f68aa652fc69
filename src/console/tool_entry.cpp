/*
 * Builds the version text and writes refusals to the caller's stream, leaving the exit to the
 * caller.
 */
#include "console/tool_entry.h"

#include <filesystem>
#include <system_error>

#include "console/concat.h"
#include "console/licence_notice.h"

namespace pendrel {

std::string tool_version_text(std::string_view program, std::string_view version) {
  return concat(program, " (Pendrel) ", version, "\n", licence_notice);
}

int refuse_arguments(std::string_view program, std::string_view usage, std::string_view what, std::ostream& err) {
  // Nothing is put after `usage`, so it must bring its own line end.
  err << program << ": " << what << "\n" << usage << "Try '" << program << " --help' for more.\n";
  return 2;
}

bool refuse_non_folder(std::string_view program, const std::string& dir, std::ostream& err) {
  // With an error code a failed lookup does not throw: exists gives false, reported as no such
  // folder.
  std::error_code ignored;
  if (!std::filesystem::exists(dir, ignored)) {
    err << program << ": no such folder \"" << dir << "\"\n";
    return true;
  }
  if (!std::filesystem::is_directory(dir, ignored)) {
    err << program << ": \"" << dir << "\" is not a folder\n";
    return true;
  }
  return false;
}

}  // namespace pendrel
