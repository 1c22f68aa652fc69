#include "viewer/viewer_rules.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

#include "console/blanks.h"
#include "console/console_keys.h"
#include "console/failure.h"
#include "viewer/bottom_line.h"

namespace pendrel {
namespace {

std::optional<ViewerCommand> command_of(ViewerKey key) {
  switch (key) {
    case ViewerKey::next: return ViewerCommand::next;
    case ViewerKey::display_again: return ViewerCommand::display_again;
    case ViewerKey::exit: return ViewerCommand::exit;
    case ViewerKey::save: return ViewerCommand::save;
    default: return std::nullopt;
  }
}

// Keeps what a piece of the typed words adds: blanks before the first word
// are passed over, and past the limit only blanks may follow uncut.
void keep_words(ViewerAnswer& answer, std::string_view piece) {
  if (answer.words.empty()) piece.remove_prefix(std::min(piece.find_first_not_of(' '), piece.size()));
  std::size_t room = search_text_limit - std::min(search_text_limit, answer.words.size());
  answer.words.append(piece.substr(0, room));
  if (piece.size() > room && !only_blanks(piece.substr(room))) answer.words_cut = true;
}

// The rest of a typed line whose first characters filled the answer buffer:
// read on to its line end, the words kept. Returns how many characters it
// held while it held only blanks; once a word is met, the count no longer matters.
std::uint64_t read_rest_of_words(Console& console, ViewerAnswer& answer) {
  std::array<char, 64> piece;
  std::uint64_t blanks = 0;
  for (;;) {
    // A line end already taken, or nothing left at all: the line is over.
    if (console.input.after_line_end || input_at_end(console.input)) return blanks;
    std::size_t n = read_line(console, piece);
    std::string_view text(piece.data(), n);
    if (answer.words.empty()) blanks += std::min(text.find_first_not_of(' '), text.size());
    keep_words(answer, text);
    if (n < piece.size()) return blanks;
  }
}

// An answer that begins with "/": the whole typed line is the search, however
// many blanks come before its words. A line of only blanks after the "/" is
// "/" alone, and the rest of a long one, blanks, goes back to the console,
// so that the next answers read it as typed.
ViewerAnswer read_slash_line(Console& console, std::string_view typed, bool full) {
  ViewerAnswer line;
  keep_words(line, typed.substr(1));
  std::uint64_t blanks = full ? read_rest_of_words(console, line) : 0;
  if (full && line.words.empty()) give_back_blanks(console, blanks, console.input.after_line_end);
  return line;
}

// The command line and its answers, with the new keys or without.
ViewerAnswer ask(Console& console, bool at_end, PromptStyle style, bool new_keys, bool can_search_again) {
  std::array<char, 10> answer;
  ViewerAnswer taken;  // every answer is returned as this one, built in place
  for (;;) {
    // Deliberate: once the console line number has reached a page's rows (21)
    // the pager's command line stays right below the text, on every later
    // screen too. A terminal has it on the bottom row always.
    if (style == PromptStyle::passage || console.at_terminal ||
        console_line_number(console) < page_rows(console.screen)) {
      move_to_prompt_line(console);
    }
    write_text(console, at_end ? short_command_line : full_command_line);
    write_prompt_tail(console);
    std::size_t n = read_line(console, answer);
    std::string_view typed(answer.data(), n);
    taken = ViewerAnswer{};
    std::string slash_line;
    bool means_nothing = false;
    if (new_keys && typed.starts_with('/')) {
      taken = read_slash_line(console, typed, n == answer.size() && !console.input.after_line_end);
      slash_line = "/" + taken.words;
      typed = slash_line;
    } else if (new_keys && (typed.starts_with('G') || typed.starts_with('g'))) {
      // G and a reference, the whole line read as a search's words are; G alone means nothing.
      taken = read_slash_line(console, typed, n == answer.size() && !console.input.after_line_end);
      means_nothing = taken.words.empty();
    }
    const ViewerKeyRow* row = means_nothing ? nullptr : viewer_key_of(typed, !new_keys, can_search_again);
    if (row) {
      taken.key = row->key;
      if (row->key != ViewerKey::search && row->key != ViewerKey::follow) taken.words.clear();
      return taken;
    }
    // At a terminal the answer's line end has scrolled the screen: it is drawn again.
    if (new_keys && console.at_terminal) {
      taken = ViewerAnswer{ViewerKey::redraw, {}, false};
      return taken;
    }
    if (style == PromptStyle::pager) write_line(console, "\x1b[39D");
  }
}

// At a terminal that reads single keys: the command line on its cleared
// row, then keys until one the table knows; the others are ignored and
// nothing is drawn for them. A key that asks for words opens the line at the
// bottom, and Esc there brings the command line back.
ViewerAnswer ask_single_key(Console& console, bool at_end, bool can_search_again) {
  for (;;) {
    move_to_prompt_line(console);
    write_text(console, "\x1b[2K");
    write_text(console, at_end ? short_command_line : full_command_line);
    write_prompt_tail(console);
    for (;;) {
      KeyRead read = read_console_key(console);
      if (read.event != KeyEvent::key) return ViewerAnswer{ViewerKey::redraw, {}, false};
      if (read.key.kind == KeyKind::end_of_input) fail_on_file(FailureKind::input_ended, {}, 0);
      const ViewerKeyRow* row = single_viewer_key(read.key, can_search_again);
      if (!row) continue;
      ViewerAnswer taken;
      taken.key = row->key;
      if (row->line_prompt.empty()) return taken;
      std::optional<std::string> words = ask_bottom_line(console, row->line_prompt);
      if (!words) break;
      if (row->key != ViewerKey::search) {
        taken.words = std::move(*words);
        return taken;
      }
      // No words: the search again, as "/" alone is; before a first search, nothing.
      if (only_blanks(*words)) {
        if (!can_search_again) break;
        taken.key = ViewerKey::search_again;
        return taken;
      }
      keep_words(taken, *words);
      return taken;
    }
  }
}

}  // namespace

std::optional<ViewerCommand> viewer_command(char first) {
  const ViewerKeyRow* row = viewer_key_of(std::string_view(&first, 1), true, false);
  return row ? command_of(row->key) : std::nullopt;
}

ViewerCommand ask_command(Console& console, bool at_end, PromptStyle style) {
  return command_of(ask(console, at_end, style, false, false).key).value_or(ViewerCommand::next);
}

ViewerAnswer ask_viewer_key(Console& console, bool at_end, PromptStyle style, bool can_search_again) {
  if (reads_single_keys(console)) return ask_single_key(console, at_end, can_search_again);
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
