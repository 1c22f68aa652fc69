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

/// "3.10.2(7)" read as a division (a chapter's number or an annex's
/// letter), clause numbers and a paragraph number; false when it is not
/// written so. Read again into the same parts, it keeps their room.
struct ReferenceParts {
  int chapter = 0;  // 0 for an annex
  char annex = 0;   // 0 for a chapter
  std::vector<int> clauses;
  bool has_paragraph = false;
  ParagraphNumber paragraph;

  /// "3", "A".
  std::string label() const;
};
bool split_reference(std::string_view text, ReferenceParts& parts);

/// Reading the file a line at a time, as its lines come, with nothing kept
/// of a reference but what the line holds: the head's lines go into `head`,
/// a reference's into `reference`.
struct EditionLines {
  struct Reference {
    std::string_view written;                      // as the line writes it, its mark and all: 3.1(7.1/3)
    std::size_t mark_at = std::string_view::npos;  // where "/3" begins in `written`
    int mark = 0;
    bool deleted = false;
    std::string_view title;
    ReferenceParts parts;

    /// The reference without its mark: 3.1(7.1).
    std::string text() const;
  };

  EditionFile head;  // without references
  std::size_t line_number = 0;
  bool in_references = false;
  Reference reference;
};

/// Reads the next line (without its line end; a CR before it is passed
/// over): true when it is a reference, now in lines.reference, whose views
/// point into `line`. out_of_range, with the line's number in the detail,
/// for a line that is not so.
bool read_edition_line(EditionLines& lines, std::string_view line);
/// After the last line: out_of_range for a file with no line at all.
void end_edition_lines(const EditionLines& lines);

/// The division begun last while references are added, by its number or letter.
struct AddedDivision {
  int chapter = 0;
  char annex = 0;
};
/// Adds the reference of `parts` after those added before, as
/// add_edition_reference does; the failure's detail does not name the
/// reference, which the caller puts before it (" 3.1:").
void add_edition_parts(CatalogueBuilder& builder, AddedDivision& division, const ReferenceParts& parts);

}  // namespace pendrel
