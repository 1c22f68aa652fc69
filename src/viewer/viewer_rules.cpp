#include "viewer/viewer_rules.h"

#include <algorithm>
#include <array>

namespace pendrel {
namespace {

/// Below this console line number the pager first moves its command line to the bottom row.
constexpr int console_line_threshold = 21;

std::optional<ViewerCommand> command_of(ViewerKey key) {
  switch (key) {
    case ViewerKey::next: return ViewerCommand::next;
    case ViewerKey::display_again: return ViewerCommand::display_again;
    case ViewerKey::exit: return ViewerCommand::exit;
    case ViewerKey::save: return ViewerCommand::save;
    default: return std::nullopt;
  }
}

// The rest of a typed line whose first `answer_size` characters filled the
// answer buffer: read on to its line end, keeping at most the limit.
void read_rest_of_words(Console& console, ViewerAnswer& answer) {
  std::array<char, 64> piece;
  for (;;) {
    // A line end already taken, or nothing left at all: the line is over.
    if (console.input.after_line_end || input_at_end(console.input)) return;
    std::size_t n = read_line(console, piece);
    std::size_t room = search_text_limit - std::min(search_text_limit, answer.words.size());
    answer.words.append(piece.data(), std::min(n, room));
    if (n > room) answer.words_cut = true;
    if (n < piece.size()) return;
  }
}

// The command line and its answers, with the new keys or without.
ViewerAnswer ask(Console& console, bool at_end, PromptStyle style, bool new_keys, bool can_search_again) {
  std::array<char, 10> answer;
  for (;;) {
    // Deliberate: once the console line number has reached 21 the pager's
    // command line stays right below the text, on every later screen too.
    if (style == PromptStyle::passage || console_line_number(console) < console_line_threshold) {
      move_to_prompt_line(console);
    }
    write_text(console, at_end ? short_command_line : full_command_line);
    std::size_t n = read_line(console, answer);
    std::string_view typed(answer.data(), n);
    if (auto row = viewer_key_of(typed, !new_keys, can_search_again)) {
      ViewerAnswer taken{row->key, {}, false};
      if (row->key == ViewerKey::search) {
        // The rest of a line longer than the answer buffer belongs to the words.
        taken.words = typed.substr(1);
        if (n == answer.size() && !console.input.after_line_end) read_rest_of_words(console, taken);
      }
      return taken;
    }
    if (style == PromptStyle::pager) write_line(console, "\x1b[39D");
  }
}

}  // namespace

std::optional<ViewerCommand> viewer_command(char first) {
  auto row = viewer_key_of(std::string_view(&first, 1), true, false);
  return row ? command_of(row->key) : std::nullopt;
}

ViewerCommand ask_command(Console& console, bool at_end, PromptStyle style) {
  return command_of(ask(console, at_end, style, false, false).key).value_or(ViewerCommand::next);
}

ViewerAnswer ask_viewer_key(Console& console, bool at_end, PromptStyle style, bool can_search_again) {
  return ask(console, at_end, style, true, can_search_again);
}

// Deliberate: one line read alone is not copied; the copy starts at two.
bool copies_lines_read(long long count) { return count >= 2; }

void save_next_lines(SaveFile& save, InputFile& file, std::span<char> line, long long count) {
  for (long long i = 0; i < count; ++i) {
    std::fill(line.begin(), line.end(), ' ');
    std::size_t n = read_line(file, line);
    save_line(save, std::string_view(line.data(), n));
  }
}

}  // namespace pendrel
