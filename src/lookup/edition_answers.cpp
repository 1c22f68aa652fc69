/*
 * Converts between a reference written whole and its chapter, section and paragraph answers, and
 * sizes the answer fields by splitting each entry of a later edition's catalogue the same way.
 */
#include "lookup/edition_answers.h"

#include <algorithm>

#include "lookup/edition_reference.h"

namespace pendrel {

// The first dot before the parenthesis ends the chapter, so 3.5.4(9) gives 3, 5.4 and 9; without a
// closing parenthesis the paragraph runs to the end.
ReferenceAnswerText split_manual_reference(std::string_view text) {
  ReferenceAnswerText answers;
  std::size_t open = text.find('(');
  std::string_view head = text.substr(0, open);
  std::size_t dot = head.find('.');
  answers.chapter = head.substr(0, dot);
  if (dot != std::string_view::npos) answers.section = head.substr(dot + 1);
  if (open != std::string_view::npos) {
    std::string_view paragraph = text.substr(open + 1);
    if (paragraph.ends_with(')')) paragraph.remove_suffix(1);
    answers.paragraph = paragraph;
  }
  return answers;
}

AnswerFields answer_fields(const Catalogue& catalogue) {
  AnswerFields fields;
  if (!catalogue.later_edition) return fields;
  for (int position = 0; position < catalogue.size; ++position) {
    std::string whole = marked_reference(catalogue, position);
    ReferenceAnswerText answers = split_manual_reference(whole);
    // One more than the longest part, so no catalogue answer fills its field; the default widths
    // stay as lower bounds.
    fields.chapter = std::max(fields.chapter, answers.chapter.size() + 1);
    fields.section = std::max(fields.section, answers.section.size() + 1);
    fields.paragraph = std::max(fields.paragraph, answers.paragraph.size() + 1);
    fields.typed_line = std::max(fields.typed_line, whole.size() + 1);
  }
  fields.typed_line = std::max(fields.typed_line, fields.chapter + fields.section);
  return fields;
}

std::string edition_reference_text(const ReferenceAnswerText& answers) {
  std::string text = answers.chapter;
  if (!answers.section.empty()) text += "." + answers.section;
  if (!answers.paragraph.empty()) text += "(" + answers.paragraph + ")";
  // Only outer blanks go; blanks alone must return here, since substr from npos would throw.
  std::size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace pendrel
