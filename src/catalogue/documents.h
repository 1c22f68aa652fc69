// The manual's documents: the front matter and the annexes with the file name
// each has in the document directory, the title its saved piece carries and
// the menu answer that opens it; the fourteen chapter files; the credits.
// Every place that names a document takes it from here.
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace pendrel {

/// A title is this many characters, blank-padded.
inline constexpr std::size_t title_size = 17;
inline constexpr int chapter_count = 14;

/// One document of the document directory that a menu opens by one answer.
struct Document {
  std::string_view file;   // base name, joined directly to the document directory
  std::string_view title;  // the subject line of its saved piece
  char answer;             // the main-menu digit or the annex-menu letter (upper case)
  std::string_view name;   // what it is, in a sentence: "table of contents"
};

/// Opened from the main menu.
inline constexpr std::array<Document, 3> front_matter{{
    {"foreward.doc", "Foreword         ", '1', "foreword"},
    {"toc.doc", "Table of Contents", '2', "table of contents"},
    {"postscrpt.doc", "Postscripts      ", '5', "postscripts"},
}};

/// Opened from the annex menu.
inline constexpr std::array<Document, 6> annexes{{
    {"chapa.doc", "Annex A          ", 'A', "annex A"},
    {"chapb.doc", "Annex B          ", 'B', "annex B"},
    {"chapc.doc", "Annex C          ", 'C', "annex C"},
    {"chapd.doc", "Annex D          ", 'D', "annex D"},
    {"chape.doc", "Annex E          ", 'E', "annex E"},
    {"chapf.doc", "Annex F          ", 'F', "annex F"},
}};

/// The credits are named by the configuration, not by the document directory.
inline constexpr std::string_view credits_title = "Credits          ";

/// The document whose answer is `answer` (a letter in either case), or none.
const Document* find_document(std::span<const Document> documents, char answer);

/// The base name of a chapter's file, 1..14: chapNN.doc.
std::string chapter_base_name(int chapter);

/// The chapter file of a chapter 1..14: the whole document directory followed by chapNN.doc.
std::string chapter_file_name(std::string_view document_directory, int chapter);

}  // namespace pendrel
