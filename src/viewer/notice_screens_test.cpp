// The two start-up notices, called directly as the start-up calls them: the
// screen notice and then the paged notice of the tiny data set, each file
// replaced by one that shows one point, on a console whose line number is 6,
// as after the greeting. Every byte is compared, and what is left of the
// typed answers for the main menu.
#include "viewer/notice_screens.h"

#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "console/concat.h"
#include "support/failures.h"
#include "support/screens.h"
#include "support/session.h"
#include "support/viewer_run.h"

namespace pendrel::test {
namespace {

struct NoticeCase {
  std::string name;
  std::map<std::string, std::string> files;  // laid over the tiny data set
  std::string keys;                          // typed at the pauses
  std::string shown;                         // the console bytes of both notices
  std::string left = "";                     // typed beyond the pauses, left to the main menu
};

/// The console line number after the greeting.
constexpr int line_at_call = 6;

void PrintTo(const NoticeCase& c, std::ostream* out) { *out << c.name; }

// The default notices of the tiny data set as shown with their pauses.
const std::string screen_notice = clear + row(tiny::screen_notice) + bottom + screen_pause;
const std::string paged_notice = clear + line(tiny::paged_notice) + bottom + paged_pause;

std::string c100() { return chars(78, 'c') + "XY" + "0123456789ABCDEFGHIJ"; }
std::string b80() { return chars(78, 'b') + "YZ"; }

std::string paged_lines(int first, int last) {
  std::string bytes;
  for (int i = first; i <= last; ++i)
    bytes += line(concat("p", std::to_string(i)));
  return bytes;
}

std::vector<NoticeCase> notice_cases() {
  return {
      // The screen notice: the first line is never shown, then every second line.
      {"ScreenSevenLinesShowTheSecondFourthAndSixth",
       {{"screen.doc", numbered_file("n", 1, 7)}},
       "\n\n",
       clear + row("n2") + row("n4") + row("n6") + bottom + screen_pause + paged_notice},
      {"ScreenEightLinesShowTheEighthToo",
       {{"screen.doc", numbered_file("n", 1, 8)}},
       "\n\n",
       clear + row("n2") + row("n4") + row("n6") + row("n8") + bottom + screen_pause + paged_notice},
      {"ScreenEmptyFileClearsAndPauses", {{"screen.doc", ""}}, "\n\n", clear + bottom + screen_pause + paged_notice},
      {"ScreenOneLineClearsAndPauses",
       {{"screen.doc", "only a title\n"}},
       "\n\n",
       clear + bottom + screen_pause + paged_notice},
      {"ScreenOneLineWithoutLineEnd",
       {{"screen.doc", "only a title"}},
       "\n\n",
       clear + bottom + screen_pause + paged_notice},
      {"ScreenShorterLineAfterALongerOneShowsNoTrace",
       {{"screen.doc", "title\nA much longer line of notice text\nskipped\nShort\nskipped\n"}},
       "\n\n",
       clear + row("A much longer line of notice text") + row("Short") + bottom + screen_pause + paged_notice},
      {"ScreenLongLinesSkipTheirOwnRest",
       {{"screen.doc", "title\n" + c100() + "\nNext\nHidden\n" + chars(80, 'e') + "\nAfter\n"}},
       "\n\n",
       // 100 characters: 78 shown, the rest of that line skipped; 80: its line end skipped
       clear + row(chars(78, 'c')) + row("Next") + row(chars(78, 'e')) + row("After") + bottom + screen_pause +
           paged_notice},

      {"ScreenLongFirstLineHidesOnlyItsFirstEighty",
       {{"screen.doc", chars(80, 't') + "rest of the title\nskipped\nShown\n"}},
       "\n\n",
       clear + row("rest of the title") + row("Shown") + bottom + screen_pause + paged_notice},

      // The paged notice: every line, as it is, 22 to a page.
      {"PagedTwentyTwoLinesOnePage",
       {{"paged.doc", numbered_file("p", 1, 22)}},
       "\n\n",
       screen_notice + clear + paged_lines(1, 22) + bottom + paged_pause},
      {"PagedTwentyThreeLinesTwoPages",
       {{"paged.doc", numbered_file("p", 1, 23)}},
       "\n\n\n",
       // the second page on a screen of its own
       screen_notice + clear + paged_lines(1, 22) + bottom + paged_pause + clear + line("p23") + bottom + paged_pause},
      {"PagedEmptyFileClearsWithoutAPause", {{"paged.doc", ""}}, "\n", screen_notice + clear},
      {"PagedLongLinesSplitAndCountOnce",
       {{"paged.doc", numbered_file("p", 1, 21) + c100() + "\n" + b80() + "\n\nlast\n"}},
       "\n\n\n",
       screen_notice + clear + paged_lines(1, 21) + line(chars(78, 'c')) +
           line("XY")                                             // the 22nd line of the page, split in two rows
           + bottom + paged_pause + clear + line("0123456789ABCDEFGHIJ")  // the rest of the 100, a line of its own
           + line(chars(78, 'b')) + line("YZ")                    // 80 characters ...
           + crlf                                                 // ... and the empty line its line end makes
           + crlf                                                 // the empty line of the file
           + line("last") + bottom + paged_pause},

      // What is typed at a pause.
      {"TextBeforeReturnIsDropped", {}, "abc\nhi there\n7\n", screen_notice + paged_notice, "7\n"},
      {"FiveCharactersAtTheScreenPauseAnswerThePagedPause", {}, "abcde\n7\n", screen_notice + paged_notice, "7\n"},
      {"SixCharactersAtTheScreenPauseSpillIntoThePagedPause", {}, "abcdef\n7\n", screen_notice + paged_notice, "7\n"},
      // the main menu reads the empty line: no choice yet, the menu again
      {"TenCharactersAtThePagedPauseLeaveTheirLineEnd", {}, "\n0123456789\n7\n", screen_notice + paged_notice, "\n7\n"},
      // the main menu reads the eleventh character, 1: the foreword
      {"ElevenCharactersAtThePagedPauseLeaveTheEleventh",
       {},
       "\n01234567891\ne\n7\n",
       screen_notice + paged_notice,
       "1\ne\n7\n"},

  };
}

class NoticeRun : public ::testing::TestWithParam<NoticeCase> {};

TEST_P(NoticeRun, ShowsBothNoticesByteForByte) {
  const NoticeCase& c = GetParam();
  DataSet data = tiny_data_set();
  for (const auto& [name, content] : c.files) data.files[name] = content;
  ViewerRun run(data, c.keys, line_at_call);
  show_notice_screen(run.console, "screen.doc");
  show_notice_pages(run.console, "paged.doc");
  expect_run(run, c.shown, c.left, std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(Notices, NoticeRun, ::testing::ValuesIn(notice_cases()),
                         [](const auto& info) { return info.param.name; });

// A missing notice file fails where it is opened, before its screen is cleared.
// A wider screen shows each line of the screen notice as far as the line
// buffer holds it (80 characters), never more.
TEST(Notices, TheScreenNoticeShowsNoMoreThanALineHoldsOnAWiderScreen) {
  DataSet data = tiny_data_set();
  data.files["screen.doc"] = "title\n" + c100() + "\nshort\n";
  ViewerRun run(data, "\n", line_at_call);
  run.console.screen = ScreenSize{40, 120};
  show_notice_screen(run.console, "screen.doc");
  EXPECT_TRUE(same_bytes(clear + line(chars(78, 'c') + "XY") + line("short" + chars(75, ' ')) + "\x1b[40;1H" + screen_pause,
                         run.screen.written()));
}

TEST(Notices, AMissingFileFailsBeforeItsScreen) {
  ViewerRun run({}, "\n\n", line_at_call);
  EXPECT_EQ(FailureKind::missing_file, caught([&] { show_notice_screen(run.console, "screen.doc"); }).kind);
  EXPECT_EQ(FailureKind::missing_file, caught([&] { show_notice_pages(run.console, "paged.doc"); }).kind);
  EXPECT_EQ("", run.screen.written());
}

}  // namespace
}  // namespace pendrel::test
