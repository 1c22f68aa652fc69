// One chapter or annex file of a release read as the manual's structure: the
// chapter or annex heading, every clause and subclause heading at any depth,
// every numbered paragraph (inserted ones such as 7.1/3 and those the text
// marks deleted), each with the line it stands on and its start line, counted
// as the reader counts lines; and every line that looks like a heading or a
// paragraph number but fits nowhere. An unnumbered note ("Paragraphs 2 and 3
// were deleted.") is text of the passage before it.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "console/input_file.h"
#include "indexer/release_layout.h"

namespace pendrel::indexer {

/// A heading or a numbered paragraph of the text.
struct ReleaseItem {
  std::string node;       // "3", "3.10.2", "A.18.2", "L": the heading, or the one the paragraph is under
  std::string paragraph;  // "7.1"; empty for a heading
  int mark = 0;           // the revision mark: 3 for 7.1/3; 0 for none
  bool deleted = false;   // "This paragraph was deleted."
  long long line = 0;     // the line of its heading or number
  long long start = 0;    // the empty line just before that line, else that line
  std::string title;      // a heading's title; empty for a paragraph
};

/// A line that looks like a heading or a paragraph number and fits nowhere.
struct ReleaseProblem {
  long long line = 0;
  std::string what;
};

struct ReleaseText {
  std::vector<ReleaseItem> items;  // in the order of the text, the part's own heading first
  std::vector<ReleaseProblem> problems;
  long long lines = 0;  // the lines of the file, as the reader counts them
};

/// The reference as the manual writes it: "3.10.2", "3.1(7.1)", "L(2)".
std::string item_reference(const ReleaseItem& item);

/// Takes each item as soon as nothing more of it can be read.
using ReleaseItemTaken = std::function<void(ReleaseItem&& item)>;

/// Reads one part's open file from its first line. Failures of the file are
/// raised. With `taken`, each item goes to it in the order of the text and
/// `items` stays empty, so memory does not grow with the part.
ReleaseText read_release_text(InputFile& file, const ReleasePart& part, const ReleaseItemTaken& taken = {});

/// Reads the part's text from a list of lines, for the tests and fuzzers.
ReleaseText read_release_lines(const std::vector<std::string_view>& lines, const ReleasePart& part);

}  // namespace pendrel::indexer
