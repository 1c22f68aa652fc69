/*
 * Converts the three dialog answers into a lookup key and into the line that reports them as
 * invalid, and spells a key field out in words. build_reference_key takes the text of
 * reference_key_text and lays it character by character into a fixed, blank-filled field, failing
 * when it does not fit. Nothing here checks that the answers name a real place; that is left to
 * the lookup of the key.
 */
#include "lookup/reference_key.h"

#include "console/failure.h"
#include "screen/screen.h"

namespace pendrel {
namespace {

// Writes characters into the key field from position `at` (0-based) on.
void put(BuiltKey& key, std::size_t& at, char c) {
  // Fails on the twelfth character, when the field is already full: answers 14, 10.10 and 52 make
  // C14S10v10P52, which is one too many.
  if (at >= key_field_size) {
    fail(FailureKind::out_of_range, "Key \"" + key.field + "...\" needs more than 11 characters");
  }
  key.field[at++] = c;
}

// Columns count from 1. Text that fits overwrites blanks and keeps the length; text running past
// the end makes the line longer, which the caller must trim.
void place(std::string& line, std::size_t column, std::string_view text) {
  line.replace(column - 1, text.size(), text);
}

}  // namespace

std::string reference_key_text(const ReferenceAnswerText& answers) {
  std::string key = "C" + answers.chapter;
  if (!answers.section.empty()) {
    key += 'S';
    for (char c : answers.section) key += c == '.' ? 'v' : c;
  }
  if (!answers.paragraph.empty()) key += "P" + answers.paragraph;
  return key;
}

BuiltKey build_reference_key(const ReferenceAnswerText& answers) {
  BuiltKey key;
  key.field.assign(key_field_size, ' ');
  std::size_t at = 0;
  for (char c : reference_key_text(answers)) put(key, at, c);
  // Read from the answer because the key cannot tell: "5.4" and "5v4" both become S5v4, but the
  // mark is set for the first alone.
  key.subsection_mark = answers.section.find('.') != std::string::npos;
  // Counts blanks that were typed but not the filling: chapter "3 " gives length 3.
  key.length = at;
  return key;
}

std::string invalid_reference_line(const ReferenceAnswerText& answers, bool later_edition) {
  const std::size_t width = static_cast<std::size_t>(text_width(specified_screen));
  std::string line(width, ' ');
  bool annex = later_edition && !answers.chapter.empty() &&
               ((answers.chapter[0] >= 'A' && answers.chapter[0] <= 'Z') ||
                (answers.chapter[0] >= 'a' && answers.chapter[0] <= 'z'));
  std::string_view division = annex ? "Annex" : "Chapter";
  std::string_view clause = later_edition ? "Clause" : "Section";
  place(line, 1, division);
  place(line, division.size() + 2, answers.chapter);
  // `p` is the column of the next piece, one blank after the last. For 3, 5.4 and 99, Section
  // starts at 11, Paragraph at 23 and the closing words at 36. An empty chapter still takes its
  // blank, so two stand after "Chapter".
  std::size_t p = division.size() + answers.chapter.size() + 3;
  if (!answers.section.empty()) {
    place(line, p, clause);
    place(line, p + clause.size() + 1, answers.section);
    p += clause.size() + 1 + answers.section.size() + 1;
  }
  if (!answers.paragraph.empty()) {
    place(line, p, "Paragraph");
    place(line, p + 10, answers.paragraph);
    p += 10 + answers.paragraph.size() + 1;
  }
  place(line, p, "is not a valid reference.");
  if (line.size() > width) line.resize(width);  // answers as long as a later edition's
  return line;
}

// Section and Paragraph bring their own leading blank, since a key has none between its parts.
// Blanks are dropped wherever they stand, and characters other than the key letters are copied
// without any check of order.
std::string spell_reference(std::string_view key_field) {
  std::string spelled;
  for (char c : key_field) {
    switch (c) {
      case ' ': break;
      case 'C':
      case 'c': spelled += "Chapter "; break;
      case 'S':
      case 's': spelled += " Section "; break;
      case 'V':
      case 'v': spelled += "."; break;
      case 'P':
      case 'p': spelled += " Paragraph "; break;
      default: spelled += c;
    }
  }
  return spelled;
}

}  // namespace pendrel
