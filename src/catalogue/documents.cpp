/*
 * Looks up a document by its menu answer and builds the file names of chapters.
 */
#include "catalogue/documents.h"

#include "console/ascii_case.h"

namespace pendrel {

const Document* find_document(std::span<const Document> documents, char answer) {
  // The tables hold upper-case letters, so b must become B before the comparison.
  answer = ascii_upper(answer);
  for (const Document& document : documents) {
    if (document.answer == answer) return &document;
  }
  return nullptr;
}

std::string chapter_base_name(int chapter) {
  std::string name = "chap";
  // Two digits each time: 3 gives 03, 14 gives 14.
  name += static_cast<char>('0' + chapter / 10);
  name += static_cast<char>('0' + chapter % 10);
  name += ".doc";
  return name;
}

std::string chapter_file_name(std::string_view document_directory, int chapter) {
  std::string name(document_directory);
  name += chapter_base_name(chapter);
  return name;
}

}  // namespace pendrel
