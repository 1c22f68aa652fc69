// A searched term and the word rule of every search, the reader's /WORDS
// and --search alike: a word character is a letter, a digit, an underscore
// or any byte above 127, and a searched word that begins (ends) with a word
// character matches only where no word character stands before (after) it.
#pragma once

#include <string>
#include <vector>

namespace pendrel {

/// One searched term: a single word, or the words of a phrase, in lower case.
struct SearchTerm {
  std::vector<std::string> words;
};

/// True for a letter, a digit, an underscore or any byte above 127.
constexpr bool is_word_character(char c) {
  auto u = static_cast<unsigned char>(c);
  return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '_' || u > 127;
}

}  // namespace pendrel
