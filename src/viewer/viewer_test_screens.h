// Test-only helpers for the viewer tests: the bytes a viewer session writes,
// spelled out piece by piece (screen clear, bottom-row move, padded rows, the
// command lines, the prompts of the tiny data set). They are written out here
// on their own, not taken from the viewer's headers, so a changed constant in
// the viewer shows up as a mismatch.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "support/screen_bytes.h"
#include "support/session.h"

namespace pendrel::test {

inline const std::string crlf = "\r\n";
/// The cursor to the bottom row, then a line end.
inline const std::string bottom = "\x1b[24;1H\r\n";
inline const std::string full_cmd = "     E[xit]   C[ontinue]   S[ave]   D[isplay again] ";
inline const std::string short_cmd = "     E[xit]   S[ave]   D[isplay again] ";
/// What an answer the pager does not accept writes.
inline const std::string refused = "\x1b[39D\r\n";
inline const std::string screen_pause = "   Strike RETURN to continue: ";
inline const std::string paged_pause = "    Strike RETURN to continue:  ";
inline const std::string menu_prompt = "Choose from 1 - 7, please: ";
inline const std::string annex_prompt = "Choose from A - F or Q, please: ";
inline const std::string piece_heading = "Reference from Ada Language Reference Manual:";

/// A text line as a console line: the text, then a line end.
inline std::string line(std::string_view text) { return std::string(text) + crlf; }

/// A shown row of at most 78 characters: blank-filled to 78 columns, then a line end.
inline std::string row(std::string_view text) {
  std::string shown(text);
  shown.resize(78, ' ');
  return shown + crlf;
}

/// `count` characters `c`.
inline std::string chars(std::size_t count, char c) { return std::string(count, c); }

/// The greeting before the configuration is read: line number 6 after it.
inline std::string greeting() {
  return clear + crlf + crlf + crlf + line("Welcome to the Ada Language Reference Manual.") +
         line("Please be patient during initialization.");
}

inline const std::string end_of_initializations = "         End of Initializations\r\n";

/// Start-up of tiny_data_set() up to "End of Initializations": greeting, the
/// screen notice "title / Screen" (shows Screen), the paged notice "Paged".
/// Leaves the console line number at 11. Typed answers: two RETURNs.
inline std::string tiny_startup() {
  return greeting() + clear + row("Screen") + bottom + screen_pause + clear + line("Paged") + bottom + paged_pause +
         end_of_initializations;
}

/// The main menu of tiny_data_set() (menu text "Main menu"): three line ends and one menu row.
inline std::string tiny_main_menu() { return clear + crlf + crlf + row("Main menu") + bottom + menu_prompt; }

/// The annex menu of tiny_data_set() (menu text "Annex menu").
inline std::string tiny_annex_menu() { return clear + row("Annex menu") + crlf + crlf + crlf + crlf + crlf + bottom + annex_prompt; }

inline std::string farewell() { return clear + crlf + crlf + line("Thank you for using the Pendrel."); }

/// The two report lines of a file or input failure.
inline std::string report(std::string_view kind) { return line("Exception never handled: " + std::string(kind)) + crlf; }

/// Lines of a file, each ended by a CR LF as the save file writes them.
inline std::string saved_lines(std::initializer_list<std::string_view> lines) {
  std::string bytes;
  for (std::string_view l : lines) bytes += line(l);
  return bytes;
}

/// The opening of a pager piece in the save file: heading, title, two empty lines.
inline std::string piece_start(std::string_view title) { return line(piece_heading) + line(title) + crlf + crlf; }

/// The close of a piece: three line ends.
inline const std::string piece_end = "\r\n\r\n\r\n";

/// Numbered lines "<prefix>1" .. "<prefix>n" (from `first`), each ended by LF, as a document file.
inline std::string numbered_file(std::string_view prefix, int first, int last) {
  std::string text;
  for (int i = first; i <= last; ++i) text += std::string(prefix) + std::to_string(i) + "\n";
  return text;
}

/// The same lines as shown rows.
inline std::string numbered_rows(std::string_view prefix, int first, int last) {
  std::string bytes;
  for (int i = first; i <= last; ++i) bytes += row(std::string(prefix) + std::to_string(i));
  return bytes;
}

/// The same lines as saved lines.
inline std::string numbered_saved(std::string_view prefix, int first, int last) {
  std::string bytes;
  for (int i = first; i <= last; ++i) bytes += line(std::string(prefix) + std::to_string(i));
  return bytes;
}

}  // namespace pendrel::test
