/*
 * Derives document file names from chapter numbers and annex letters, and builds the annex table
 * that find_document searches by menu answer.
 */
#include "catalogue/documents.h"

#include "console/ascii_case.h"
#include "console/concat.h"

namespace pendrel {
namespace {

std::string annex_base_name(char annex) { return concat("chap", std::string(1, ascii_lower(annex)), ".doc"); }

}  // namespace

std::vector<Document> annex_documents(const Catalogue& catalogue) {
  std::vector<Document> documents;
  for (const CatalogueDivision& annex : catalogue.annexes()) {
    std::string letter(1, annex.annex);
    std::string title = concat("Annex ", letter);
    // "Annex A" has 7 characters, so ten blanks bring it to the 17 of title_size.
    title.resize(title_size, ' ');
    documents.push_back({annex_base_name(annex.annex), std::move(title), annex.annex, concat("annex ", letter)});
  }
  return documents;
}

const Document* find_document(std::span<const Document> documents, char answer) {
  // Only the answer is raised, so a table entry with a lower-case letter would never match.
  answer = ascii_upper(answer);
  for (const Document& document : documents) {
    // The pointer leads into the caller's table and lasts no longer than its elements.
    if (document.answer == answer) return &document;
  }
  return nullptr;
}

std::string chapter_base_name(int chapter) {
  // Pads below ten only: 3 gives chap03.doc, 100 gives chap100.doc.
  return concat("chap", chapter < 10 ? "0" : "", std::to_string(chapter), ".doc");
}

std::string chapter_file_name(std::string_view document_directory, int chapter) {
  return concat(document_directory, chapter_base_name(chapter));
}

std::string division_file_name(std::string_view document_directory, const CatalogueDivision& division) {
  // A chapter of zero selects the annex letter.
  if (division.chapter) return chapter_file_name(document_directory, division.chapter);
  return concat(document_directory, annex_base_name(division.annex));
}

}  // namespace pendrel
