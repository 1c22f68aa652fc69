#include "lookup/passage_lookup.h"

#include <cstddef>
#include <string_view>

#include "catalogue/catalogue.h"
#include "catalogue/documents.h"
#include "lookup/passage_bounds.h"

namespace pendrel {

Passage look_up_passage(const ReferenceAnswerText& answers, const Settings& settings, const ReferenceIndex& index) {
  BuiltKey key = build_reference_key(answers);
  int position = index.catalogue->key_position(std::string_view(key.field).substr(0, key.length));
  Passage passage;
  passage.key_field = key.field;
  passage.chapter_file = chapter_file_name(settings.document_directory, index.catalogue->chapter_of(position));
  passage.start_line = index.start_line[static_cast<std::size_t>(position)];
  ReferenceAnswers given{!answers.section.empty(), !answers.paragraph.empty(), key.subsection_mark};
  PassageBounds bounds = find_passage_bounds(position, given, index);
  passage.open_ended = bounds.open_ended;
  passage.end_line = bounds.end_line;
  return passage;
}

}  // namespace pendrel
