// The viewers' phrase matcher for one line: the same matches as --search
// finds within a line, and the words as the user typed them.
#include "viewer/line_search.h"

#include <random>
#include <string>

#include <gtest/gtest.h>

#include "lookup/word_search.h"

namespace pendrel {
namespace {

bool holds(std::string_view line, std::string_view typed) { return line_holds(line, *search_words(typed)); }

TEST(LineSearch, MatchesWholeWordsInEitherCaseAsAPhrase) {
  struct {
    const char* line;
    const char* typed;
    bool holds;
  } cases[] = {
      {"A static expression", "static", true},
      {"A STATIC expression", "Static", true},
      {"statically", "static", false},
      {"nonstatic", "static", false},
      {"static_expression", "static", false},
      {"3.5.4(9) Static", "static", true},
      {"see 3.5.4(9).", "3.5.4(9)", true},  // a word ending in ")" may be followed by anything
      {"see 13.5.4(9)", "3.5.4(9)", false},
      {"a static   expression", "static expression", true},
      {"a static, expression", "static expression", false},
      {"a static", "static expression", false},
      {"caf\xc3\xa9 static", "\xc3\xa9 static", false},  // bytes above 127 are word characters
      {"line 30", "line 3", false},
      {"", "x", false},
      {"x", "x", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.line) + " / " + c.typed);
    EXPECT_EQ(c.holds, holds(c.line, c.typed));
  }
}

TEST(LineSearch, TheWordsAreTheBlankSeparatedPartsOfWhatWasTyped) {
  EXPECT_FALSE(search_words(""));
  EXPECT_FALSE(search_words("   "));
  SearchWords words = *search_words("  Static   EXPRESSION ");
  EXPECT_EQ((std::vector<std::string>{"static", "expression"}), words.words);
  EXPECT_EQ("Static EXPRESSION", words.phrase);
}

// Within one line, a line holds the words exactly where --search finds them in it.
TEST(LineSearch, AgreesWithTheManualSearchOnRandomLines) {
  std::mt19937 random(7);
  const std::string alphabet = "abAB _.()9\xe9";
  std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
  std::uniform_int_distribution<int> length(0, 24), word_length(1, 3), words(1, 3);
  auto text = [&](int n) {
    std::string t;
    for (int i = 0; i < n; ++i) t += alphabet[pick(random)];
    return t;
  };
  for (int round = 0; round < 20000; ++round) {
    std::string line = text(length(random));
    std::string typed;
    for (int w = words(random); w > 0; --w) {
      std::string word = text(word_length(random));
      if (word.find_first_not_of(' ') == std::string::npos) word.assign(1, 'a');
      if (!typed.empty()) typed += ' ';
      typed += word;
    }
    std::optional<SearchWords> mine = search_words(typed);
    std::vector<SearchTerm> terms = search_terms({typed});
    ASSERT_EQ(mine.has_value(), !terms.empty());
    if (!mine) continue;
    bool theirs = find_term(lower_case(line), terms.front(), 0) != std::string_view::npos;
    ASSERT_EQ(theirs, line_holds(line, *mine)) << "line [" << line << "] words [" << typed << "]";
  }
}

}  // namespace
}  // namespace pendrel
