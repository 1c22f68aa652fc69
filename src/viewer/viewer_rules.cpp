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

ViewerCommand ask_command(Console& console, bool at_end, PromptStyle style) {
  std::array<char, 10> answer;
  for (;;) {
    // Deliberate: once the console line number has reached 21 the pager's
    // command line stays right below the text, on every later screen too.
    if (style == PromptStyle::passage || console_line_number(console) < console_line_threshold) {
      move_to_prompt_line(console);
    }
    answer[0] = 'c';
    write_text(console, at_end ? short_command_line : full_command_line);
    read_line(console, answer);
    if (auto command = viewer_command(answer[0])) return *command;
    if (style == PromptStyle::pager) write_line(console, "\x1b[39D");
  }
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
