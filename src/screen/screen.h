// Screen control for the ANSI terminal, laid out by the console's screen
// size: the escape sequences the reader writes, the rows a line of text
// takes, and the listing of a menu text file.
#pragma once

#include <string_view>

#include "console/console.h"
#include "console/input_file.h"
#include "console/screen_size.h"
#include "console/text_columns.h"

namespace pendrel {

/// Documents, menus and notices are read in pieces of this many characters
/// (a longer line goes on as the next piece), whatever the screen's width:
/// a save file holds the same pieces on any screen.
inline constexpr int line_buffer_size = 80;

/// ESC "[2J" then ESC "[H": the screen erased and the cursor on row 1, column 1; no line end.
void clear_screen(Console& console);

/// ESC "[24;1H" (the prompt row) and no line end: the prompt that follows is
/// written on the bottom row itself.
void move_to_prompt_line(Console& console);

/// A note on the note row, cut to the text width and padded to it; the
/// screen above it stays as it is.
void write_note_row(Console& console, std::string_view note);

/// At a terminal, the console's prompt tail at the right end of the prompt
/// row, the cursor then back where it stood; nothing when it has no room
/// beside the command line.
void write_prompt_tail(Console& console);

/// The rows write_text_rows and write_padded_rows take for a text line: 1,
/// or 2 past `width` columns (the text width, 78 on the specified screen);
/// with `utf8` a character is a column.
inline int text_rows(std::string_view text, int width, bool utf8 = false) {
  return text_columns(text, utf8) <= static_cast<std::size_t>(width) ? 1 : 2;
}

/// Writes a text line as the viewers show it: up to the text width (78) on
/// one row, a longer one as that many characters and then the rest on a
/// second row (not padded); columns as the console's text counts them.
/// Returns the rows written.
int write_text_rows(Console& console, std::string_view text);

/// As write_text_rows, with a text shorter than the text width padded with
/// blanks to it: a line read into a blank-filled buffer as shown.
int write_padded_rows(Console& console, std::string_view text);

/// Writes every line of an open file as a console line of exactly the text
/// width (blank-padded; a file line of more than 80 characters continues as the next).
void list_open_file(Console& console, InputFile& file);

/// Opens, lists and closes a text file; the caller clears the screen and prompts.
void list_text_file(Console& console, std::string_view name);

}  // namespace pendrel
