// The words a viewer searches for, and whether one line holds them: letters
// A to Z in either case alike, whole words only (the word rule of
// search_term.h), the words as a phrase, one after another with only blanks
// between them, within the one line. A line is looked at with the scanner of
// term_scan.h, as --search looks at a window of a file.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "viewer/term_scan.h"

namespace pendrel {

/// The words of one search, in lower case, and the phrase as it is named to the user.
struct SearchWords {
  std::vector<std::string> words;
  std::string phrase;  // the words joined by one blank each, as typed
  TermScan scan;       // the words as one term, prepared for scanning
};

/// The blank-separated words of `typed`; nullopt when it holds none.
std::optional<SearchWords> search_words(std::string_view typed);

/// True when `line` holds the words as a phrase.
inline bool line_holds(std::string_view line, const SearchWords& search) {
  return next_match(line.data(), line.size(), search.scan, 0, true).result == ScanResult::match;
}

}  // namespace pendrel
