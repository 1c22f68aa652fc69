// The edition file: what marks a manual folder as holding a later edition of
// the manual, and that edition's own catalogue. A folder holds an edition when
// the file edition.cat stands beside its REVuruv. The file is text, one item a
// line, LF or CR LF:
//
//   pendrel edition 1                       the format and its version
//   title TEXT                              the edition's title
//   release PATH                            the release it was imported from
//   stamp TEXT                              what the release was when imported
//   chapter 3 chap03.doc TITLE              a chapter: number, file, title
//   annex A chapa.doc TITLE                 an annex: letter, file, title
//   3.10.2<TAB>TITLE                        a heading, as the manual writes it
//   3.10.2(7)  3.1(7.1/3)  3.1(6/4) deleted  a paragraph, its mark, deleted
//
// Divisions come before their references; references come in the manual's
// order, each after its division's own heading. This unit owns the format:
// writing it, reading it, and the catalogue it gives.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/catalogue.h"
#include "catalogue/catalogue_builder.h"

namespace pendrel {

/// The file that marks a folder as an edition, beside its REVuruv.
inline constexpr std::string_view edition_file_name = "edition.cat";
/// The first line of an edition file.
inline constexpr std::string_view edition_file_magic = "pendrel edition 1";

struct EditionDivision {
  std::string label;  // "3", "A"
  std::string file;   // "chap03.doc": the base name in the document directory
  std::string title;
};

struct EditionReference {
  std::string text;   // "3.10.2", "3.1(7.1)": without the mark
  int mark = 0;       // the revision mark; 0 for none
  bool deleted = false;
  std::string title;  // a heading's title
};

struct EditionFile {
  std::string title;
  std::string release;
  std::string stamp;
  std::vector<EditionDivision> divisions;
  std::vector<EditionReference> references;
};

/// The file's text.
std::string edition_file_text(const EditionFile& edition);
/// The lines before the references: the format, title, release, stamp and divisions.
std::string edition_head_text(const EditionFile& edition);
/// One reference's line, with its line end.
std::string edition_reference_line(const EditionReference& reference);

/// Reads the file's text; out_of_range, with the line's number in the
/// detail, for a line that is not so.
EditionFile parse_edition_file(std::string_view text);
/// Reads the file's text as parse_edition_file does, handing each reference
/// to `each` in turn instead of keeping it; a failure it raises is given the
/// line's number.
EditionFile read_edition_file(std::string_view text, const std::function<void(const EditionReference&)>& each);

/// The edition's catalogue: its references in the file's order. out_of_range,
/// naming the reference, for one the catalogue cannot hold in that order.
BuiltCatalogue edition_catalogue(const EditionFile& edition);

/// Adds one reference after those added before, as edition_catalogue does;
/// `division` holds the label of the division begun last, between calls.
void add_edition_reference(CatalogueBuilder& builder, std::string& division, const EditionReference& reference);

/// "3.10.2(7)" read as a division label, clause numbers and a paragraph
/// number; false when it is not written so.
struct ReferenceParts {
  std::string label;
  std::vector<int> clauses;
  bool has_paragraph = false;
  ParagraphNumber paragraph;
};
bool split_reference(std::string_view text, ReferenceParts& parts);

}  // namespace pendrel
