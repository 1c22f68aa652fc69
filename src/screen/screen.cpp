/*
 * Writes the terminal's escape sequences and lays text out in rows of 78 columns, carrying a long
 * line over to a second row or, when listing a file, cutting it.
 */
#include "screen/screen.h"

#include <algorithm>
#include <array>
#include <string>

namespace pendrel {

void clear_screen(Console& console) { write_text(console, "\x1b[2J\x1b[H"); }

void move_to_prompt_line(Console& console) { write_text(console, "\x1b[" + std::to_string(screen_height) + ";1H"); }

int write_text_rows(Console& console, std::string_view text) {
  if (text.size() <= static_cast<std::size_t>(screen_width)) {
    write_line(console, text);
    return 1;
  }
  // A line of 100 characters gives rows of 78 and 22; the second is not cut, however long the rest
  // is.
  write_line(console, text.substr(0, screen_width));
  write_line(console, text.substr(screen_width));
  return 2;
}

int write_padded_rows(Console& console, std::string_view text) {
  if (text.size() <= static_cast<std::size_t>(screen_width)) {
    write_padded_line(console, text, screen_width);
    return 1;
  }
  return write_text_rows(console, text);
}

void list_open_file(Console& console, InputFile& file) {
  std::array<char, line_buffer_size> line;
  while (!at_file_end(file)) {
    std::size_t n = read_line(file, line);
    // n can reach 80, so the 79th and 80th characters of a read are dropped here.
    write_padded_line(console, std::string_view(line.data(), std::min<std::size_t>(n, screen_width)), screen_width);
  }
}

void list_text_file(Console& console, std::string_view name) {
  InputFile file;
  open_for_reading(file, name);
  list_open_file(console, file);
  close_file(file);
}

}  // namespace pendrel
