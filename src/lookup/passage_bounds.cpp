/*
 * Finds the first later key that ends a passage under the rule for the answers given; that key's
 * start line, even 0, becomes the end line, and with no such key the passage is open-ended.
 */
#include "lookup/passage_bounds.h"

#include "catalogue/catalogue.h"

namespace pendrel {
namespace {

PassageBounds bounded_at(const ReferenceIndex& index, int position) {
  return {index.start_line[static_cast<std::size_t>(position)], false};
}

constexpr PassageBounds open_ended{0, true};

}  // namespace

PassageBounds find_passage_bounds(int position, ReferenceAnswers answers, const ReferenceIndex& index) {
  if (!answers.paragraph_given && !answers.section_given) return open_ended;  // chapter rule
  KeyNumbers own = key_numbers(position);
  int chapter = own.chapter;
  if (answers.paragraph_given) {
    if (position == last_position || key_numbers(position + 1).chapter > chapter) return open_ended;
    return bounded_at(index, position + 1);
  }
  int section = answers.subsection_mark ? 0 : own.section;
  for (int k = position + 1; k <= last_position; ++k) {
    KeyNumbers next = key_numbers(k);
    if (next.chapter > chapter) return open_ended;
    // For section 5, the keys of 5.1 to 5.10 still carry section 5 and are passed over; section 6
    // ends it.
    bool ends_here = answers.subsection_mark ? next.paragraph == 0 : next.section > section;
    if (ends_here) return bounded_at(index, k);
  }
  return open_ended;
}

}  // namespace pendrel
