#include "viewer/viewer_rules.h"

#include <algorithm>
#include <array>

namespace pendrel {
namespace {

/// Below this console line number the pager first moves its command line to the bottom row.
constexpr int console_line_threshold = 21;

}  // namespace

std::optional<ViewerCommand> viewer_command(char first) {
  switch (first) {
    case 'C':
    case 'c': return ViewerCommand::next;
    case 'D':
    case 'd': return ViewerCommand::display_again;
    case 'E':
    case 'e': return ViewerCommand::exit;
    case 'S':
    case 's': return ViewerCommand::save;
    default: return std::nullopt;
  }
}

namespace {

ViewerKey key_of(ViewerCommand command) {
  switch (command) {
    case ViewerCommand::next: return ViewerKey::next;
    case ViewerCommand::display_again: return ViewerKey::display_again;
    case ViewerCommand::exit: return ViewerKey::exit;
    case ViewerCommand::save: return ViewerKey::save;
  }
  return ViewerKey::next;
}

bool only_blanks(std::string_view text) { return text.find_first_not_of(' ') == std::string_view::npos; }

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

// The new keys for an answer that the specified letters refuse; nullopt
// when it means nothing here either.
std::optional<ViewerAnswer> new_key(Console& console, std::string_view typed, bool full, bool can_search_again) {
  ViewerAnswer answer;
  switch (typed.empty() ? 'c' : typed.front()) {
    case 'B':
    case 'b': answer.key = ViewerKey::back; return answer;
    case '?': answer.key = ViewerKey::help; return answer;
    case 'N':
    case 'n':
      if (!can_search_again) return std::nullopt;
      answer.key = ViewerKey::search_again;
      return answer;
    case '/':
      if (only_blanks(typed.substr(1))) {
        // "/" alone: the search again; the rest of a long line stays for the next answer.
        if (!can_search_again) return std::nullopt;
        answer.key = ViewerKey::search_again;
        return answer;
      }
      answer.key = ViewerKey::search;
      answer.words = typed.substr(1);
      if (full) read_rest_of_words(console, answer);
      return answer;
    default: return std::nullopt;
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
    answer[0] = 'c';
    write_text(console, at_end ? short_command_line : full_command_line);
    std::size_t n = read_line(console, answer);
    if (auto command = viewer_command(answer[0])) return {key_of(*command), {}, false};
    if (new_keys) {
      bool full = n == answer.size() && !console.input.after_line_end;
      if (auto key = new_key(console, std::string_view(answer.data(), n), full, can_search_again)) return *key;
    }
    if (style == PromptStyle::pager) write_line(console, "\x1b[39D");
  }
}

}  // namespace

ViewerCommand ask_command(Console& console, bool at_end, PromptStyle style) {
  switch (ask(console, at_end, style, false, false).key) {
    case ViewerKey::display_again: return ViewerCommand::display_again;
    case ViewerKey::exit: return ViewerCommand::exit;
    case ViewerKey::save: return ViewerCommand::save;
    default: return ViewerCommand::next;
  }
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
