/*
 * Builds a table from each written reference of a catalogue to its position, and looks references
 * up in it after taking out a revision mark.
 */
#include "catalogue/written_references.h"

namespace pendrel {

WrittenReferences written_references(const Catalogue& catalogue) {
  WrittenReferences references;
  references.positions.reserve(static_cast<std::size_t>(catalogue.size));
  for (int position = 0; position < catalogue.size; ++position) {
    // When two positions have the same written form, emplace keeps the first.
    references.positions.emplace(catalogue.manual_reference(position), position);
  }
  return references;
}

int written_position(const WrittenReferences& references, std::string_view written) {
  std::string key(written);
  std::size_t mark = key.rfind('/');
  // For "3.10(1/3)" the slash is at 6 of 9 characters, so two are erased and "3.10(1)" is looked
  // up. Without a closing parenthesis the text is looked up as it stands.
  if (mark != std::string::npos && key.ends_with(')')) key.erase(mark, key.size() - 1 - mark);
  auto found = references.positions.find(key);
  return found == references.positions.end() ? -1 : found->second;
}

}  // namespace pendrel
