/*
 * Fills the screen with a fixed page of help and waits for one answer, whatever it is. The text
 * that stood there is gone afterwards, so the caller has to draw its own screen again.
 */
#include "viewer/viewer_help.h"

#include <array>
#include <string_view>

#include "screen/screen.h"

namespace pendrel {
namespace {

// Begins with an empty row, as every text that puts a prompt on the bottom row does.
constexpr std::array<std::string_view, 18> help_rows = {
    "",
    "     The keys of the command line: type one, then RETURN.",
    "",
    "     E            leave this text",
    "     C or RETURN  the next screen",
    "     S            save this text: what was read so far, then every line read",
    "     D            display again from the start",
    "",
    "     B            the screen before, as it was shown",
    "     /WORDS       the screen that begins with the next line holding WORDS",
    "                  (whole words, letters in either case, the words in a row)",
    "     N or /       the same search again, after the last line found",
    "     ?            this help",
    "",
    "     Letters count in either case.",
    "     Lines passed over by a search are not read, so S does not save them",
    "     until they are shown.",
    "",
};

constexpr std::string_view help_prompt = "     Type RETURN to go back to the text. ";

}  // namespace

void show_viewer_help(Console& console) {
  clear_screen(console);
  for (std::string_view row : help_rows) write_line(console, row);
  // The move ends with a line end on the bottom row, which scrolls the screen up by one; the empty
  // first row is what goes off the top.
  move_to_prompt_line(console);
  write_text(console, help_prompt);
  // Needs no first value: the answer is read only to wait and is not looked at.
  std::array<char, 10> answer;
  read_line(console, answer);
}

}  // namespace pendrel
