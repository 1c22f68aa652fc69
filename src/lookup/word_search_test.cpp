// Finding words and phrases in a searched text: word boundaries, letter case,
// phrases across one line end but not two, and the operands read as terms.
#include "lookup/word_search.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace pendrel {
namespace {

// Outer and doubled blanks leave no empty words, and the operands of blanks and of nothing leave
// no term, so four operands give two terms.
TEST(WordSearch, OperandsBecomeTermsInLowerCase) {
  std::vector<SearchTerm> terms = search_terms({"Static", "  run  Time ", "   ", ""});
  ASSERT_EQ(terms.size(), 2u);
  EXPECT_EQ(terms[0].words, (std::vector<std::string>{"static"}));
  EXPECT_EQ(terms[1].words, (std::vector<std::string>{"run", "time"}));
}

// A term given again, in another case or with other blanks, is the one term:
// the search costs as many terms as differ, however often one is repeated.
TEST(WordSearch, ATermGivenAgainIsOneTerm) {
  std::vector<std::string> operands(20000, "the");
  operands.insert(operands.end(), {"THE", " the  ", "run time", "Run   TIME", "time run", "run", "the"});
  std::vector<SearchTerm> terms = search_terms(operands);
  ASSERT_EQ(terms.size(), 4u);
  EXPECT_EQ(terms[0].words, (std::vector<std::string>{"the"}));
  EXPECT_EQ(terms[1].words, (std::vector<std::string>{"run", "time"}));
  EXPECT_EQ(terms[2].words, (std::vector<std::string>{"time", "run"}));
  EXPECT_EQ(terms[3].words, (std::vector<std::string>{"run"}));
}

TEST(WordSearch, LowerCaseChangesOnlyTheLettersAToZ) {
  std::string all;
  for (int c = 0; c < 256; ++c) all += static_cast<char>(c);
  // Each of the first 256 positions holds the byte value equal to its index, so the loop below can
  // check them by index; they fill 32 whole steps of the eight-byte loop.
  std::string lowered = lower_case(all + all.substr(3));  // lengths that are not a multiple of eight
  for (int c = 0; c < 256; ++c) {
    char expected = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : static_cast<char>(c);
    EXPECT_EQ(lowered[static_cast<std::size_t>(c)], expected) << c;
  }
  EXPECT_EQ(lower_case("ABC xyz 123 ÄÖ"), "abc xyz 123 ÄÖ");
}

// One search and its outcome. The operand goes through search_terms and may hold capitals, but
// find_term does not fold the text.
struct FindCase {
  std::string name;
  std::string text;  // lower case, lines joined by LF
  std::string operand;
  std::size_t expected;  // where the first match begins; npos for none
};

// Places are byte offsets. In "statics static" the candidate at 0 fails because an 's' follows it,
// and the search goes on to 8. In "run timer run time" the phrase at 0 fails on the 'r' after
// "time", and the one at 10 stands.
TEST(WordSearch, FindsWordsAtWordBoundaries) {
  constexpr std::size_t none = std::string::npos;
  const FindCase cases[] = {
      {"a word alone", "static", "static", 0},
      {"a word between blanks", "a static b", "static", 2},
      {"the operand's case does not count", "a static b", "STATIC", 2},
      {"after punctuation", "(static)", "static", 1},
      {"not inside a longer word", "staticness statics nonstatic", "static", none},
      {"the first whole word after partial ones", "statics static", "static", 8},
      {"an underscore joins words", "is_static static_x", "static", none},
      {"a digit joins words", "static2 2static", "static", none},
      {"a byte above 127 joins words", "\xc3\xa4static", "static", none},
      {"an attribute after an apostrophe", "p'first", "first", 2},
      {"an operand that ends in punctuation", "x := 1", ":=", 2},
      {"a phrase on one line", "a run time check", "run time", 2},
      {"a phrase with several blanks", "run    time", "run time", 0},
      {"a phrase across a line end", "a run\n    time check", "run time", 2},
      {"not across two line ends", "a run\n\ntime", "run time", none},
      {"not with other characters between", "run, time", "run time", none},
      {"not with the words swapped", "time run", "run time", none},
      {"a phrase ends at a word boundary", "run timer run time", "run time", 10},
      {"a phrase begins at a word boundary", "xrun time run time", "run time", 10},
  };
  for (const FindCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<SearchTerm> terms = search_terms({c.operand});
    // Ends the test here rather than letting terms[0] read from an empty vector.
    ASSERT_EQ(terms.size(), 1u);
    EXPECT_EQ(find_term(c.text, terms[0], 0), c.expected);
  }
}

TEST(WordSearch, FindsEveryMatchFromAPlace) {
  SearchTerm term = search_terms({"ab"})[0];
  std::string text = "ab ab\nab";
  std::vector<std::size_t> found;
  // Starting again at p would give the same match for ever, so each search begins one past the
  // last: from 1 it finds 3, from 4 it finds 6, and from 7 nothing.
  for (std::size_t p = find_term(text, term, 0); p != std::string::npos; p = find_term(text, term, p + 1)) {
    found.push_back(p);
  }
  EXPECT_EQ(found, (std::vector<std::size_t>{0, 3, 6}));
}

}  // namespace
}  // namespace pendrel
