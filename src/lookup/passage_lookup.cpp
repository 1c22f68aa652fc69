/*
 * Turns a reference, typed or given as a catalogue position, into the passage to show. Typed
 * answers only build the key and find its position; file, start line and bounds then follow from
 * the position, so both ways in agree.
 */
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
  // The answers that name the key say what it is: a section given, a
  // paragraph given, a "." in the section; the position says the same.
  Passage passage = passage_at(position, settings, index);
  // Puts the key as built from the answers over the catalogue's spelling: C3S5v4 stays so, not
  // C3S5V4.
  passage.key_field = key.field;
  return passage;
}

Passage passage_at(int position, const Settings& settings, const ReferenceIndex& index) {
  const Catalogue& catalogue = *index.catalogue;
  const CatalogueNode& node = catalogue.node_at(position);
  Passage passage;
  passage.key_field = catalogue.key_text(position);
  if (passage.key_field.size() < key_field_size) passage.key_field.resize(key_field_size, ' ');
  passage.chapter_file =
      division_file_name(settings.document_directory, catalogue.divisions[static_cast<std::size_t>(node.division)]);
  passage.start_line = index.start_line[static_cast<std::size_t>(position)];
  passage.page_footers = !catalogue.later_edition;
  // A position other than its node's own is a paragraph of that node. C3S5 gives true, false,
  // false; C3S5V4P9 gives true, true, true.
  ReferenceAnswers given{node.depth > 0, position != node.position, node.depth > 1};
  PassageBounds bounds = find_passage_bounds(position, given, index);
  passage.open_ended = bounds.open_ended;
  passage.end_line = bounds.end_line;
  return passage;
}

}  // namespace pendrel
