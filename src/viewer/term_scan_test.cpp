// The pair of bytes a search looks for first: found where both stand their
// distance apart in either case, at every place a block of the scan can put
// them, and taken as a candidate where the first stands too near the end to
// tell; the pair chosen for a term is held by each of its matches.
#include "viewer/term_scan.h"

#include <random>
#include <string>

#include <gtest/gtest.h>

#include "console/ascii_case.h"
#include "viewer/block_marks.h"

namespace pendrel {
namespace {

// The first place a plain loop finds, as find_pair must.
std::size_t naive_pair(const std::string& text, const BytePair& pair) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (ascii_lower(text[i]) != pair.first) continue;
    if (!pair.paired || i + pair.distance >= text.size() || ascii_lower(text[i + pair.distance]) == pair.second) return i;
  }
  return text.size();
}

std::size_t found(const std::string& text, const BytePair& pair) {
  return static_cast<std::size_t>(find_pair(text.data(), text.data() + text.size(), pair) - text.data());
}

TEST(TermScan, APairIsFoundInEitherCaseAtItsDistance) {
  const BytePair dg{'d', 'g', 3, true};
  constexpr std::size_t none = std::string::npos;  // the end of the text
  struct {
    std::string text;
    BytePair pair;
    std::size_t at;
  } cases[] = {
      {"a heading here and more text past one block of thirty-two", dg, 5},
      {"A HEADING here and more text past one block of thirty-two", dg, 5},
      {"d g dg and a long tail of text with no pair in it at all, none", dg, none},
      {std::string(40, 'x') + "D  g" + std::string(40, 'x'), dg, 40},
      {std::string(70, 'x') + "d", dg, 70},  // too near the end to tell
      {std::string(70, 'x') + "d gxx", dg, none},
      {"\b9) (9) and text past the first block of thirty-two bytes", BytePair{'(', ')', 2, true}, 4},  // no case for others
      {"z in one", BytePair{'z', 0, 0, false}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(c.at == none ? c.text.size() : c.at, found(c.text, c.pair));
  }
}

TEST(TermScan, FindsThePairWhereAPlainLoopDoes) {
  std::mt19937 random(2027);
  const std::string alphabet = "abAB xX\xe1\xc1";
  std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1), length(0, 200), distance(1, 20);
  // The narrow steps, and the wider ones where the processor has them.
  for (BlockWidth width : {BlockWidth::narrow, BlockWidth::wide, BlockWidth::widest}) {
    allow_block_width(width);
    for (int round = 0; round < 20000; ++round) {
      std::string text;
      for (std::size_t n = length(random); n > 0; --n) text += alphabet[pick(random)];
      BytePair pair{'a', round % 2 ? 'b' : 'x', distance(random), true};
      ASSERT_EQ(naive_pair(text, pair), found(text, pair)) << "[" << text << "] distance " << pair.distance;
    }
  }
  allow_block_width(BlockWidth::widest);
}

TEST(TermScan, EveryMatchHoldsTheTermsPair) {
  for (const char* words : {"heading", "the", "form feed", "a", "3.5.4(9)", "q_x"}) {
    SearchTerm term;
    std::string w(words);
    for (std::size_t p = 0; p <= w.size();) {
      std::size_t end = std::min(w.find(' ', p), w.size());
      term.words.push_back(w.substr(p, end - p));
      p = end + 1;
    }
    TermScan scan = prepare_term(term, 64);
    std::string text = "some text with " + w + " in it";
    SCOPED_TRACE(words);
    ASSERT_EQ(ScanResult::match, next_match(text.data(), text.size(), scan, 0, true).result);
    std::size_t at = found(text, scan.pair.pair);
    EXPECT_LE(at, text.find(w) + w.size());
    EXPECT_LT(at, text.size());
    std::size_t in_word = static_cast<std::size_t>(
        find_paired_word(text.data(), text.data() + text.size(), scan.pair) - text.data());
    EXPECT_LE(in_word, text.find(w) + w.size());
    EXPECT_GE(in_word, text.find(w));
  }
}

// The first place a plain loop finds, as find_paired_word must: a pair in
// its whole word, or one whose word would reach past either end.
std::size_t naive_paired_word(const std::string& text, const PairedWord& w) {
  for (std::size_t i = naive_pair(text, w.pair); i < text.size(); i = i + 1 + naive_pair(text.substr(i + 1), w.pair)) {
    if (i < w.offset || text.size() - i < w.word.size() - w.offset) return i;
    bool whole = true;
    for (std::size_t k = 0; k < w.word.size(); ++k) whole = whole && ascii_lower(text[i - w.offset + k]) == w.word[k];
    if (whole) return i;
  }
  return text.size();
}

std::size_t found_word(const std::string& text, const PairedWord& w) {
  return static_cast<std::size_t>(find_paired_word(text.data(), text.data() + text.size(), w) - text.data());
}

TEST(TermScan, APairCountsOnlyInsideItsWord) {
  const PairedWord finis{{'f', 's', 4, true}, "finis", 0};
  const PairedWord heading{{'d', 'g', 3, true}, "heading", 3};
  constexpr std::size_t none = std::string::npos;
  struct {
    std::string text;
    PairedWord word;
    std::size_t at;
  } cases[] = {
      {"fills and fails, then FINIS at last", finis, 22},
      {"fills and fails and nothing more in this line of text", finis, none},
      {"hea" + std::string(40, 'x') + "adding a HEADING", heading, 55},
      {"ding at the start: its word reaches before the text", heading, 0},
      {"x fills, and at the end: fi", finis, 25},  // the word would pass the end
      {"x fills, and at the end: fingers", finis, none},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(c.at == none ? c.text.size() : c.at, found_word(c.text, c.word));
  }
  std::mt19937 random(31);
  const std::string alphabet = "abAB x";
  std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1), length(0, 90);
  for (int round = 0; round < 20000; ++round) {
    std::string text, word;
    for (std::size_t n = length(random); n > 0; --n) text += alphabet[pick(random)];
    for (std::size_t n = 2 + round % 4; n > 0; --n) word += "ab"[pick(random) % 2];
    std::size_t low = static_cast<std::size_t>(round) % (word.size() - 1), high = word.size() - 1;
    PairedWord w{{word[low], word[high], high - low, true}, word, low};
    ASSERT_EQ(naive_paired_word(text, w), found_word(text, w)) << "[" << text << "] " << word << " at " << low;
  }
}

}  // namespace
}  // namespace pendrel
