// Building a catalogue at run time: another edition's chapters, annexes,
// clauses and paragraphs, added in the manual's order, become a
// BuiltCatalogue, which owns the tables that its Catalogue views.
#pragma once

#include <initializer_list>
#include <span>
#include <vector>

#include "catalogue/catalogue.h"

namespace pendrel {

/// A catalogue and the tables it views. Moved, the view stays valid; it is
/// never copied, since a copy's view would point into the original.
struct BuiltCatalogue {
  std::vector<CatalogueDivision> divisions;
  std::vector<CatalogueNode> nodes;
  std::vector<int> clause_numbers;
  std::vector<ParagraphNumber> paragraph_numbers;
  Catalogue catalogue;

  BuiltCatalogue() = default;
  BuiltCatalogue(BuiltCatalogue&&) = default;
  BuiltCatalogue& operator=(BuiltCatalogue&&) = default;
  BuiltCatalogue(const BuiltCatalogue&) = delete;
  BuiltCatalogue& operator=(const BuiltCatalogue&) = delete;
};

/// Adds references in catalogue order: a division (its own node first), then
/// its clauses, each followed by its paragraphs. Each call raises
/// out_of_range for what the order does not allow: a chapter after an annex,
/// numbers that do not rise, a clause or paragraph before any division.
struct CatalogueBuilder {
  /// Begins chapter `number` (above the chapter before it).
  void chapter(int number);
  /// Begins annex `letter` ('A' to 'Z', after the letter before it).
  void annex(char letter);
  /// Begins a clause of the division begun last, by its numbers below the
  /// division's: {5} for 3.5, {18, 2} for A.18.2; after every clause before it.
  void clause(std::span<const int> numbers);
  void clause(std::initializer_list<int> numbers) { clause(std::span<const int>(numbers.begin(), numbers.size())); }
  /// Adds a paragraph to the division or clause begun last: 7, or {7, 1}
  /// for one inserted after 7; above the paragraph before it.
  void paragraph(ParagraphNumber number);
  /// Adds paragraphs 1 to `count` to the node begun last, which has none yet.
  void paragraphs(int count);

  /// Makes room for up to `references` references at once, as many as a
  /// file of their lines can hold: a table that grows by doubling touches
  /// its old room and its new one, and room never written takes no memory.
  void reserve(std::size_t references);

  /// The catalogue of everything added; the builder is empty after it.
  BuiltCatalogue build();

  BuiltCatalogue tables;
  bool numbered = false;  // some paragraph so far is not numbered 1..n within its node
};

}  // namespace pendrel
