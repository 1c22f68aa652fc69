// The plain lines passed over unread, in 64-byte blocks, narrow steps and
// wide alike: where the count stops is a line start within the limit, every
// line before it is plain and shorter than a piece (or counted as its
// pieces), and the count is what reading those lines one by one gives. The
// reader's search counts them with its look for a word, and passes no line
// that holds the word.
#include "viewer/plain_lines.h"

#include <array>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "console/ascii_case.h"
#include "console/line_input.h"
#include "viewer/block_marks.h"
#include "viewer/pieces_before_word.h"

namespace pendrel {
namespace {

struct LineFacts {
  bool plain = true;    // every line in the span is plain and whole
  bool shorter = true;  // and shorter than the piece
  long long lines = 0;
  long long pieces = 0;
};

// The lines of text[from, to), one by one; with `form_feeds`, an FF right
// after an LF is passed over as reading a line passes over it.
LineFacts facts_of(const std::string& text, std::size_t from, std::size_t to, std::size_t piece,
                   bool form_feeds = false) {
  LineFacts f;
  std::size_t start = from;
  for (std::size_t i = from; i < to; ++i) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (form_feeds && c == '\f' && i > from && text[i - 1] == '\n') {
      continue;
    } else if (c == '\n') {
      std::size_t length = i - start - (i > start && text[i - 1] == '\r' ? 1 : 0);
      ++f.lines;
      f.pieces += static_cast<long long>(length / piece) + 1;
      if (length >= piece) f.shorter = false;
      start = i + 1;
    } else if (c <= 0x1A && !(c == '\r' && i + 1 < to && text[i + 1] == '\n')) {
      f.plain = false;
    }
  }
  if (start != to) f.plain = false;
  return f;
}

// Each width the processor has; a narrower one where it lacks the width asked for.
class WidthTest : public ::testing::TestWithParam<BlockWidth> {
 protected:
  void SetUp() override { allow_block_width(GetParam()); }
  void TearDown() override { allow_block_width(BlockWidth::widest); }
};

TEST_P(WidthTest, PlainLinesAreCountedAsReadingThemGives) {
  std::mt19937 random(static_cast<unsigned>(GetParam()) + 16);
  const std::string ends[] = {"\n", "\r\n", "\r\n", "\n", "\r", "\f\n", "\x1a"};
  std::uniform_int_distribution<int> end_kind(0, 6), rare(0, 40);
  std::uniform_int_distribution<std::size_t> short_length(0, 70), any_length(0, 400), start(0, 70);
  for (int round = 0; round < 3000; ++round) {
    std::string text;
    while (text.size() < 2000) {
      std::size_t n = round % 3 == 0 ? any_length(random) : short_length(random);
      for (std::size_t i = 0; i < n; ++i) text += static_cast<char>('a' + (i * 7 + text.size()) % 26);
      text += rare(random) == 0 ? ends[end_kind(random)] : ends[round % 2];
    }
    std::size_t from = text.find('\n', start(random)) + 1;  // a line start
    std::size_t limit = from + (text.size() - from) * static_cast<std::size_t>(1 + round % 4) / 4;
    for (std::size_t piece : {std::size_t{80}, std::size_t{156}}) {
      SCOPED_TRACE(testing::Message() << "round " << round << ", piece " << piece);
      long long lines = 5;
      std::size_t last_start = 0;
      std::size_t to = count_plain_lines(text.data(), from, limit, piece, lines, last_start);
      ASSERT_LE(to, limit);
      ASSERT_TRUE(to == from || text[to - 1] == '\n');
      // The last line counted starts after the LF before it.
      if (to == from) {
        ASSERT_EQ(from, last_start);
      } else {
        ASSERT_TRUE(last_start == from || text[last_start - 1] == '\n');
        ASSERT_LT(last_start, to);
        ASSERT_EQ(std::string::npos, text.substr(last_start, to - 1 - last_start).find('\n'));
      }
      LineFacts f = facts_of(text, from, to, piece, true);
      ASSERT_TRUE(f.plain && f.shorter);
      ASSERT_EQ(5 + f.lines, lines);

      long long pieces = 7;
      to = count_plain_pieces(text.data(), from, limit, piece, pieces);
      ASSERT_LE(to, limit);
      ASSERT_TRUE(to == from || text[to - 1] == '\n');
      f = facts_of(text, from, to, piece);
      ASSERT_TRUE(f.plain);
      ASSERT_EQ(7 + f.pieces, pieces);
    }
  }
}

TEST_P(WidthTest, PlainLinesRunToTheLastWholeBlock) {
  // 64 lines of 63 characters and CR LF fill 65 blocks; what follows in no whole block is left.
  std::string text;
  for (int i = 0; i < 64; ++i) text += std::string(63, 'x') + "\r\n";
  text += "and a tail";
  long long lines = 0, pieces = 0;
  EXPECT_EQ(64u * 65, count_plain_lines(text.data(), 0, text.size(), 156, lines));
  EXPECT_EQ(64, lines);
  EXPECT_EQ(64u * 65, count_plain_pieces(text.data(), 0, text.size(), 80, pieces));
  EXPECT_EQ(64, pieces);
  // A line as long as a piece stops the line count there, not the count of pieces.
  lines = pieces = 0;
  EXPECT_EQ(0u, count_plain_lines(text.data(), 0, text.size(), 63, lines));
  EXPECT_EQ(0, lines);
  // A line of 200 characters is three pieces of 80.
  text = std::string(200, 'y') + "\n" + std::string(200, 'z');
  pieces = 0;
  EXPECT_EQ(201u, count_plain_pieces(text.data(), 0, text.size(), 80, pieces));
  EXPECT_EQ(3, pieces);
}

TEST_P(WidthTest, FormFeedsAfterLineEndsAreCountedAsReadingGives) {
  // Pages of short lines, each ended by a footer and an FF; some FFs stand
  // where reading ends a line with them (mid-line, or a second one), where
  // the count must stop.
  std::mt19937 random(static_cast<unsigned>(GetParam()) + 40);
  std::uniform_int_distribution<int> length(0, 90), odd(0, 30), kind(0, 2);
  for (int round = 0; round < 400; ++round) {
    std::string text = "first\r\n";
    while (text.size() < 3000) {
      for (int i = length(random) % 9; i >= 0; --i) text += std::string(static_cast<std::size_t>(length(random)), 'a') + "\r\n";
      text += "                              12\r\n\f";
      if (odd(random) == 0) text += kind(random) == 0 ? "x\fy" : kind(random) == 1 ? "\f" : "\x1a";
    }
    long long lines = 0;
    std::size_t to = count_plain_lines(text.data(), 0, text.size(), 156, lines);
    SCOPED_TRACE(testing::Message() << "round " << round << ", counted to " << to);
    ASSERT_TRUE(to == 0 || text[to - 1] == '\n');
    // Reading as many lines from the start ends where the count does, and
    // every line read is shorter than a piece.
    LineInput in = text_input(text);
    std::array<char, 156> line{};
    for (long long i = 0; i < lines; ++i) ASSERT_LT(take_line(in, line), line.size());
    ASSERT_EQ(to, input_position(in).offset);
    ASSERT_TRUE(in.after_line_end);
    // The count went on as far as the lines stay plain: past the last whole block before an odd byte.
    std::size_t stop = text.size();
    for (std::size_t i = 1; i < text.size(); ++i) {
      unsigned char c = static_cast<unsigned char>(text[i]);
      if (c <= 0x1A && c != '\n' && c != '\r' && !(c == '\f' && text[i - 1] == '\n')) {
        stop = i;
        break;
      }
    }
    ASSERT_GT(to + 64 + 156, std::min(stop, text.size() - text.size() % 64));
  }
}

// The pieces of `piece` characters that reading text[from, to) line by line
// gives; -1 when the reading does not end right at `to`.
long long pieces_read(const std::string& text, std::size_t from, std::size_t to, std::size_t piece) {
  LineInput in = text_input(std::string_view(text).substr(from, to - from));
  std::vector<char> line(piece);
  long long pieces = 0;
  while (input_position(in).offset < to - from) {
    take_line(in, line);
    ++pieces;
  }
  return input_position(in).offset == to - from && (pieces == 0 || in.after_line_end) ? pieces : -1;
}

// The word as prepare_term pairs it: its two rarest bytes.
PairedWord paired(const std::string& word) { return prepare_term(SearchTerm{{word}}, 0).pair; }

std::string lowered(std::string text) {
  for (char& c : text) c = ascii_lower(c);
  return text;
}

TEST_P(WidthTest, ASearchPassesNoLineThatHoldsItsWord) {
  std::mt19937 random(static_cast<unsigned>(GetParam()) + 40);
  // Words of one byte, of pairs standing often outside them, and of a pair at the word's ends.
  const std::string words[] = {"finis", "x", "form", "zebra", "so", "it_is"};
  const std::string fillers[] = {
      "finish", "FINIS",     "f i n i s",           "offices", "Zebras", "forms", "x", "s o", "fini", "inis",
      "It_Is",  "form feed", "the text of the line"};
  const std::string ends[] = {"\n", "\r\n", "\r\n", "\n", "\r", "\f\n", "\x1a", "\r\n\f", "\n\f\f", "\n\f\r\n"};
  std::uniform_int_distribution<int> filler(0, 12), end_kind(0, 9), rare(0, 60), gap(0, 90), word_kind(0, 5);
  std::uniform_int_distribution<std::size_t> start(0, 70);
  for (int round = 0; round < 3000; ++round) {
    const std::string& word = words[word_kind(random)];
    std::string text;
    while (text.size() < 2000) {
      for (int n = gap(random); n > 0; --n) text += static_cast<char>('a' + (n * 7 + text.size()) % 26 / 3 * 3);
      text += fillers[filler(random)];
      if (rare(random) == 0) text += word;
      text += rare(random) == 0 ? ends[end_kind(random)] : ends[round % 2];
    }
    std::size_t from = text.find('\n', start(random)) + 1;
    std::size_t limit = from + (text.size() - from) * static_cast<std::size_t>(1 + round % 4) / 4;
    for (std::size_t piece : {std::size_t{80}, std::size_t{50}}) {
      SCOPED_TRACE(testing::Message() << "round " << round << ", word " << word << ", piece " << piece);
      long long pieces = 3;
      std::size_t to = count_pieces_before_word(text.data(), from, limit, piece, paired(word), pieces);
      ASSERT_LE(to, limit);
      ASSERT_TRUE(to == from || text[to - 1] == '\n');
      ASSERT_EQ(3 + pieces_read(text, from, to, piece), pieces);
      ASSERT_EQ(std::string::npos, lowered(text.substr(from, to - from)).find(word));
    }
  }
}

TEST_P(WidthTest, ASearchPassesTheLinesBeforeItsWordsBlock) {
  struct Case {
    std::string before;  // lines of 40 characters and CR LF each, 20 of them: 840 bytes
    std::string word;
    std::string line;    // the line after them
    std::size_t passed;  // where the count stops
  };
  std::string lines;
  for (int i = 0; i < 20; ++i) lines += std::string(40, i % 2 ? 'o' : 'f') + "\r\n";
  const Case cases[] = {
      // The word's line begins at 840, in the block from 832: the lines before that block are passed.
      {lines, "finis", "the FiNiS of it", 798},
      // Its pair outside its whole word is passed by, and the count runs to the last whole block.
      {lines, "finis", "the fines and fins", 860},
      // A word of one byte.
      {lines, "q", "a Q here", 798},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    std::string text = c.before + c.line + "\r\n" + std::string(300, 'y') + "\n";
    long long pieces = 0;
    std::size_t to = count_pieces_before_word(text.data(), 0, text.size(), 80, paired(c.word), pieces);
    EXPECT_EQ(c.passed, to);
    EXPECT_EQ(pieces_read(text, 0, to, 80), pieces);
  }
}

INSTANTIATE_TEST_SUITE_P(PlainLines, WidthTest,
                         ::testing::Values(BlockWidth::narrow, BlockWidth::wide, BlockWidth::widest),
                         [](const testing::TestParamInfo<BlockWidth>& info) {
                           return info.param == BlockWidth::narrow ? "Narrow"
                                  : info.param == BlockWidth::wide ? "Wide"
                                                                   : "Widest";
                         });

}  // namespace
}  // namespace pendrel
