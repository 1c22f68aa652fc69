// Terms at the chapter prompt, on the sample manual and its index of terms:
// the entries found listed with their sub-entries and numbered references, a
// number shows its passage and E comes back to the list as it was, a See
// sub-entry lists the entry it names, E leaves; a list longer than a page is
// paged. An answer that finds nothing is answered on exactly as in a folder
// without an index of terms, whatever its length.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/sample_copy.h"
#include "support/screens.h"
#include "support/session.h"
#include "support/temp_folder.h"

namespace pendrel {
namespace {

using test::screens_of;

const std::string to_chapter_prompt = "\n\n\n3\n";
const std::string leave = "y\n7\n";

std::size_t after_chapter_prompt(const std::vector<std::string>& screens) {
  std::size_t shown = 0;
  for (std::size_t i = 0; i < screens.size(); ++i)
    if (screens[i].find("Enter chapter, please: ") != std::string::npos) shown = i + 1;
  return shown;
}

std::string lines_of(std::initializer_list<std::string> rows) {
  std::string text;
  for (const std::string& row : rows) text += row + "\r\n";
  return text;
}

TEST(TermPrompt, ATermListsItsEntriesANumberShowsThePassageEComesBack) {
  test::TempFolder dir = test::copy_sample_to_temp();
  std::vector<std::string> screens =
      screens_of(test::run_session_in(dir.path(), to_chapter_prompt + "page footer\n1\ne\ne\n" + leave).output);
  std::size_t list = after_chapter_prompt(screens);
  ASSERT_GE(screens.size(), list + 4);
  EXPECT_TRUE(test::same_bytes("\x1b[2J\x1b[H" +
                                   lines_of({"     The index of terms: page footer", "", "page footer",
                                             "      1  3.1(5)", "    kept off the screen", "      2  3.1(5)"}) +
                                   "\x1b[24;1H     E[xit]   B[ack]   or a number: ",
                               screens[list]));
  // The passage as the chapter prompt shows 3.1(5).
  std::vector<std::string> looked_up =
      screens_of(test::run_session_in(dir.path(), to_chapter_prompt + "3.1(5)\ne\n" + leave).output);
  std::size_t passage = after_chapter_prompt(looked_up);
  ASSERT_LT(passage, looked_up.size());
  EXPECT_TRUE(test::same_bytes(looked_up[passage], screens[list + 1]));
  // E comes back to the list as it was; E leaves it for the leave question.
  EXPECT_TRUE(test::same_bytes(screens[list], screens[list + 2]));
  EXPECT_NE(screens[list + 3].find("Do you want to leave the Chapter Menu now? "), std::string::npos);
}

TEST(TermPrompt, ASeeSubEntryListsTheEntryItNames) {
  test::TempFolder dir = test::copy_sample_to_temp();
  std::vector<std::string> screens =
      screens_of(test::run_session_in(dir.path(), to_chapter_prompt + "FOOTER\n1\ne\ne\n" + leave).output);
  std::size_t list = after_chapter_prompt(screens);
  ASSERT_GE(screens.size(), list + 4);
  EXPECT_NE(screens[list].find("\r\nfooter\r\n      1  See page footer\r\n      2  3.1(5)\r\npage footer\r\n"),
            std::string::npos)
      << test::visible(screens[list]);
  EXPECT_NE(screens[list + 1].find("     The index of terms: page footer\r\n\r\npage footer\r\n      1  3.1(5)\r\n"),
            std::string::npos)
      << test::visible(screens[list + 1]);
  EXPECT_TRUE(test::same_bytes(screens[list], screens[list + 2]));
}

TEST(TermPrompt, ReferencesOutsideTheManualAreListedUnnumberedAndALongListIsPaged) {
  test::TempFolder dir = test::copy_sample_to_temp();
  std::string many;
  for (int p = 1; p <= 30; ++p) many += (p > 1 ? ", " : "") + std::string("3.1(") + std::to_string(p % 6 + 1) + ")";
  test::write_file(dir / "terms.idx",
                   "pendrel index of terms 1\r\nfront matter\t0.3(5/3), 3.2, 99.1\r\nmany\t" + many + "\r\n");
  std::vector<std::string> screens = screens_of(
      test::run_session_in(dir.path(), to_chapter_prompt + "front matter\n9\n1\ne\ne\nn\nmany\nc\nb\ne\n" + leave)
          .output);
  std::size_t first = 0;
  while (first < screens.size() && screens[first].find("The index of terms: front matter") == std::string::npos)
    ++first;
  ASSERT_LT(first + 2, screens.size());
  EXPECT_NE(screens[first].find("\r\nfront matter\r\n         0.3(5/3)\r\n      1  3.2\r\n         99.1\r\n"),
            std::string::npos)
      << test::visible(screens[first]);
  // A number the list does not give is noted; the list stays.
  EXPECT_NE(screens[first].find("\x1b[23;1HNo line is numbered 9."), std::string::npos)
      << test::visible(screens[first]);
  EXPECT_NE(screens[first + 1].find("3.2  "), std::string::npos);
  std::size_t many_list = first + 3;
  while (many_list < screens.size() && screens[many_list].find("The index of terms: many") == std::string::npos)
    ++many_list;
  ASSERT_LT(many_list + 2, screens.size());
  // The heading, an empty row and 19 rows a page, the page's command line with C.
  EXPECT_NE(
      screens[many_list].find("\r\n     19  3.1(2)\r\n\x1b[24;1H     E[xit]   C[ontinue]   B[ack]   or a number: "),
      std::string::npos)
      << test::visible(screens[many_list]);
  EXPECT_NE(screens[many_list + 1].find("\r\n\r\n     20  3.1(3)\r\n"), std::string::npos)
      << test::visible(screens[many_list + 1]);
  EXPECT_NE(screens[many_list + 1].find("     30  3.1(1)\r\n\x1b[24;1H     E[xit]   B[ack]   or a number: "),
            std::string::npos);
  EXPECT_TRUE(test::same_bytes(screens[many_list], screens[many_list + 2]));
}

// Answers that name no entry, each followed by the rest of a pass: the
// reader writes the same bytes with the index of terms as without it.
TEST(TermPrompt, AnAnswerThatFindsNothingGoesOnAsWithoutAnIndexOfTerms) {
  test::TempFolder with = test::copy_sample_to_temp();
  test::TempFolder without = test::copy_sample_to_temp();
  std::filesystem::remove(without / "terms.idx");
  const std::vector<std::string> answers = {
      "zebra\n\n\n",
      "ab\n1\n1\n",
      "x\n",
      "3.5.4(9)\ne\n",
      "zebra crossing\n1\n\n",                         // longer than the first read of the line
      "zebracrossings\n\n\n",                          // one word, longer than the chapter and section fields
      "zebra crossing st\n",                           // the three fields and more, in one line
      "zebra " + std::string(300, 'q') + " pool\n\n",  // longer than a term is read
      std::string(40, ' ') + "unheard of\n\n",
      "123456789012345\n\n\n",
      "zebra crossings, all of them",  // the input ends in the line
  };
  for (const std::string& answer : answers) {
    SCOPED_TRACE(test::visible(answer.substr(0, 40)));
    std::string input = to_chapter_prompt + answer + "\n" + leave;
    test::SessionResult a = test::run_session_in(with.path(), input);
    test::SessionResult b = test::run_session_in(without.path(), input);
    EXPECT_EQ(a.status, b.status);
    EXPECT_TRUE(test::same_bytes(b.output, a.output));
  }
}

}  // namespace
}  // namespace pendrel
