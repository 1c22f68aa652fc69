// The line editor: answers built from keys (typed, taken back, cut at the
// row's room, given up, ended) and the bytes that show an answer, which
// clear what an older answer left on the row.
#include "console/line_editor.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/session.h"

namespace pendrel {
namespace {

Key ch(char c) { return {KeyKind::character, c}; }
Key key(KeyKind kind) { return {kind, 0}; }

std::vector<Key> typed(std::string_view text) {
  std::vector<Key> keys;
  for (char c : text) keys.push_back(ch(c));
  return keys;
}

std::vector<Key> operator+(std::vector<Key> keys, const std::vector<Key>& more) {
  keys.insert(keys.end(), more.begin(), more.end());
  return keys;
}

struct Case {
  const char* what;
  std::vector<Key> keys;
  std::size_t room;
  std::string answer;
  EditStep last;
};

TEST(LineEditor, BuildsTheAnswerFromKeys) {
  const Key enter = key(KeyKind::enter);
  const Key back = key(KeyKind::backspace);
  const std::vector<Case> cases = {
      {"typed and ended", typed("3.5") + std::vector{enter}, 20, "3.5", EditStep::ended},
      {"RETURN alone", {enter}, 20, "", EditStep::ended},
      {"backspace", typed("abc") + std::vector{back} + typed("x"), 20, "abx", EditStep::editing},
      {"backspace on nothing", std::vector{back, back} + typed("a"), 20, "a", EditStep::editing},
      {"a character of two bytes goes whole", typed("a\xc3\xa9") + std::vector{back}, 20, "a", EditStep::editing},
      {"Ctrl-U", typed("zebra") + std::vector{key(KeyKind::kill_line)} + typed("ab"), 20, "ab", EditStep::editing},
      {"Esc drops it", typed("zebra") + std::vector{key(KeyKind::escape)}, 20, "", EditStep::gave_up},
      {"cut at the room", typed("abcdef"), 4, "abcd", EditStep::editing},
      {"room in characters", typed("\xc3\xa9\xc3\xa9x"), 2, "\xc3\xa9\xc3\xa9", EditStep::editing},
      {"no half character", typed("a\xc3\xa9"), 1, "a", EditStep::editing},
      {"arrows and control bytes change nothing",
       typed("ab") + std::vector{key(KeyKind::left), key(KeyKind::unknown), key(KeyKind::home)}, 20, "ab",
       EditStep::editing},
      {"Ctrl-D with nothing typed ends the input", {key(KeyKind::end_of_input)}, 20, "", EditStep::closed},
      {"Ctrl-D after a character does nothing", typed("a") + std::vector{key(KeyKind::end_of_input)}, 20, "a",
       EditStep::editing},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LineEditor editor = line_editor(c.room);
    EditStep step = EditStep::editing;
    for (const Key& k : c.keys) step = edit_line(editor, k);
    EXPECT_EQ(editor.answer, c.answer);
    EXPECT_EQ(step, c.last);
  }
}

TEST(LineEditor, ShowsTheAnswerOverWhatTheRowHeld) {
  LineEditor editor = line_editor(20);
  for (const Key& k : typed("abc")) edit_line(editor, k);
  // Back to the answer's start, the answer, and the row cleared after it:
  // nothing of a longer answer before stays.
  EXPECT_EQ(test::visible(answer_shown(editor)), test::visible("\x1b"
                                                               "8abc\x1b[K"));
  edit_line(editor, key(KeyKind::kill_line));
  EXPECT_EQ(test::visible(answer_shown(editor)), test::visible("\x1b"
                                                               "8\x1b[K"));
}

TEST(LineEditor, OpensAtTheCursorOrOnAClearedRow) {
  EXPECT_EQ(test::visible(open_at_cursor()), test::visible("\x1b"
                                                           "7\x1b[K"));
  EXPECT_EQ(test::visible(open_on_row(24, "/")), test::visible("\x1b[24;1H\x1b[2K/\x1b"
                                                               "7"));
  // No line end in either: the bottom row never scrolls.
  EXPECT_EQ(open_on_row(40, "/").find_first_of("\r\n"), std::string::npos);
}

}  // namespace
}  // namespace pendrel
