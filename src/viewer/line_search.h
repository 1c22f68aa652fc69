// The words a viewer searches for, and whether one line holds them: letters
// A to Z in either case alike, whole words only (a word character is a
// letter, a digit, an underscore or any byte above 127; a searched word that
// begins or ends with one matches only where no word character stands
// before or after it), the words as a phrase, one after another with only
// blanks between them, within the one line.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pendrel {

/// The words of one search, in lower case, and the phrase as it is named to the user.
struct SearchWords {
  std::vector<std::string> words;
  std::string phrase;  // the words joined by one blank each, as typed
};

/// The blank-separated words of `typed`; nullopt when it holds none.
std::optional<SearchWords> search_words(std::string_view typed);

/// True when `line` holds the words as a phrase.
bool line_holds(std::string_view line, const SearchWords& search);

}  // namespace pendrel
