// The reference catalogue as a value: the ordered table of every reference of
// one edition of the manual (its chapters and annexes, their clauses at any
// depth and each clause's numbered paragraphs) and the conversions between a
// key's text (C3S5V4P9) and its catalogue position. A Catalogue only views
// tables held elsewhere: the first edition's are built at compile time
// (catalogue/first_edition.h), another edition's at run time
// (catalogue/catalogue_builder.h). It owns nothing and is cheap to pass.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "console/failure.h"

namespace pendrel {

/// A paragraph's number: 7, or 7.1 for the first paragraph inserted after 7.
struct ParagraphNumber {
  int number = 0;
  int inserted = 0;  // 0: not an inserted paragraph
};

/// A chapter (by its number) or an annex (by its letter). Its references are
/// the positions first_position .. first_position + size - 1, its nodes
/// first_node .. first_node + node_count - 1; an annex that the catalogue
/// lists no reference of has size 0.
struct CatalogueDivision {
  int chapter = 0;  // 1.. for a chapter, 0 for an annex
  char annex = 0;   // 'A'.. for an annex, 0 for a chapter
  int first_position = 0;
  int size = 0;
  int first_node = 0;
  int node_count = 0;
};

/// One node: a division's own heading (depth 0), or a clause at depth 1
/// (3.5, A.18), 2 (3.5.4, A.18.2) or deeper, with its own paragraphs.
/// `position` is the node's own position; its paragraphs follow it at
/// position + 1 .. position + paragraphs.
struct CatalogueNode {
  int division = 0;  // index in Catalogue::divisions
  int depth = 0;     // how many clause numbers follow the division's
  int numbers = 0;   // where they begin in Catalogue::clause_numbers
  int paragraphs = 0;
  int position = 0;
  int paragraph_numbers = -1;  // where its paragraphs' numbers begin in Catalogue::paragraph_numbers; -1: 1..n
};

/// The numbers of one key as three levels; 0 where the key has no such part.
/// The chapter is 0 within an annex, the paragraph is the number before an
/// insertion's point; a clause deeper than a subsection is read by its node.
struct KeyNumbers {
  int chapter = 0;
  int section = 0;
  int subsection = 0;
  int paragraph = 0;
};

/// Every question the program asks of the references of one edition.
/// Divisions are held chapters first, then annexes; nodes in catalogue order.
struct Catalogue {
  std::span<const CatalogueDivision> divisions;
  std::span<const CatalogueNode> nodes;
  std::span<const int> clause_numbers;
  std::span<const ParagraphNumber> paragraph_numbers;
  int size = 0;  // the number of references: positions 0 .. size - 1
  std::span<const std::uint8_t> marks = {};  // a later edition's revision marks by position (0: none); empty: none kept
  // Imported from a later edition's release: its keys hold annex letters and
  // inserted paragraphs (CAS18V2P7.1), and its text has no page footers.
  bool later_edition = false;

  /// The chapters, 1 to the last, in order, then the annexes.
  std::span<const CatalogueDivision> chapters() const;
  std::span<const CatalogueDivision> annexes() const;

  /// The chapter numbered `chapter`, or none.
  const CatalogueDivision* find_chapter(int chapter) const;
  /// The annex lettered `annex` (either case), or none.
  const CatalogueDivision* find_annex(char annex) const;

  /// The node a position belongs to: its own, or the one whose paragraph it is.
  const CatalogueNode& node_at(int position) const;
  /// The clause numbers of a node below its division's: {5, 4} for 3.5.4.
  std::span<const int> clauses(const CatalogueNode& node) const;
  /// The number of the paragraph at a position; {0, 0} at a node's own position.
  ParagraphNumber paragraph_number(int position) const;
  /// The numbers of the key at a position, as three levels.
  KeyNumbers numbers(int position) const;
  /// The chapter of a position's reference; 0 within an annex.
  int chapter_of(int position) const { return divisions[static_cast<std::size_t>(node_at(position).division)].chapter; }

  /// The position of a key with no blanks around it, its letters in either
  /// case, or -1 when it names none. Builds nothing; key_position is the checked form.
  int find_key_position(std::string_view key) const;
  /// The position of the key that `text` names: blanks around it are ignored and
  /// lower-case letters read as upper case. out_of_range when it names none.
  int key_position(std::string_view text, SourcePlace where = SourcePlace::current()) const;

  /// The key at a position in upper case, without padding: C3S5V4P9; an
  /// annex's clause as CAS18V2, an inserted paragraph as P7.1.
  std::string key_text(int position) const;
  /// Writes the key at a position into a field from its first character and
  /// fills the rest with blanks; the field must hold the key.
  void key_text(int position, std::span<char> field) const;

  /// The reference as the manual writes it: 3.5.4(9), 3, A.18.2(7.1).
  std::string manual_reference(int position) const;
};

}  // namespace pendrel
