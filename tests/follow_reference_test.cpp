// G REF and F at the command line of a passage or a document, on the sample
// manual: the passage followed is the one the chapter prompt shows for the
// reference, in every form; E comes back through five followed places, each
// screen byte for byte as it was first shown; a reference the manual does not
// have gets its note and the screen stays; F lists the references written on
// the screen and follows the one chosen; saving while following; and no more
// than 50 places deep.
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

// The answers that start the reader past the sample's notices (three pauses)
// and open the chapter prompt.
const std::string past_notices = "\n\n\n";
const std::string to_chapter_prompt = past_notices + "3\n";
// The answers that leave a passage's dialog and the reader.
const std::string leave = "e\ny\n7\n";

std::vector<std::string> session_screens(const test::TempFolder& dir, const std::string& input) {
  return screens_of(test::run_session_in(dir.path(), input).output);
}

// The screen after the last one that asks for a chapter.
std::size_t after_chapter_prompt(const std::vector<std::string>& screens) {
  std::size_t shown = 0;
  for (std::size_t i = 0; i < screens.size(); ++i)
    if (screens[i].find("Enter chapter, please: ") != std::string::npos) shown = i + 1;
  return shown;
}

// The first screen of a passage looked up at the chapter prompt.
std::string looked_up_screen(const test::TempFolder& dir, const std::string& reference) {
  std::vector<std::string> screens = session_screens(dir, to_chapter_prompt + reference + "\n" + leave);
  std::size_t shown = after_chapter_prompt(screens);
  return shown < screens.size() ? screens[shown] : std::string();
}

TEST(FollowReference, EveryFormShowsThePassageThePromptShows) {
  test::TempFolder dir = test::copy_sample_to_temp();
  struct Case {
    std::string typed;      // at the command line of 3.1
    std::string reference;  // as typed at the chapter prompt
  };
  const std::vector<Case> cases = {
      {"g 3.5.4(9)", "3.5.4(9)"},   {"G 3.5.4", "3.5.4"},
      {"g 3.5(2)", "3.5(2)"},       {"g 3.5", "3.5"},
      {"g 3(1)", "3(1)"},           {"g 4", "4\n\n"},
      {"g C3S5V4P9", "3.5.4(9)"},   {"gc3s5v4p9", "3.5.4(9)"},
      {"g 3.5.4(9/3)", "3.5.4(9)"}, {"g      13.1(2)  ", "13.1(2)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    std::string expected = looked_up_screen(dir, c.reference);
    ASSERT_FALSE(expected.empty());
    std::vector<std::string> screens = session_screens(dir, to_chapter_prompt + "3.1\n" + c.typed + "\ne\n" + leave);
    std::size_t shown = after_chapter_prompt(screens);
    ASSERT_LT(shown + 2, screens.size());
    EXPECT_TRUE(test::same_bytes(expected, screens[shown + 1]));
    // E in the followed passage shows the screen of 3.1 again, as it was.
    EXPECT_TRUE(test::same_bytes(screens[shown], screens[shown + 2]));
  }
}

TEST(FollowReference, EGoesBackThroughFivePlacesEachAsItWasShown) {
  test::TempFolder dir = test::copy_sample_to_temp();
  // 3.1's second screen, 3.2 at a line found by a search, then three more places.
  std::string input = to_chapter_prompt + "3.1\nc\ng 3.2\n/paragraph 3\ng 4.1\ng 5.3(1)\ng 6.1\ng 3.5.4(9)\n";
  for (int i = 0; i < 5; ++i) input += "e\n";
  input += leave;  // from 3.1's second screen
  std::vector<std::string> screens = session_screens(dir, input);
  std::size_t first = after_chapter_prompt(screens);
  // first: 3.1, +1: its second screen, +2: 3.2, +3: 3.2 at the line found, +4..+7: the four places;
  // then back: 6.1, 5.3(1), 4.1, 3.2 at the line found, 3.1's second screen.
  ASSERT_GE(screens.size(), first + 13);
  const std::size_t places[] = {first + 1, first + 3, first + 4, first + 5, first + 6};
  for (std::size_t back = 0; back < 5; ++back) {
    SCOPED_TRACE(back);
    EXPECT_TRUE(test::same_bytes(screens[places[4 - back]], screens[first + 8 + back]));
  }
}

TEST(FollowReference, AReferenceTheManualDoesNotHaveGetsItsNoteAndTheScreenStays) {
  test::TempFolder dir = test::copy_sample_to_temp();
  for (const std::string& typed : {std::string("g 3.5.4(99)"), std::string("g 99.1"), std::string("g foo"),
                                   std::string("g A.18.2"), "g " + std::string(300, '9')}) {
    SCOPED_TRACE(typed.substr(0, 20));
    std::string output = test::run_session_in(dir.path(), to_chapter_prompt + "3.1\n" + typed + "\n" + leave).output;
    std::vector<std::string> screens = screens_of(output);
    std::size_t shown = after_chapter_prompt(screens);
    // No screen is cleared for it: the note is on row 23 of the screen of 3.1.
    ASSERT_LT(shown + 1, screens.size());
    EXPECT_NE(screens[shown].find("\x1b[23;1H"), std::string::npos);
    EXPECT_NE(screens[shown].find(" is not a valid reference."), std::string::npos);
    EXPECT_NE(screens[shown + 1].find("Do you want to leave the Chapter Menu now? "), std::string::npos);
  }
  std::string note = test::run_session_in(dir.path(), to_chapter_prompt + "3.1\ng 3.5.4(99)\n" + leave).output;
  EXPECT_NE(note.find("\x1b[23;1HChapter 3 Section 5.4 Paragraph 99 is not a valid reference." + std::string(16, ' ')),
            std::string::npos);
}

TEST(FollowReference, ADocumentComesBackAsItWas) {
  test::TempFolder dir = test::copy_sample_to_temp();
  std::vector<std::string> screens = session_screens(dir, past_notices + "1\nc\ng 3.1\ne\ne\n7\n");
  std::size_t menu = 0;
  while (menu < screens.size() && screens[menu].find("Choose from 1 - 7") == std::string::npos) ++menu;
  // The main menu, the foreword's first and second screens, 3.1, the second screen again.
  ASSERT_GE(screens.size(), menu + 5);
  EXPECT_TRUE(test::same_bytes(screens[menu + 2], screens[menu + 4]));
  EXPECT_TRUE(test::same_bytes(looked_up_screen(dir, "3.1"), screens[menu + 3]));
}

TEST(FollowReference, WhileSavingAFollowedPassageIsAPieceOfItsOwn) {
  test::TempFolder dir = test::copy_sample_to_temp();
  test::run_session_in(dir.path(), to_chapter_prompt + "3.5.4(9)\ns\ng 3.1(2)\ne\ne\ny\n7\n");
  std::string saved = test::read_file(dir / "saved.txt");
  const std::string heading = "Chapter reference from Ada Language Reference Manual:\r\n";
  std::size_t first = saved.find(heading);
  std::size_t second = saved.find(heading, first + 1);
  std::size_t third = saved.find(heading, second + 1);
  ASSERT_NE(third, std::string::npos) << test::visible(saved);
  EXPECT_EQ(saved.find(heading, third + 1), std::string::npos);
  EXPECT_EQ(saved.substr(first + heading.size(), 35), "Chapter 3 Section 5.4 Paragraph 9\r\n");
  EXPECT_EQ(saved.substr(second + heading.size(), 33), "Chapter 3 Section 1 Paragraph 2\r\n");
  EXPECT_EQ(saved.substr(third + heading.size(), 35), "Chapter 3 Section 5.4 Paragraph 9\r\n");
  // The followed passage's lines are in its own piece; 3.5.4(9)'s lines are not saved again.
  std::string followed = saved.substr(second, third - second);
  EXPECT_NE(followed.find("Paragraph 2 of section 3.1"), std::string::npos);
  EXPECT_EQ(saved.substr(third).find("Paragraph 9 of subsection 3.5.4"), std::string::npos);
}

TEST(FollowReference, NoMoreThanFiftyPlacesAreFollowed) {
  test::TempFolder dir = test::copy_sample_to_temp();
  std::string input = to_chapter_prompt + "3.1\n";
  for (int i = 0; i < 51; ++i) input += "g 3.2\n";
  for (int i = 0; i < 50; ++i) input += "e\n";
  test::SessionResult run = test::run_session_in(dir.path(), input + leave);
  EXPECT_EQ(run.status, 0);
  EXPECT_NE(run.output.find("\x1b[23;1HNo more than 50 places are followed: E goes back one."), std::string::npos);
  // E fifty times is back at 3.1, and the rest of the answers leave as ever.
  EXPECT_NE(run.output.rfind("Do you want to leave the Chapter Menu now? "), std::string::npos);
  EXPECT_NE(run.output.rfind("Thank you for using the Pendrel."), std::string::npos);
}

// A foreword whose one screen writes references of four kinds, one of them
// across a line end, and numbers that name nothing.
const std::string referring_foreword =
    "Foreword with references\r\n"
    "\r\n"
    "A declaration (see 3.1) is elaborated as in 3.5.4(9); compare 13.1(2/3) and\r\n"
    "Chapter 4, and the rules of a type (see\r\n"
    "3.9). The value 2.0 and A.18.2 name nothing here.\r\n";

TEST(ListReferences, FListsTheScreensReferencesAndANumberFollowsOne) {
  test::TempFolder dir = test::copy_sample_to_temp();
  test::write_file(dir / "docs" / "foreward.doc", referring_foreword);
  std::vector<std::string> screens = session_screens(dir, past_notices + "1\nf\n5\ne\ne\n7\n");
  std::size_t menu = 0;
  while (menu < screens.size() && screens[menu].find("Choose from 1 - 7") == std::string::npos) ++menu;
  // The main menu, the foreword, the list, 3.9, the foreword again.
  ASSERT_GE(screens.size(), menu + 5);
  const std::string& list = screens[menu + 2];
  const char* rows[] = {"    1  3.1             3.1  Basic Rules", "    2  3.5.4(9)        9   Paragraph 9 of",
                        "    3  13.1(2)         2   Paragraph 2 of", "    4  4               4.  Names and Expressions",
                        "    5  3.9             3.9  "};
  std::size_t at = 0;
  for (const char* row : rows) {
    SCOPED_TRACE(row);
    std::size_t found = list.find(std::string("\r\n") + row, at);
    ASSERT_NE(found, std::string::npos) << test::visible(list);
    at = found + 1;
  }
  EXPECT_EQ(list.find("\r\n    6  "), std::string::npos) << test::visible(list);
  EXPECT_TRUE(test::same_bytes(looked_up_screen(dir, "3.9"), screens[menu + 3]));
  EXPECT_TRUE(test::same_bytes(screens[menu + 1], screens[menu + 4]));
}

TEST(ListReferences, WhileSavingTheChosenPassageIsAPieceOfItsOwn) {
  test::TempFolder dir = test::copy_sample_to_temp();
  test::write_file(dir / "docs" / "foreward.doc", referring_foreword);
  // S, F's list, 3.1 followed by its number, E back to the foreword, E out.
  test::run_session_in(dir.path(), past_notices + "1\ns\nf\n1\ne\ne\n7\n");
  std::string saved = test::read_file(dir / "saved.txt");
  const std::string document = "Reference from Ada Language Reference Manual:\r\nForeword";
  const std::string reference = "Chapter reference from Ada Language Reference Manual:\r\n";
  std::size_t first = saved.find(document);
  std::size_t followed = saved.find(reference);
  std::size_t again = saved.find(document, first + 1);
  ASSERT_LT(first, followed) << test::visible(saved);
  ASSERT_LT(followed, again) << test::visible(saved);
  EXPECT_EQ(saved.find(reference, followed + 1), std::string::npos);
  EXPECT_EQ(saved.find(document, again + 1), std::string::npos);
  // The foreword's lines before the follow, 3.1's in its own piece, nothing read again after it.
  EXPECT_NE(saved.substr(first, followed - first).find("(see 3.1)"), std::string::npos);
  EXPECT_NE(saved.substr(followed, again - followed).find("3.1  Basic Rules"), std::string::npos);
  EXPECT_EQ(saved.substr(again).find("(see 3.1)"), std::string::npos);
}

TEST(ListReferences, NothingToListOrNoSuchNumberKeepsTheScreen) {
  test::TempFolder dir = test::copy_sample_to_temp();
  test::write_file(dir / "docs" / "foreward.doc", "No reference at all, only 2.0 and 99.9.\r\n");
  std::string output = test::run_session_in(dir.path(), past_notices + "1\nf\ne\n7\n").output;
  std::vector<std::string> screens = screens_of(output);
  std::size_t menu = 0;
  while (menu < screens.size() && screens[menu].find("Choose from 1 - 7") == std::string::npos) ++menu;
  ASSERT_GE(screens.size(), menu + 3);
  EXPECT_NE(screens[menu + 1].find("\x1b[23;1HNo reference of the manual is written on this screen."),
            std::string::npos)
      << test::visible(screens[menu + 1]);
  EXPECT_NE(screens[menu + 2].find("Choose from 1 - 7"), std::string::npos);

  test::write_file(dir / "docs" / "foreward.doc", referring_foreword);
  screens = session_screens(dir, past_notices + "1\nf\n9\nx\ne\ne\n7\n");
  menu = 0;
  while (menu < screens.size() && screens[menu].find("Choose from 1 - 7") == std::string::npos) ++menu;
  ASSERT_GE(screens.size(), menu + 4);
  EXPECT_NE(screens[menu + 2].find("\x1b[23;1HNo line is numbered 9."), std::string::npos)
      << test::visible(screens[menu + 2]);
  // E leaves the list: the foreword again as it was.
  EXPECT_TRUE(test::same_bytes(screens[menu + 1], screens[menu + 3]));
}

}  // namespace
}  // namespace pendrel
