#include "viewer/viewer_help.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "console/console_keys.h"
#include "screen/screen.h"
#include "viewer/viewer_keys.h"

namespace pendrel {
namespace {

constexpr std::string_view help_heading = "     The keys of the command line: type one, then RETURN.";
constexpr std::array<std::string_view, 3> help_notes = {
    "     Letters count in either case.",
    "     Lines passed over by a search are not read, so S does not save them",
    "     until they are shown.",
};
constexpr std::string_view help_prompt = "     Type RETURN to go back to the text. ";
constexpr std::string_view single_keys_heading = "     The keys of the command line: each acts at once.";
constexpr std::string_view single_keys_prompt = "     Any key goes back to the text. ";

// A key's row: its name in a column of 13 after the margin, then what it does.
constexpr std::size_t margin = 5;
constexpr std::size_t name_column = 13;

// A name too wide for its column has a row of its own; `first_row_only`:
// the key's first help row alone.
void write_key_rows(Console& console, const ViewerKeyRow& key, std::string_view name, bool first_row_only) {
  std::string row(margin, ' ');
  row += name;
  if (name.size() >= name_column) {
    write_line(console, row);
    row.assign(margin, ' ');
  }
  row.resize(margin + name_column, ' ');
  write_line(console, row + std::string(key.help[0]));
  if (!first_row_only && !key.help[1].empty()) write_line(console, std::string(margin + name_column, ' ') + std::string(key.help[1]));
}

}  // namespace

// Begins with an empty row, as every text that puts a prompt on the bottom
// row does; an empty row before each group of keys and before the notes. At
// a terminal that reads single keys, those keys by their own names, in one
// group and each on its first help row, so that the list fits 24 rows; any
// key goes back.
void show_viewer_help(Console& console) {
  const bool single = reads_single_keys(console);
  clear_screen(console);
  write_line(console, "");
  write_line(console, single ? single_keys_heading : help_heading);
  std::optional<bool> group;  // whether the keys listed last are the command line's own
  for (const ViewerKeyRow& key : viewer_keys()) {
    std::string_view name = single ? key.single_name : key.name;
    if (name.empty()) continue;
    bool key_group = single || key.specified;
    if (group != key_group) write_line(console, "");
    group = key_group;
    write_key_rows(console, key, name, single);
  }
  write_line(console, "");
  for (std::string_view note : help_notes) write_line(console, note);
  write_line(console, "");
  move_to_prompt_line(console);
  if (single) {
    write_text(console, single_keys_prompt);
    read_console_key(console);
    return;
  }
  write_text(console, help_prompt);
  std::array<char, 10> answer;
  read_line(console, answer);
}

}  // namespace pendrel
