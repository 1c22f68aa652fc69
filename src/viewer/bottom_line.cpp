#include "viewer/bottom_line.h"

#include <cstddef>

#include "console/console_keys.h"
#include "console/failure.h"
#include "console/kept_screen.h"
#include "console/line_editor.h"
#include "console/screen_size.h"
#include "console/text_columns.h"

namespace pendrel {

namespace {

// The last column stays free: a character there would leave the cursor past the row.
std::size_t room_on_row(const Console& console, std::string_view prompt) {
  int room = console.screen.columns - static_cast<int>(prompt.size()) - 1;
  return static_cast<std::size_t>(room > 1 ? room : 1);
}

}  // namespace

std::optional<std::string> ask_bottom_line(Console& console, std::string_view prompt) {
  LineEditor editor = line_editor(room_on_row(console, prompt));
  write_text(console, open_on_row(prompt_row(console.screen), prompt));
  for (;;) {
    KeyRead read = read_console_key(console);
    if (read.event != KeyEvent::key) {
      // A resize or a continue: the screen shown drawn again at the size now,
      // then the line on its last row with the words typed so far (those the
      // row still has room for).
      draw_screen_again(console);
      editor.room = room_on_row(console, prompt);
      editor.answer.resize(bytes_of_columns(editor.answer, editor.room, true));
      write_text(console, open_on_row(prompt_row(console.screen), prompt));
      write_text(console, answer_shown(editor));
      continue;
    }
    switch (edit_line(editor, read.key)) {
      case EditStep::ended: return std::move(editor.answer);
      case EditStep::gave_up: return std::nullopt;
      // Ctrl-D on an empty line ends the input, as in a typed answer.
      case EditStep::closed: fail_on_file(FailureKind::input_ended, {}, 0);
      case EditStep::editing: write_text(console, answer_shown(editor)); break;
    }
  }
}

}  // namespace pendrel
