#include "console/tool_entry.h"

#include <cerrno>
#include <filesystem>
#include <system_error>

#include "console/concat.h"
#include "console/licence_notice.h"
#include "console/stream_end.h"

namespace pendrel {

int print_tool_text(std::ostream& out, std::ostream& err, std::string_view program, std::string_view text) {
  errno = 0;
  out << text;
  return finish_stream_output(out, err, program, 0, output_error(out));
}

std::string tool_version_text(std::string_view program, std::string_view version) {
  return concat(program, " (Pendrel) ", version, "\n", licence_notice);
}

bool refuse_non_folder(std::string_view program, const std::string& dir, std::ostream& err) {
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
