// The manual's documents: the front matter with the file name each has in
// the document directory, the title its saved piece carries and the menu
// answer that opens it; the files of a catalogue's chapters and annexes,
// named from the catalogue in the same directory; the credits. Every place
// that names a document takes it from here.
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/catalogue.h"

namespace pendrel {

/// A title is this many characters, blank-padded.
inline constexpr std::size_t title_size = 17;

/// One document of the document directory that a menu opens by one answer.
struct Document {
  std::string file;   // base name, joined directly to the document directory
  std::string title;  // the subject line of its saved piece
  char answer;        // the main-menu digit or the annex-menu letter (upper case)
  std::string name;   // what it is, in a sentence: "table of contents"
};

/// Opened from the main menu.
inline const std::array<Document, 3> front_matter{{
    {"foreward.doc", "Foreword         ", '1', "foreword"},
    {"toc.doc", "Table of Contents", '2', "table of contents"},
    {"postscrpt.doc", "Postscripts      ", '5', "postscripts"},
}};

/// The annexes of a catalogue, opened from the annex menu by their letters:
/// chapa.doc, "Annex A", 'A', "annex A".
std::vector<Document> annex_documents(const Catalogue& catalogue);

/// The credits are named by the configuration, not by the document directory.
inline constexpr std::string_view credits_title = "Credits          ";

/// The document whose answer is `answer` (a letter in either case), or none.
const Document* find_document(std::span<const Document> documents, char answer);

/// The base name of a chapter's file: chapNN.doc, the number in two digits at least.
std::string chapter_base_name(int chapter);

/// The chapter file of a chapter: the whole document directory followed by chapNN.doc.
std::string chapter_file_name(std::string_view document_directory, int chapter);

/// The file of a chapter or an annex: the document directory followed by
/// chapNN.doc, or chapx.doc for annex X.
std::string division_file_name(std::string_view document_directory, const CatalogueDivision& division);

}  // namespace pendrel
