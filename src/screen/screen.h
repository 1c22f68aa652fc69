// Screen control for the 24-row ANSI terminal: the shared screen settings,
// the escape sequences the reader writes, and the listing of a menu text file.
#pragma once

#include <string_view>

#include "console/console.h"
#include "console/input_file.h"

namespace pendrel {

/// A shown line is cut or padded to this many columns.
inline constexpr int screen_width = 78;
/// The bottom row, on which prompts are written.
inline constexpr int screen_height = 24;
/// Line buffer of listings, pagers and notices: two characters beyond the screen width.
inline constexpr int line_buffer_size = 80;

/// ESC "[2J" then ESC "[H": the screen erased and the cursor on row 1, column 1; no line end.
void clear_screen(Console& console);

/// ESC "[24;1H" and no line end: the prompt that follows is written on the bottom row itself.
void move_to_prompt_line(Console& console);

/// The rows write_text_rows and write_padded_rows take for a text line: 1, or 2 past 78 characters.
inline int text_rows(std::string_view text) { return text.size() <= static_cast<std::size_t>(screen_width) ? 1 : 2; }

/// Writes a text line as the viewers show it: up to 78 characters on one row,
/// a longer one as 78 characters and then the rest on a second row (not
/// padded). Returns the rows written.
int write_text_rows(Console& console, std::string_view text);

/// As write_text_rows, with a text of less than 78 characters padded with
/// blanks to 78 columns: a line read into a blank-filled buffer as shown.
int write_padded_rows(Console& console, std::string_view text);

/// Writes every line of an open file as a console line of exactly 78 columns
/// (blank-padded; a file line of more than 80 characters continues as the next).
void list_open_file(Console& console, InputFile& file);

/// Opens, lists and closes a text file; the caller clears the screen and prompts.
void list_text_file(Console& console, std::string_view name);

}  // namespace pendrel
