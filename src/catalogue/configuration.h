// The configuration settings: nine names read from "REVuruv" at start-up
// (data files, the document directory, the save file), and the one
// description of the nine lines that the reader, pendrel-check and the sample
// generator share. Read once, then only read.
#pragma once

#include <array>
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
  std::string index_file;
  std::string credits_file;
  std::string paged_notice_file;
  std::string document_directory;  // put in front of every document name
  std::string save_file;
  std::string main_menu_file;
  std::string annex_menu_file;
  std::string chapter_menu_file;
  std::string screen_notice_file;
};

/// One line of the configuration file: where it stands, what it is called,
/// what it names and what the reader does with it.
struct SettingDescription {
  int line;                // 1..9
  std::string_view name;   // "index file name"
  std::string_view names;  // the thing it names, in a sentence: "index file"
  std::string_view use;    // what the reader does with it
  std::string Settings::*field;
};

/// The nine lines in the order the configuration file holds them.
inline constexpr std::array<SettingDescription, setting_count> setting_descriptions{{
    {1, "index file name", "index file", "the start line of every reference", &Settings::index_file},
    {2, "credits file name", "credits file", "shown by the credits choice", &Settings::credits_file},
    {3, "paged notice file name", "paged notice", "the notice start-up shows second, in pages",
     &Settings::paged_notice_file},
    {4, "document directory", "document directory", "put in front of every document name, ending in a slash",
     &Settings::document_directory},
    {5, "save file name", "save file", "created at the first S[ave] of a run", &Settings::save_file},
    {6, "main-menu text file name", "main menu", "listed above the main menu's prompt", &Settings::main_menu_file},
    {7, "annex-menu text file name", "annex menu", "listed above the annex menu's prompt", &Settings::annex_menu_file},
    {8, "chapter-menu text file name", "chapter menu", "shown at each pass of the chapter dialog",
     &Settings::chapter_menu_file},
    {9, "screen notice file name", "screen notice", "the notice start-up shows first, as one screen",
     &Settings::screen_notice_file},
}};

/// The setting of a configuration line, 1..9.
std::string& setting(Settings& settings, int line);
const std::string& setting(const Settings& settings, int line);

/// Reads one setting from an open configuration file: up to 35 characters of
/// the next line. out_of_range ("Value 0 out of range 1..35") for an empty
/// line, input_ended when the file has no line left.
std::string read_setting(InputFile& file);

/// Reads the first nine lines of the named configuration file; lines after the ninth are never read.
Settings read_configuration(std::string_view name);

}  // namespace pendrel
