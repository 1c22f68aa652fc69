/*
 * Fills a Settings by walking setting_descriptions in order, one read_setting call for each entry,
 * so the table's order decides which piece of the file lands in which member.
 */
#include "catalogue/configuration.h"

#include "console/failure.h"

namespace pendrel {

std::string& setting(Settings& settings, int line) {
  return settings.*setting_descriptions[static_cast<std::size_t>(line - 1)].field;
}

const std::string& setting(const Settings& settings, int line) {
  return settings.*setting_descriptions[static_cast<std::size_t>(line - 1)].field;
}

std::string read_setting(InputFile& file) {
  std::array<char, setting_size> field{};
  std::size_t count = read_line(file, field);
  if (count < 1) fail_value_out_of_range(std::to_string(count), 1, static_cast<long>(setting_size));
  return std::string(field.data(), count);
}

Settings read_configuration(std::string_view name) {
  InputFile file;
  open_for_reading(file, name);
  Settings settings;
  long line_number = 0;  // the file line being read, for the failure's hint; a long line feeds two settings
  bool line_start = true;
  try {
    for (const auto& description : setting_descriptions) {
      // Counts file lines, not settings: it stays put while the rest of a long line is being read.
      if (line_start) ++line_number;
      settings.*description.field = read_setting(file);
      line_start = last_read_ended_line(file);
    }
  } catch (Failure& failure) {
    name_failure_file(failure, name, line_number);
    throw;
  }
  close_file(file);
  return settings;
}

}  // namespace pendrel
