#include "catalogue/configuration.h"

#include <array>

#include "console/failure.h"

namespace pendrel {

std::string& setting(Settings& settings, int line) {
  switch (line) {
    case 1: return settings.index_file;
    case 2: return settings.credits_file;
    case 3: return settings.paged_notice_file;
    case 4: return settings.document_directory;
    case 5: return settings.save_file;
    case 6: return settings.main_menu_file;
    case 7: return settings.annex_menu_file;
    case 8: return settings.chapter_menu_file;
    default: return settings.screen_notice_file;
  }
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
  for (int line = 1; line <= setting_count; ++line) setting(settings, line) = read_setting(file);
  close_file(file);
  return settings;
}

}  // namespace pendrel
