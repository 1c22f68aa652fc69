#include "viewer/notice_screens.h"

#include <algorithm>
#include <array>

#include "console/input_file.h"
#include "screen/screen.h"

namespace pendrel {
namespace {

template <std::size_t N>
void pause(Console& console, std::string_view prompt) {
  std::array<char, N> answer;
  move_to_prompt_line(console);
  write_text(console, prompt);
  read_line(console, answer);
}

}  // namespace

void show_notice_screen(Console& console, std::string_view name) {
  InputFile file;
  open_for_reading(file, name);
  std::array<char, line_buffer_size> line;
  line.fill(' ');
  if (!at_file_end(file)) read_line(file, line);  // the title line, never shown
  clear_screen(console);
  while (!at_file_end(file)) {
    line.fill(' ');
    read_line(file, line);
    skip_rest_of_line(file);
    // A row shows the text width of the line read, and never more than was read into.
    const auto shown = std::min(line.size(), static_cast<std::size_t>(text_width(console.screen)));
    write_line(console, std::string_view(line.data(), shown));
  }
  pause<5>(console, "   Strike RETURN to continue: ");
  close_file(file);
}

void show_notice_pages(Console& console, std::string_view name) {
  InputFile file;
  open_for_reading(file, name);
  clear_screen(console);
  std::array<char, line_buffer_size> line;
  while (!at_file_end(file)) {
    for (int count = 0; count < notice_rows(console.screen) && !at_file_end(file); ++count) {
      line.fill(' ');
      std::size_t n = read_line(file, line);
      write_text_rows(console, std::string_view(line.data(), n));
    }
    pause<10>(console, "    Strike RETURN to continue:  ");
    if (!at_file_end(file)) clear_screen(console);  // each page on a screen of its own
  }
  close_file(file);
}

}  // namespace pendrel
