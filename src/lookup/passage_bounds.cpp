#include "lookup/passage_bounds.h"

#include <algorithm>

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
  const Catalogue& catalogue = *index.catalogue;
  const CatalogueNode& own = catalogue.node_at(position);
  const CatalogueDivision& division = catalogue.divisions[static_cast<std::size_t>(own.division)];
  int division_end = division.first_position + division.size;
  if (answers.paragraph_given) {
    if (position + 1 == division_end) return open_ended;
    return bounded_at(index, position + 1);
  }
  // A subsection runs to the next node; a section to the next node at its
  // depth or above: the next section, whatever the clause typed. A later
  // edition's clause, at any depth, runs to the next at its depth or above.
  auto first = std::upper_bound(catalogue.nodes.begin(), catalogue.nodes.end(), position,
                                [](int p, const CatalogueNode& node) { return p < node.position; });
  for (auto node = first; node != catalogue.nodes.end() && node->division == own.division; ++node) {
    bool ends = catalogue.later_edition ? node->depth <= own.depth : answers.subsection_mark || node->depth <= 1;
    if (ends) return bounded_at(index, node->position);
  }
  return open_ended;
}

}  // namespace pendrel
