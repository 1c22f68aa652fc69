// The editor of a typed answer on one row: the answer shown as it is typed,
// Backspace and Ctrl-U to take back, Esc to give up, RETURN to end. The
// answer's line end is never written, so nothing scrolls on the bottom row.
// Keys in, bytes to draw out: it reads and writes nothing itself. Owns the
// answer being typed.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "console/key_decoder.h"

namespace pendrel {

struct LineEditor {
  std::string answer;
  std::size_t room = 0;       // the most characters the row has for it
  bool refused_last = false;  // the last character did not fit: its further bytes neither
};

/// What a key did to the answer.
enum class EditStep {
  editing,  // still typed; the answer may have changed
  ended,    // RETURN: the answer is whole
  gave_up,  // Esc: the answer is dropped
  closed,   // Ctrl-D with nothing typed: the input ends
};

/// An editor with `room` characters for the answer.
LineEditor line_editor(std::size_t room);

/// Applies one key. Characters past the room, and keys an answer has no use
/// for, change nothing.
EditStep edit_line(LineEditor& editor, const Key& key);

/// The bytes that open the editor where the cursor stands, after a prompt
/// written already: the place kept, the rest of the row cleared.
std::string_view open_at_cursor();

/// The bytes that open the editor on row `row`: the row cleared, `prompt`
/// written, the place after it kept.
std::string open_on_row(int row, std::string_view prompt);

/// The bytes that show the answer again: back to the kept place, the answer,
/// the rest of the row cleared.
std::string answer_shown(const LineEditor& editor);

}  // namespace pendrel
