#include "viewer/numbered_list.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "console/blanks.h"
#include "console/concat.h"
#include "console/console_keys.h"
#include "console/kept_screen.h"
#include "screen/screen.h"

namespace pendrel {
namespace {

// The heading, an empty row, the rows; the note row and the prompt row below.
std::size_t rows_a_page(const ScreenSize& screen) {
  return static_cast<std::size_t>(std::max(1, note_row(screen) - 3));
}

void show_page(Console& console, const NumberedList& list) {
  clear_screen(console);
  write_line(console, list.heading);
  write_line(console, "");
  std::size_t end = std::min(list.rows.size(), list.page + rows_a_page(console.screen));
  for (std::size_t row = list.page; row < end; ++row) write_line(console, list.rows[row]);
}

// A whole number of at most six digits; nullopt for any other answer.
std::optional<int> number_of(std::string_view answer) {
  if (answer.empty() || answer.size() > 6 || answer.find_first_not_of("0123456789") != std::string_view::npos)
    return std::nullopt;
  int number = 0;
  for (char c : answer) number = number * 10 + (c - '0');
  return number;
}

}  // namespace

std::string numbered_row(int number, std::string_view text, int width) {
  std::string row = std::to_string(number);
  if (row.size() < 5) row.insert(0, 5 - row.size(), ' ');
  row += "  ";
  row += text;
  if (row.size() > static_cast<std::size_t>(width)) row.resize(static_cast<std::size_t>(width));
  return row;
}

std::optional<int> choose_from_list(Console& console, NumberedList& list) {
  auto last_page = [&] { return list.page + rows_a_page(console.screen) >= list.rows.size(); };
  auto ask = [&] {
    move_to_prompt_line(console);
    write_text(console, last_page() ? "     E[xit]   B[ack]   or a number: "
                                    : "     E[xit]   C[ontinue]   B[ack]   or a number: ");
  };
  // A resize while a choice is typed: the page drawn again from its first row at the new size.
  DrawingAgain drawing(console, [&] {
    if (console.follow_size) console.screen = console.follow_size();
    show_page(console, list);
    ask();
    return true;
  });
  show_page(console, list);
  for (;;) {
    const std::size_t page = rows_a_page(console.screen);
    ask();
    std::array<char, 80> answer;
    std::size_t n = read_line(console, answer);
    // The rest of a line longer than the answer is passed over.
    while (n == answer.size() && !console.input.after_line_end && !input_at_end(console.input)) {
      if (read_line(console, answer) < answer.size()) break;
    }
    // Esc at a terminal: back to where the list was opened from.
    if (answer_given_up(console)) return std::nullopt;
    std::string_view typed = without_blanks(std::string_view(answer.data(), std::min(n, answer.size())));
    if (std::optional<int> number = number_of(typed)) {
      if (*number >= 1 && *number <= list.numbers) return number;
      write_note_row(console, concat("No line is numbered ", std::string(typed), "."));
      continue;
    }
    char first = typed.empty() ? 'C' : typed.front();
    if (first == 'E' || first == 'e') return std::nullopt;
    if (first == 'C' || first == 'c') {
      if (last_page()) return std::nullopt;
      list.page += page;
      show_page(console, list);
    } else if ((first == 'B' || first == 'b') && list.page > 0) {
      list.page -= std::min(list.page, page);
      show_page(console, list);
    }
  }
}

}  // namespace pendrel
