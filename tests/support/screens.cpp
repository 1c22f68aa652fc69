/*
 * Builds expected console and save-file bytes by joining small pieces: lines and padded rows make
 * screens, and screens make whole runs. Nothing is kept between calls, and the keys typed are not
 * part of the bytes. screens_of goes the other way and cuts a run's bytes up again.
 */
#include "support/screens.h"

namespace pendrel::test {

std::string tiny::annex(char letter) { return std::string("chap") + letter + " text"; }

std::string line(std::string_view text) { return std::string(text) + crlf; }

// Counts bytes, so it fits ASCII text: a two-byte character would leave the row a column short.
// Longer text is cut at 78, not refused.
std::string row(std::string_view text) {
  std::string shown(text.substr(0, 78));
  shown.resize(78, ' ');
  return shown + crlf;
}

std::string chars(std::size_t count, char c) { return std::string(count, c); }

namespace {

// Both ends are included, and `first` above `last` gives an empty text. Numbers are not padded:
// "L", 9, 10 gives L9 and L10.
template <typename Each>
std::string numbered(std::string_view prefix, int first, int last, Each each) {
  std::string text;
  for (int i = first; i <= last; ++i) text += each(std::string(prefix) + std::to_string(i));
  return text;
}

}  // namespace

std::string numbered_file(std::string_view prefix, int first, int last) {
  return numbered(prefix, first, last, [](const std::string& text) { return text + "\n"; });
}

std::string numbered_rows(std::string_view prefix, int first, int last) {
  return numbered(prefix, first, last, [](const std::string& text) { return row(text); });
}

std::string numbered_saved(std::string_view prefix, int first, int last) {
  return numbered(prefix, first, last, [](const std::string& text) { return line(text); });
}

std::string saved_lines(std::initializer_list<std::string_view> lines) {
  std::string bytes;
  for (std::string_view text : lines) bytes += line(text);
  return bytes;
}

std::string greeting() {
  return clear + crlf + crlf + crlf + line("Welcome to the Ada Language Reference Manual.") +
         line("Please be patient during initialization.");
}

namespace {

// The first notice is a row filled to 78 columns, the second a plain line without filling.
std::string startup(std::string_view screen_line, std::string_view paged_line) {
  return greeting() + clear + row(screen_line) + bottom + screen_pause + clear + line(paged_line) + bottom +
         paged_pause + end_of_initializations;
}

std::string main_menu(std::string_view menu_line) {
  return clear + crlf + crlf + row(menu_line) + bottom + menu_prompt;
}

}  // namespace

std::string tiny_startup() { return startup(tiny::screen_notice, tiny::paged_notice); }

std::string tiny_main_menu() { return main_menu(tiny::main_menu); }

std::string tiny_annex_menu() {
  return clear + row(tiny::annex_menu) + crlf + crlf + crlf + crlf + crlf + bottom + annex_prompt;
}

std::string farewell() { return clear + crlf + crlf + line(farewell_line); }

// Holds five clears, so screens_of cuts it into five screens: greeting, two notices, menu and
// farewell.
std::string started_and_left(std::string_view screen_line, std::string_view paged_line, std::string_view menu_line) {
  return startup(screen_line, paged_line) + main_menu(menu_line) + farewell();
}

// An empty second line still writes its line end.
std::string report(std::string_view kind, std::string_view second_line) {
  return line("Exception never handled: " + std::string(kind)) + line(second_line);
}

std::string piece_start(std::string_view title) {
  return line("Reference from Ada Language Reference Manual:") + line(title) + crlf + crlf;
}

std::string reference_piece_start(std::string_view reference) {
  return line("Chapter reference from Ada Language Reference Manual:") + line(reference) + crlf;
}

std::vector<std::string> screens_of(const std::string& written) {
  std::vector<std::string> screens;
  for (std::size_t at = written.find(clear); at != std::string::npos;) {
    // Searched from behind this clear, or the same one would be found again and the loop would not
    // end.
    std::size_t next = written.find(clear, at + clear.size());
    // The last screen has no clear after it and runs to the end of the bytes.
    screens.push_back(written.substr(at, next == std::string::npos ? std::string::npos : next - at));
    at = next;
  }
  return screens;
}

}  // namespace pendrel::test
