#include "shell/command_manual.h"

#include <filesystem>
#include <ostream>

namespace pendrel {

std::string name_in_folder(const std::string& folder, std::string_view name) {
  std::string_view used = name.substr(0, name.find('\0'));  // a name ends at its first zero character
  if (folder.empty() || folder == ".") return std::string(used);
  return (std::filesystem::path(folder) / std::filesystem::path(used)).string();
}

CommandManual open_command_manual(const std::string& folder) {
  CommandManual manual;
  std::string configuration = name_in_folder(folder, configuration_file_name);
  manual.settings = reading_file(configuration, [&] { return read_configuration(configuration); });
  manual.settings.index_file = name_in_folder(folder, manual.settings.index_file);
  manual.settings.document_directory = name_in_folder(folder, manual.settings.document_directory);
  manual.index = reading_file(manual.settings.index_file, [&] { return load_reference_index(manual.settings); });
  return manual;
}

void report_data_set_failure(std::ostream& err, const Failure& failure) {
  std::string second = report_second_line(failure);
  err << "pendrel: " << failure_name(failure.kind);
  if (!second.empty()) {
    err << ": " << second;
  } else if (!failure.file.empty()) {
    err << ": " << failure.file;
    if (failure.file_line > 0) err << ", line " << failure.file_line;
  }
  err << '\n';
}

}  // namespace pendrel
