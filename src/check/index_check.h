// The index check: every line of the index file read as the reader reads it,
// a bad line reported and the reading going on; then every listed key
// against its chapter file, and the end of its passage as the dialog finds it.
#pragma once

#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "catalogue/reference_index.h"
#include "check/configuration_check.h"
#include "check/document_check.h"
#include "check/findings.h"

namespace pendrel::check {

/// The index as the reader would load it, and the line that gave each key its start line.
struct IndexListing {
  ReferenceIndex index;        // of the catalogue checked against
  std::vector<int> listed_on;  // by position; 0: not listed
};

/// Reads the index file that `index_file` names and adds every bad line and
/// every key listed twice. A file that does not open gives an empty listing
/// (the configuration check reports it).
IndexListing check_index(const Catalogue& catalogue, const std::filesystem::path& dir, const CheckedSetting& index_file,
                         Findings& findings);

/// What is wrong with an index line that the reader refuses, quoting what the
/// line holds: `line` is the 60-character buffer, `length` the characters read.
std::string index_line_problem(const Catalogue& catalogue, std::span<const char, index_line_size> line,
                               std::size_t length, std::string_view reader_detail);

/// Every listed key whose start line, or whose passage's end, lies beyond its
/// chapter file, and every passage that would show no lines.
void check_passages(const IndexListing& listing, const ChapterFiles& chapters, const std::string& index_name,
                    Findings& findings);

}  // namespace pendrel::check
