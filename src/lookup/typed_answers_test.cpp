// The chapter question reads the typed line in a longer field than its own;
// the three answers, and what is left typed after them, must be exactly what
// reading the console into the three fields one after another gives: for
// short, exact, longer and much longer lines, lines without a line end at
// the end of the input, and empty lines.
#include "lookup/typed_answers.h"

#include <array>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "console/failure.h"
#include "support/string_console.h"

namespace pendrel {
namespace {

struct Answers {
  std::string chapter, section, paragraph, left;
  bool ended = false;  // input_ended on the way
};

template <std::size_t N>
std::string plain(Console& console) {
  std::array<char, N> field;
  return std::string(field.data(), read_line(console, field));
}

Answers read_plainly(const std::string& typed) {
  test::StringConsole screen(typed);
  Answers a;
  try {
    a.chapter = plain<chapter_field>(screen.console);
    a.section = plain<section_field>(screen.console);
    a.paragraph = plain<paragraph_field>(screen.console);
  } catch (const Failure& failure) {
    a.ended = failure.kind == FailureKind::input_ended;
  }
  a.left = screen.unread();
  return a;
}

Answers read_through_typed_line(const std::string& typed) {
  test::StringConsole screen(typed);
  Answers a;
  try {
    TypedLine line = read_typed_line(screen.console);
    a.chapter = next_answer(screen.console, line, chapter_field);
    a.section = next_answer(screen.console, line, section_field);
    a.paragraph = next_answer(screen.console, line, paragraph_field);
  } catch (const Failure& failure) {
    a.ended = failure.kind == FailureKind::input_ended;
  }
  a.left = screen.unread();
  return a;
}

void expect_same(const std::string& typed) {
  SCOPED_TRACE("typed: " + typed);
  Answers want = read_plainly(typed);
  Answers got = read_through_typed_line(typed);
  EXPECT_EQ(want.chapter, got.chapter);
  EXPECT_EQ(want.section, got.section);
  EXPECT_EQ(want.paragraph, got.paragraph);
  EXPECT_EQ(want.ended, got.ended);
  EXPECT_EQ(want.left, got.left);
}

TEST(TypedAnswers, GiveWhatThreeReadsOfTheirFieldsGive) {
  for (const char* typed : {"3\n5.4\n9\ne\n", "12345\n6\n7\n", "123456\n7\n", "1234567890123456\n9\n",
                            "123456789012345\n9\n", "12345678901234567890123456\nx\n", "3.5.4(99)\n7\n", "\n\n\n",
                            "3.5.4(9)", "12345", "123456789012345", "1234567890123456", "", "3\r\n5\r\n\r\n"}) {
    expect_same(typed);
  }
}

TEST(TypedAnswers, GiveWhatThreeReadsGiveForRandomLines) {
  std::mt19937 random(21);
  const std::string alphabet = "0123456789.()Cc x";
  std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
  std::uniform_int_distribution<int> length(0, 30);
  for (int round = 0; round < 2000; ++round) {
    std::string typed;
    for (int line = 0; line < 3; ++line) {
      int n = length(random);
      for (int i = 0; i < n; ++i) typed += alphabet[pick(random)];
      if (line < 2 || round % 3 != 0) typed += '\n';  // every third input ends without a line end
    }
    expect_same(typed);
  }
}

TEST(TypedAnswers, TheWholeLineIsHeldOnlyWithItsLineEnd) {
  for (const auto& [typed, whole] : std::vector<std::pair<std::string, bool>>{
           {"3.5.4(9)\n", true}, {"3.5.4(9)", false}, {"123456789012345\n", false}, {"12345678901234\n", true}}) {
    SCOPED_TRACE(typed);
    test::StringConsole screen(typed);
    EXPECT_EQ(whole, whole_line_held(read_typed_line(screen.console)));
  }
}

}  // namespace
}  // namespace pendrel
