/*
 * Checks references as they arrive in the manual's order and appends them to flat tables. Each
 * division, clause and paragraph takes the next free position, so only the last division and node
 * are still open, and the order of the calls alone decides what a clause or paragraph belongs to.
 * An addition out of order is refused with out_of_range. build moves the tables into the result
 * and only then points the catalogue's spans at them, so the spans stay valid when the result
 * itself is moved.
 */
#include "catalogue/catalogue_builder.h"

#include <algorithm>
#include <string>

#include "console/concat.h"
#include "console/failure.h"

namespace pendrel {
namespace {

[[noreturn]] void refuse(std::string_view what, SourcePlace where = SourcePlace::current()) {
  fail(FailureKind::out_of_range, concat("Catalogue: ", what), where);
}

// A node takes one position for itself and one for each paragraph: with chapter 1 at 0 holding 2
// paragraphs, the next reference sits at 3.
int next_position(const BuiltCatalogue& t) {
  if (t.nodes.empty()) return 0;
  return t.nodes.back().position + 1 + t.nodes.back().paragraphs;
}

void begin_division(BuiltCatalogue& t, CatalogueDivision division) {
  division.first_position = next_position(t);
  division.first_node = static_cast<int>(t.nodes.size());
  division.node_count = 1;
  t.divisions.push_back(division);
  CatalogueNode node;
  node.division = static_cast<int>(t.divisions.size() - 1);
  node.numbers = static_cast<int>(t.clause_numbers.size());
  node.position = division.first_position;
  t.nodes.push_back(node);
  t.divisions.back().size = 1;
}

std::span<const int> own_clauses(const BuiltCatalogue& t, const CatalogueNode& node) {
  return std::span<const int>(t.clause_numbers)
      .subspan(static_cast<std::size_t>(node.numbers), static_cast<std::size_t>(node.depth));
}

bool before(ParagraphNumber a, ParagraphNumber b) {
  return a.number < b.number || (a.number == b.number && a.inserted < b.inserted);
}

}  // namespace

void CatalogueBuilder::chapter(int number) {
  // An annex holds chapter 0, so the rising check below would let any chapter through after it.
  if (!tables.divisions.empty() && tables.divisions.back().annex) refuse("a chapter after an annex");
  if (number < 1 || (!tables.divisions.empty() && number <= tables.divisions.back().chapter)) {
    refuse(concat("chapter ", std::to_string(number), " out of order"));
  }
  begin_division(tables, {number, 0, 0, 0, 0, 0});
}

void CatalogueBuilder::annex(char letter) {
  if (letter < 'A' || letter > 'Z' || (!tables.divisions.empty() && letter <= tables.divisions.back().annex)) {
    refuse(concat("annex ", std::string(1, letter), " out of order"));
  }
  begin_division(tables, {0, letter, 0, 0, 0, 0});
}

void CatalogueBuilder::clause(std::span<const int> numbers) {
  if (tables.divisions.empty()) refuse("a clause before any chapter or annex");
  if (numbers.empty() || std::any_of(numbers.begin(), numbers.end(), [](int n) { return n < 1; })) {
    refuse("a clause needs numbers from 1");
  }
  const CatalogueNode& last = tables.nodes.back();
  std::span<const int> previous = own_clauses(tables, last);
  // The comparison is strict and a prefix sorts first: {1} may follow the division's heading,
  // which has no numbers, and {1, 1} may follow {1}, but a second {1} is refused. Gaps such as {1}
  // to {18} pass.
  if (!std::lexicographical_compare(previous.begin(), previous.end(), numbers.begin(), numbers.end())) {
    refuse("clauses out of order");
  }
  CatalogueNode node;
  node.division = last.division;
  node.depth = static_cast<int>(numbers.size());
  node.numbers = static_cast<int>(tables.clause_numbers.size());
  node.position = next_position(tables);
  // This append and the next may reallocate their tables, so previous and last must not be used
  // past here.
  tables.clause_numbers.insert(tables.clause_numbers.end(), numbers.begin(), numbers.end());
  tables.nodes.push_back(node);
  tables.divisions.back().size += 1;
  tables.divisions.back().node_count += 1;
}

void CatalogueBuilder::paragraph(ParagraphNumber number) {
  if (tables.nodes.empty()) refuse("a paragraph before any chapter or annex");
  CatalogueNode& node = tables.nodes.back();
  // 0.1 is a paragraph inserted before the first.
  bool before_first = number.number == 0 && number.inserted > 0;
  if ((number.number < 1 && !before_first) || number.inserted < 0) refuse("a paragraph needs a number from 1");
  // A node's paragraphs are held as numbers only once one of them is not
  // 1..n; the others stay a count.
  if (node.paragraph_numbers < 0 && (number.inserted != 0 || number.number != node.paragraphs + 1)) {
    numbered = true;
    node.paragraph_numbers = static_cast<int>(tables.paragraph_numbers.size());
    for (int p = 1; p <= node.paragraphs; ++p) tables.paragraph_numbers.push_back({p, 0});
  }
  if (node.paragraph_numbers >= 0) {
    // Only the last node grows, so its numbers end the shared table. The count is tested first
    // because, with no paragraph yet, back() would be another node's number or nothing at all.
    if (node.paragraphs > 0 && !before(tables.paragraph_numbers.back(), number)) refuse("paragraphs out of order");
    tables.paragraph_numbers.push_back(number);
  }
  node.paragraphs += 1;
  tables.divisions.back().size += 1;
}

void CatalogueBuilder::paragraphs(int count) {
  if (!tables.nodes.empty() && tables.nodes.back().paragraphs != 0) refuse("paragraphs added twice");
  for (int p = 1; p <= count; ++p) paragraph({p, 0});
}

void CatalogueBuilder::reserve(std::size_t references) { tables.paragraph_numbers.reserve(references); }

BuiltCatalogue CatalogueBuilder::build() {
  BuiltCatalogue built = std::move(tables);
  tables = {};
  numbered = false;
  built.catalogue = {
      built.divisions, built.nodes, built.clause_numbers, built.paragraph_numbers, next_position(built), {}, false};
  return built;
}

}  // namespace pendrel
