/*
 * Builds a typed answer from decoded keys, one UTF-8 byte at a time, and makes the escape
 * sequences that show it. Either opening string must be written first, since it saves the cursor
 * place that answer_shown goes back to. After each edit_line the whole answer can then be drawn
 * again from there.
 */
#include "console/line_editor.h"

namespace pendrel {
namespace {

// Split in two because a hex escape takes in every hex digit after it: 7 would join 1b.
constexpr std::string_view keep_place =
    "\x1b"
    "7";
constexpr std::string_view back_to_place =
    "\x1b"
    "8";
constexpr std::string_view clear_rest_of_row = "\x1b[K";

// True for the second and later bytes of a UTF-8 character.
bool continues_character(char byte) { return (static_cast<unsigned char>(byte) & 0xc0) == 0x80; }

std::size_t character_count(std::string_view text) {
  std::size_t count = 0;
  for (char byte : text) count += continues_character(byte) ? 0 : 1;
  return count;
}

}  // namespace

LineEditor line_editor(std::size_t room) {
  LineEditor editor;
  editor.room = room;
  return editor;
}

EditStep edit_line(LineEditor& editor, const Key& key) {
  switch (key.kind) {
    case KeyKind::enter: return EditStep::ended;
    case KeyKind::escape: editor.answer.clear(); return EditStep::gave_up;
    case KeyKind::end_of_input: return editor.answer.empty() ? EditStep::closed : EditStep::editing;
    case KeyKind::kill_line: editor.answer.clear(); return EditStep::editing;
    case KeyKind::backspace:
      // A character of several bytes goes as a whole.
      while (!editor.answer.empty() && continues_character(editor.answer.back())) editor.answer.pop_back();
      // Drops the lead byte: of a, C3, A9 the loop took A9, this takes C3.
      if (!editor.answer.empty()) editor.answer.pop_back();
      return EditStep::editing;
    case KeyKind::character: {
      // The room is counted in characters; a character of several bytes is taken whole or not at all.
      bool fits = continues_character(key.character) ? !editor.answer.empty() && !editor.refused_last
                                                     : character_count(editor.answer) < editor.room;
      // With room 1 and "a" held, C3 is refused; remembering that refuses A9 too, which would
      // otherwise join "a".
      editor.refused_last = !fits;
      if (fits) editor.answer += key.character;
      return EditStep::editing;
    }
    default: return EditStep::editing;
  }
}

std::string_view open_at_cursor() {
  // Static, so the returned view stays valid.
  static const std::string bytes = std::string(keep_place) + std::string(clear_rest_of_row);
  return bytes;
}

std::string open_on_row(int row, std::string_view prompt) {
  std::string bytes = "\x1b[";
  bytes += std::to_string(row);
  bytes += ";1H\x1b[2K";
  bytes += prompt;
  // Saved after the prompt, so redrawing the answer leaves the prompt standing.
  bytes += keep_place;
  return bytes;
}

std::string answer_shown(const LineEditor& editor) {
  std::string bytes(back_to_place);
  bytes += editor.answer;
  bytes += clear_rest_of_row;
  return bytes;
}

}  // namespace pendrel
