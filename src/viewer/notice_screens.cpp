#include "viewer/notice_screens.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "console/input_file.h"
#include "console/kept_screen.h"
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
  KeepingScreen keeping(console);  // drawn again on a resize at its pause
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
  const std::string_view prompt = "    Strike RETURN to continue:  ";
  std::vector<std::string> page;     // the lines of the page shown
  std::vector<std::string> carried;  // lines a smaller terminal left off a page: the next page's first
  while (!at_file_end(file) || !carried.empty()) {
    page = std::move(carried);
    carried.clear();
    while (page.size() < static_cast<std::size_t>(notice_rows(console.screen)) && !at_file_end(file)) {
      line.fill(' ');
      std::size_t n = read_line(file, line);
      page.emplace_back(line.data(), n);
    }
    for (const std::string& row : page) write_text_rows(console, row);
    {
      // A resize at the pause: the page drawn again at the new size; the
      // lines it has no more room for begin the next page.
      DrawingAgain drawing(console, [&] {
        if (console.follow_size) console.screen = console.follow_size();
        const auto fits = std::min(page.size(), static_cast<std::size_t>(notice_rows(console.screen)));
        carried.insert(carried.begin(), page.begin() + static_cast<std::ptrdiff_t>(fits), page.end());
        page.resize(fits);
        clear_screen(console);
        for (const std::string& row : page) write_text_rows(console, row);
        move_to_prompt_line(console);
        write_text(console, prompt);
        return true;
      });
      pause<10>(console, prompt);
    }
    if (!at_file_end(file) || !carried.empty()) clear_screen(console);  // each page on a screen of its own
  }
  close_file(file);
}

}  // namespace pendrel
