#include "viewer/bottom_line.h"

#include <cstddef>

#include "console/console_keys.h"
#include "console/failure.h"
#include "console/line_editor.h"
#include "console/screen_size.h"

namespace pendrel {

std::optional<std::string> ask_bottom_line(Console& console, std::string_view prompt) {
  // The last column stays free: a character there would leave the cursor past the row.
  int room = console.screen.columns - static_cast<int>(prompt.size()) - 1;
  LineEditor editor = line_editor(static_cast<std::size_t>(room > 1 ? room : 1));
  const std::string opened = open_on_row(prompt_row(console.screen), prompt);
  write_text(console, opened);
  for (;;) {
    KeyRead read = read_console_key(console);
    if (read.event != KeyEvent::key) {
      // A resize or a continue: the row as it stands, drawn again.
      write_text(console, opened);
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
