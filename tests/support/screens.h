// The screens tests expect, spelled out piece by piece: line ends, the move to
// the bottom row, padded rows, the command lines, prompts and pauses, the
// greeting, the start-up and menus of the tiny data set, the report of a
// failure, the farewell and the pieces of the save file. Written out here on
// their own, not taken from the reader's headers, so that a changed constant
// in the reader shows up as a mismatch.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "support/screen_bytes.h"

namespace pendrel::test {

inline const std::string crlf = "\r\n";
/// The cursor to the bottom row, where the prompt is written.
inline const std::string bottom = prompt_row;
inline const std::string full_cmd = "     E[xit]   C[ontinue]   S[ave]   D[isplay again] ";
inline const std::string short_cmd = "     E[xit]   S[ave]   D[isplay again] ";
/// What an answer the pager does not accept writes.
inline const std::string refused = "\x1b[39D\r\n";
inline const std::string screen_pause = "   Strike RETURN to continue: ";
inline const std::string paged_pause = "    Strike RETURN to continue:  ";
inline const std::string menu_prompt = "Choose from 1 - 7, please: ";
inline const std::string annex_prompt = "Choose from A - F or Q, please: ";
/// The chapter dialog's three questions as one pass writes them.
inline const std::string questions = "Enter chapter, please:               section:             paragraph: ";
inline const std::string leave_question = "Do you want to leave the Chapter Menu now? ";
inline const std::string end_of_initializations = "         End of Initializations\r\n";
inline const std::string farewell_line = "Thank you for using the Pendrel.";
/// What --version of each program writes after its name and version.
inline const std::string licence_lines =
    "Copyright (c) 2026 The Pendrel developers\n"
    "MIT License (the LICENSE file): free to use, change and pass on; no warranty.\n";

/// The texts of the tiny data set (tests/fixtures/tiny) as its screens show them.
namespace tiny {
inline const std::string screen_notice = "Screen notice";  // the one shown line of screen.doc
inline const std::string paged_notice = "Paged notice";
inline const std::string main_menu = "Main menu";
inline const std::string annex_menu = "Annex menu";
inline const std::string chapter_menu = "Chapter menu";
inline const std::string foreword = "foreward text";
inline const std::string credits = "Credits";
/// The one line of an annex file: "chapa text" .. "chapf text".
std::string annex(char letter);
}  // namespace tiny

/// A text line as a console line: the text, then a line end.
std::string line(std::string_view text);
/// A shown row of at most 78 characters: blank-filled to 78 columns, then a line end.
std::string row(std::string_view text);
/// `count` characters `c`.
std::string chars(std::size_t count, char c);

/// Numbered lines "<prefix>first" .. "<prefix>last", each ended by LF, as a document file.
std::string numbered_file(std::string_view prefix, int first, int last);
/// The same lines as shown rows.
std::string numbered_rows(std::string_view prefix, int first, int last);
/// The same lines as the save file writes them.
std::string numbered_saved(std::string_view prefix, int first, int last);
/// Lines, each ended by a CR LF as the save file writes them.
std::string saved_lines(std::initializer_list<std::string_view> lines);

/// The greeting before the configuration is read: the console line number is 6 after it.
std::string greeting();
/// Start-up of the tiny data set up to "End of Initializations" (typed: two
/// RETURNs); the console line number is 9 after it.
std::string tiny_startup();
/// The main menu of the tiny data set and its prompt; it writes 3 line ends.
std::string tiny_main_menu();
/// The annex menu of the tiny data set and its prompt; it writes 6 line ends.
std::string tiny_annex_menu();
std::string farewell();

/// Keystrokes that pass both notice pauses and leave at the main menu.
inline constexpr std::string_view start_and_leave_keys = "\n\n7\n";
/// The console of start_and_leave_keys on a data set whose notices and main
/// menu show these lines (the defaults are the tiny data set's).
std::string started_and_left(std::string_view screen_line = tiny::screen_notice,
                             std::string_view paged_line = tiny::paged_notice,
                             std::string_view menu_line = tiny::main_menu);

/// The two report lines of a failure that nothing handled; the second is
/// empty for file and input failures.
std::string report(std::string_view kind, std::string_view second_line = "");

/// The screens of a run's bytes, each from a clear of the screen to the next
/// (its command line and what follows included); nothing before the first clear.
std::vector<std::string> screens_of(const std::string& written);

/// The opening of a pager piece in the save file: heading, title, two empty lines.
std::string piece_start(std::string_view title);
/// The opening of a reference display piece: heading, the spelled-out
/// reference, one empty line.
std::string reference_piece_start(std::string_view reference);
/// The close of a piece: three line ends.
inline const std::string piece_end = "\r\n\r\n\r\n";

}  // namespace pendrel::test
