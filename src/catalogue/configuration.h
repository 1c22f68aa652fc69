// The configuration settings: nine names read from "REVuruv" at start-up
// (data files, the document directory, the save file). Read once, then only read.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "console/input_file.h"

namespace pendrel {

inline constexpr std::string_view configuration_file_name = "REVuruv";
/// A configuration line holds at most this many characters; a longer one spills into the next setting.
inline constexpr std::size_t setting_size = 35;
inline constexpr int setting_count = 9;

/// The settings, each exactly the text of its line (trailing blanks kept).
/// A name ends at its first zero character when a file is opened by it.
struct Settings {
  std::string index_file;           // line 1
  std::string credits_file;         // line 2
  std::string paged_notice_file;    // line 3
  std::string document_directory;   // line 4: put in front of every document name
  std::string save_file;            // line 5
  std::string main_menu_file;       // line 6
  std::string annex_menu_file;      // line 7
  std::string chapter_menu_file;    // line 8
  std::string screen_notice_file;   // line 9
};

/// The setting of a configuration line, 1..9.
std::string& setting(Settings& settings, int line);

/// Reads one setting from an open configuration file: up to 35 characters of
/// the next line. out_of_range ("Value 0 out of range 1..35") for an empty
/// line, input_ended when the file has no line left.
std::string read_setting(InputFile& file);

/// Reads the first nine lines of the named configuration file; lines after the ninth are never read.
Settings read_configuration(std::string_view name);

}  // namespace pendrel
