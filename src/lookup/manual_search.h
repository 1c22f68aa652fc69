// Searching one file of the manual for terms: the file is read line by line
// as the reader reads it, cut into passages, and every passage that holds all
// the terms gives one hit. In a chapter file a passage runs from the start
// line of a key that the index lists to the next such start line, so a hit
// belongs to the innermost reference: the key with the greatest start line at
// or before it, the later key in catalogue order when two start on the same
// line. An annex has no references: its passages are its runs of non-empty lines.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "catalogue/reference_index.h"
#include "console/input_file.h"
#include "lookup/word_search.h"

namespace pendrel {

/// A file's text as it is searched.
struct SearchedText {
  std::string text;                     // the lines, each ended by LF; the pieces of a long line joined
  std::string lowered;                  // the same in lower case
  std::vector<std::size_t> line_start;  // where each line begins in `text`
  std::vector<long long> first_piece;   // the line number of its first piece, counted as the display counts
  std::vector<long long> file_line;     // its number among the file's lines, from 1
};

/// Reads an open file from its first line to its end; page footers are left
/// out when `skip_footers`, though they still count as lines.
SearchedText read_searched_text(InputFile& file, bool skip_footers);

struct SearchHit {
  std::string where;   // 3.5.4(9); Annex B line 12; Chapter 3 line 2 before the first listed key
  std::string line;    // the first matching line of the passage, without its leading blanks
  long long more = 0;  // the further matches in the passage
};

/// The hits in chapter `chapter`'s text, in the order of the file's lines.
std::vector<SearchHit> search_chapter_text(const SearchedText& text, int chapter, const ReferenceIndex& index,
                                           const std::vector<SearchTerm>& terms);

/// The hits in the text of annex `annex` (A to F), in the order of its lines.
std::vector<SearchHit> search_annex_text(const SearchedText& text, char annex, const std::vector<SearchTerm>& terms);

}  // namespace pendrel
