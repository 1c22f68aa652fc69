// The index that the chapter files give: every heading and numbered paragraph
// found in the files of the catalogue's chapters, taken as a reference of it,
// with its start line counted as the reader counts lines; and what was found
// that the catalogue lacks, or that came twice or out of order.
#pragma once

#include <cstddef>
#include <filesystem>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/catalogue.h"
#include "catalogue/documents.h"
#include "console/failure.h"
#include "console/input_file.h"
#include "indexer/index_lines.h"

namespace pendrel::indexer {

/// How many of the texts that the catalogue lacks are named.
inline constexpr std::size_t extras_named = 5;
/// How many headings that came twice or out of order are named.
inline constexpr std::size_t heading_problems_named = 20;

/// Something found on a line of a chapter file, named as the manual writes it.
struct TextPlace {
  int chapter = 0;
  long long line = 0;
  std::string reference;  // "3.5.4(16)", "3.12"
};

/// A heading that came again (the first is taken) or after a later one.
struct HeadingProblem {
  int chapter = 0;
  long long line = 0;
  int position = 0;
  long long first_line = 0;  // came again: the line of the one taken; 0: out of order
  int after = 0;             // out of order: the position of the heading before it
};

struct UnreadableFile {
  std::string name;
  FailureKind kind = FailureKind::file_refused;
};

struct IndexFindings {
  const Catalogue* catalogue = nullptr;          // whose references were looked for
  std::vector<int> start_line;                   // by position; 0: not found
  std::map<int, std::string> chapter_files;      // by chapter, as the data set names them
  long long extras = 0;                          // numbered paragraphs and headings the catalogue lacks
  std::vector<TextPlace> first_extras;           // the first extras_named of them
  long long heading_problem_count = 0;           // headings that came twice or out of order
  std::vector<HeadingProblem> heading_problems;  // the first heading_problems_named of them
  std::vector<TextPlace> beyond_limit;           // found past the last line an index can give
  std::vector<UnreadableFile> unreadable;

  int found() const;
};

/// Reads one open chapter file from its first line and adds what it holds.
/// The lines are taken from the file's read buffer where it holds them whole.
void scan_chapter(InputFile& file, int chapter, IndexFindings& findings);

/// scan_chapter with every line read through the line reader, one by one:
/// the plain form that the scan must agree with.
void scan_chapter_line_by_line(InputFile& file, int chapter, IndexFindings& findings);

/// Reads the file of every chapter of the catalogue in the document
/// directory, names taken inside `dir`; a file that cannot be read is noted
/// and the others are read.
IndexFindings index_chapter_files(const Catalogue& catalogue, const std::filesystem::path& dir,
                                  std::string_view document_directory);


}  // namespace pendrel::indexer
