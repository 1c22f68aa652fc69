/*
 * Positions notes and the prompt by row and fits text lines to the console's text width. Text
 * lines are measured in columns but cut and padded in bytes, so UTF-8 text needs a conversion
 * between the two. The row writers return the rows they took, while the file listing gives each
 * piece it reads one row.
 */
#include "screen/screen.h"

#include <algorithm>
#include <array>
#include <string>

namespace pendrel {

void clear_screen(Console& console) {
  forget_kept_screen(console);
  write_text(console, "\x1b[2J\x1b[H");
}

void write_note_row(Console& console, std::string_view note) {
  const std::size_t width = static_cast<std::size_t>(text_width(console.screen));
  move_to_row(console, note_row);
  write_padded_line(console, note.substr(0, std::min(width, note.size())), width);
}

void move_to_prompt_line(Console& console) { move_to_row(console, prompt_row); }

void write_prompt_tail(Console& console) {
  // The widest command line and two blanks stay clear of it; the last column stays empty.
  constexpr std::size_t beside = 54;
  const std::string& tail = console.prompt_tail;
  const auto columns = static_cast<std::size_t>(console.screen.columns);
  // The tail must leave 54 columns before it and one after. At 80 columns a tail of 25 just fits,
  // in columns 55 to 79; the test also keeps the subtraction below from wrapping.
  if (!console.at_terminal || tail.empty() || tail.size() + beside + 1 > columns) return;
  // ESC 7 saves the cursor and ESC 8 restores it. The literals are split because "\x1b7" would be
  // read as one longer hex escape.
  write_text(console, "\x1b" "7\x1b[" + std::to_string(prompt_row(console.screen)) + ";" +
                          std::to_string(columns - tail.size()) + "H");
  write_text(console, tail);
  write_text(console, "\x1b" "8");
}

int write_text_rows(Console& console, std::string_view text) {
  const std::size_t width = static_cast<std::size_t>(text_width(console.screen));
  const bool utf8 = console.utf8_text;
  if (text_columns(text, utf8) <= width) {
    write_line(console, text);
    return 1;
  }
  std::size_t cut = bytes_of_columns(text, width, utf8);
  write_line(console, text.substr(0, cut));
  // The rest is not cut again, so 2 rows holds for text up to twice the width: 80 columns at width
  // 78 give 78 and 2.
  write_line(console, text.substr(cut));
  return 2;
}

int write_padded_rows(Console& console, std::string_view text) {
  const std::size_t width = static_cast<std::size_t>(text_width(console.screen));
  // In UTF-8 a two-byte letter is one column, so at width 78 it is padded to 79 bytes to fill 78
  // columns.
  std::size_t columns = text_columns(text, console.utf8_text);
  if (columns <= width) {
    // Padded to the width in columns: the bytes beyond the columns come on top.
    write_padded_line(console, text, width + (text.size() - columns));
    return 1;
  }
  return write_text_rows(console, text);
}

void list_open_file(Console& console, InputFile& file) {
  const std::size_t width = static_cast<std::size_t>(text_width(console.screen));
  const bool utf8 = console.utf8_text;
  std::array<char, line_buffer_size> line;
  while (!at_file_end(file)) {
    std::size_t n = read_line(file, line);
    std::string_view text(line.data(), n);
    // Columns past the width are dropped, not wrapped, which keeps a piece to one row: at width
    // 78, a piece of 80 loses its last two.
    text = text.substr(0, bytes_of_columns(text, width, utf8));
    write_padded_line(console, text, width + (text.size() - text_columns(text, utf8)));
  }
}

void list_text_file(Console& console, std::string_view name) {
  InputFile file;
  open_for_reading(file, name);
  list_open_file(console, file);
  close_file(file);
}

}  // namespace pendrel
