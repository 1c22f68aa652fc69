#include "console/terminal_answers.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

#include "console/file_system.h"
#include "console/kept_screen.h"
#include "console/line_editor.h"

namespace pendrel {
namespace {

// The widest prompt an answer follows: the pager's full command line.
constexpr int widest_prompt = 52;

void show(const TerminalAnswers& answers, std::string_view bytes) {
  // A terminal that takes no more ends the run at its next read.
  write_to_descriptor(answers.out_fd, bytes.data(), bytes.size());
}

std::size_t typed_answer(void* context, char* into, std::size_t room, int& error) {
  auto& answers = *static_cast<TerminalAnswers*>(context);
  if (room < 2) return 0;
  LineEditor editor = line_editor(std::min(answers.room, room - 1));
  Console& console = *answers.console;
  console.gave_up = false;
  show(answers, open_at_cursor());
  for (;;) {
    KeyRead read = read_key(answers.keys);
    if (read.event == KeyEvent::ended) {
      error = read.error;
      return 0;
    }
    if (read.event != KeyEvent::key) {
      // A resize or a continue: the screen drawn again, then the answer as typed so far.
      if (draw_screen_again(console)) {
        show(answers, open_at_cursor());
        show(answers, answer_shown(editor));
      }
      continue;
    }
    EditStep step = edit_line(editor, read.key);
    if (step == EditStep::closed) return 0;
    if (step == EditStep::ended) {
      // The answer's line end as the terminal would echo it, but on the
      // bottom row a move down that never scrolls.
      constexpr std::string_view answer_end = "\r\x1b[B";
      keep_typed_answer(console, editor.answer, answer_end);
      show(answers, answer_end);
      std::memcpy(into, editor.answer.data(), editor.answer.size());
      into[editor.answer.size()] = '\n';
      return editor.answer.size() + 1;
    }
    if (step == EditStep::gave_up) {
      // An empty line, marked given up: the prompt's own question decides
      // where that leads (back one level, or the prompt again).
      console.gave_up = true;
      show(answers, answer_shown(editor));
      into[0] = '\n';
      return 1;
    }
    show(answers, answer_shown(editor));
  }
}

KeyRead single_key(void* context) { return read_key(static_cast<TerminalAnswers*>(context)->keys); }

}  // namespace

TerminalAnswers terminal_answers(int in_fd, int out_fd, int columns) {
  TerminalAnswers answers;
  answers.keys = key_reader(in_fd);
  answers.out_fd = out_fd;
  answers.room = static_cast<std::size_t>(std::max(columns - widest_prompt, 8));
  return answers;
}

void read_answers_at_terminal(Console& console, TerminalAnswers& answers) {
  console.input.console_source = typed_answer;
  console.input.console_source_context = &answers;
  console.keys = KeySource{single_key, &answers};
  answers.console = &console;
}

}  // namespace pendrel
