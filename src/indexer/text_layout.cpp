/*
 * Decides from one line's text, and a few facts the caller passes in, whether it is empty, a
 * heading or a numbered paragraph. line_shape tries the shapes in a fixed order and takes the
 * first that fits. The parsers share a cursor, `at`, that moves past whatever was matched, so each
 * check starts where the one before stopped. Nothing is kept between lines.
 */
#include "indexer/text_layout.h"

#include <cstddef>

namespace pendrel::indexer {
namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

/// The words that may stand before a chapter's number in its heading.
bool is_chapter_word(std::string_view word) {
  for (std::string_view known : {"chapter", "section", "part"}) {
    if (word.size() != known.size()) continue;
    bool same = true;
    // Setting bit 0x20 makes an ASCII capital small; this holds because the caller passes letters
    // only.
    for (std::size_t i = 0; i < word.size() && same; ++i) same = (word[i] | 0x20) == known[i];
    if (same) return true;
  }
  return false;
}

/// A number of up to six digits without a leading zero at `at`, which it
/// passes; 0 when there is none.
int number_at(std::string_view line, std::size_t& at) {
  std::size_t from = at;
  if (from >= line.size() || !is_digit(line[from]) || line[from] == '0') return 0;
  int value = 0;
  while (at < line.size() && is_digit(line[at])) {
    // A seventh digit refuses the whole number, which also keeps the value within an int. The
    // cursor then stands after the sixth digit, so callers must give up on 0.
    if (at - from == 6) return 0;
    value = value * 10 + (line[at] - '0');
    ++at;
  }
  return value;
}

bool blank_or_end(std::string_view line, std::size_t at) { return at >= line.size() || line[at] == ' '; }

/// Passes blanks; true when something other than a blank follows them.
bool text_after_blanks(std::string_view line, std::size_t& at) {
  while (at < line.size() && line[at] == ' ') ++at;
  return at < line.size();
}

/// "3.  Title", "  Chapter 3", "Section 3: Title", centred or not.
bool is_chapter_heading(std::string_view line, int chapter) {
  std::size_t at = 0;
  if (!text_after_blanks(line, at)) return false;
  if (is_letter(line[at])) {
    std::size_t word = at;
    while (at < line.size() && is_letter(line[at])) ++at;
    // A blank must follow the word: "Chapter3" is refused.
    if (!is_chapter_word(line.substr(word, at - word)) || at >= line.size() || line[at] != ' ') return false;
    text_after_blanks(line, at);
  }
  if (number_at(line, at) != chapter) return false;
  if (at < line.size() && (line[at] == '.' || line[at] == ':')) ++at;
  // This keeps "3.5 Title" out: after "3." comes a digit, not a blank.
  return blank_or_end(line, at);
}

/// "3.5  Title", "3.5.4 Title", "3.5. Title": the numbers after the chapter's.
bool is_node_heading(std::string_view line, int chapter, LineShape& shape) {
  std::size_t at = 0;
  if (number_at(line, at) != chapter || at >= line.size() || line[at] != '.') return false;
  ++at;
  int section = number_at(line, at);
  if (section == 0) return false;
  int subsection = 0;
  // A dot starts a subsection only when a digit follows; in "3.5. Title" it is plain punctuation,
  // passed below.
  if (at + 1 < line.size() && line[at] == '.' && is_digit(line[at + 1])) {
    ++at;
    subsection = number_at(line, at);
    if (subsection == 0) return false;
  }
  if (at < line.size() && line[at] == '.') ++at;
  // A title must follow and not begin with a digit, so "3.5  10.2", as in a table row, is no
  // heading.
  if (at >= line.size() || line[at] != ' ' || !text_after_blanks(line, at) || is_digit(line[at])) return false;
  // Written only on success, so a failed try leaves the caller's shape untouched.
  shape = LineShape{LineKind::node_heading, section, subsection, 0};
  return true;
}

/// "9   Text", "9/2 Text"; "7.1/3 Text" is an inserted paragraph.
LineShape numbered_line(std::string_view line) {
  std::size_t at = 0;
  int number = number_at(line, at);
  if (number == 0) return {};
  LineKind kind = LineKind::paragraph;
  if (at < line.size() && line[at] == '.') {
    ++at;
    // After a dot the slash is required: "7.1/3 Text" goes on with number 7, while "7.1 Text" is
    // no numbered line.
    if (number_at(line, at) == 0 || at >= line.size() || line[at] != '/') return {};
    kind = LineKind::inserted_paragraph;
  }
  if (at < line.size() && line[at] == '/') {
    ++at;
    std::size_t mark = at;
    while (at < line.size() && is_digit(line[at])) ++at;
    // The digits after the slash must be there, but their value is dropped: "9/2 Text" gives
    // paragraph 9.
    if (at == mark) return {};
  }
  if (at >= line.size() || line[at] != ' ' || !text_after_blanks(line, at)) return {};
  return LineShape{kind, 0, 0, number};
}

}  // namespace

LineShape line_shape(std::string_view line, int chapter, bool at_column_1, bool chapter_heading_wanted) {
  if (!at_column_1) return {};
  std::size_t at = 0;
  if (!text_after_blanks(line, at)) return {LineKind::empty};
  // Tried before the indentation check, since a chapter heading may be centred; `at` now holds the
  // number of leading blanks.
  if (chapter_heading_wanted && is_chapter_heading(line, chapter)) return {LineKind::chapter_heading};
  if (at > 0 || !is_digit(line[0])) return {};
  LineShape shape;
  // Goes first because a node heading also starts with a number.
  if (is_node_heading(line, chapter, shape)) return shape;
  return numbered_line(line);
}

}  // namespace pendrel::indexer
