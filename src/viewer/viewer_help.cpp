#include "viewer/viewer_help.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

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

// A key's row: its name in a column of 13 after the margin, then what it does.
constexpr std::size_t margin = 5;
constexpr std::size_t name_column = 13;

void write_key_rows(Console& console, const ViewerKeyRow& key) {
  std::string row(margin, ' ');
  row += key.name;
  row.resize(margin + name_column, ' ');
  write_line(console, row + std::string(key.help[0]));
  if (!key.help[1].empty()) write_line(console, std::string(margin + name_column, ' ') + std::string(key.help[1]));
}

}  // namespace

// Begins with an empty row, as every text that puts a prompt on the bottom
// row does; an empty row before each group of keys and before the notes.
void show_viewer_help(Console& console) {
  clear_screen(console);
  write_line(console, "");
  write_line(console, help_heading);
  std::optional<bool> group;  // whether the keys listed last are the command line's own
  for (const ViewerKeyRow& key : viewer_keys()) {
    if (group != key.specified) write_line(console, "");
    group = key.specified;
    write_key_rows(console, key);
  }
  write_line(console, "");
  for (std::string_view note : help_notes) write_line(console, note);
  write_line(console, "");
  move_to_prompt_line(console);
  write_text(console, help_prompt);
  std::array<char, 10> answer;
  read_line(console, answer);
}

}  // namespace pendrel
