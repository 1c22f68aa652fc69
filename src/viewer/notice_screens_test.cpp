// Whole sessions through the two start-up notices: the screen notice and the
// paged notice of the tiny data set replaced by files that show one point each,
// what is typed at the pauses, then the main menu and 7.
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/session.h"
#include "support/screens.h"

namespace pendrel::test {
namespace {
namespace fs = std::filesystem;

struct NoticeCase {
  std::string name;
  std::map<std::string, std::string> files;  // laid over the tiny data set
  std::string keys;                          // the whole input
  std::string shown;                         // the console bytes after the greeting
  int status = 0;
};

void PrintTo(const NoticeCase& c, std::ostream* out) { *out << c.name; }

// The default notices of the tiny data set as shown with their pauses.
const std::string screen_notice = clear + row(tiny::screen_notice) + bottom + screen_pause;
const std::string paged_notice = clear + line(tiny::paged_notice) + bottom + paged_pause;
const std::string to_the_end = end_of_initializations + tiny_main_menu() + farewell();

std::string c100() { return chars(78, 'c') + "XY" + "0123456789ABCDEFGHIJ"; }
std::string b80() { return chars(78, 'b') + "YZ"; }

std::string paged_lines(int first, int last) {
  std::string bytes;
  for (int i = first; i <= last; ++i) bytes += line("p" + std::to_string(i));
  return bytes;
}

std::vector<NoticeCase> notice_cases() {
  return {
      // The screen notice: the first line is never shown, then every second line.
      {"ScreenSevenLinesShowTheSecondFourthAndSixth", {{"screen.doc", numbered_file("n", 1, 7)}}, "\n\n7\n",
       clear + row("n2") + row("n4") + row("n6") + bottom + screen_pause + paged_notice + to_the_end},
      {"ScreenEightLinesShowTheEighthToo", {{"screen.doc", numbered_file("n", 1, 8)}}, "\n\n7\n",
       clear + row("n2") + row("n4") + row("n6") + row("n8") + bottom + screen_pause + paged_notice + to_the_end},
      {"ScreenEmptyFileClearsAndPauses", {{"screen.doc", ""}}, "\n\n7\n",
       clear + bottom + screen_pause + paged_notice + to_the_end},
      {"ScreenOneLineClearsAndPauses", {{"screen.doc", "only a title\n"}}, "\n\n7\n",
       clear + bottom + screen_pause + paged_notice + to_the_end},
      {"ScreenOneLineWithoutLineEnd", {{"screen.doc", "only a title"}}, "\n\n7\n",
       clear + bottom + screen_pause + paged_notice + to_the_end},
      {"ScreenShorterLineAfterALongerOneShowsNoTrace",
       {{"screen.doc", "title\nA much longer line of notice text\nskipped\nShort\nskipped\n"}}, "\n\n7\n",
       clear + row("A much longer line of notice text") + row("Short") + bottom + screen_pause + paged_notice +
           to_the_end},
      {"ScreenLongLinesSkipTheirOwnRest",
       {{"screen.doc", "title\n" + c100() + "\nNext\nHidden\n" + chars(80, 'e') + "\nAfter\n"}}, "\n\n7\n",
       // 100 characters: 78 shown, the rest of that line skipped; 80: its line end skipped
       clear + row(chars(78, 'c')) + row("Next") + row(chars(78, 'e')) + row("After") + bottom + screen_pause +
           paged_notice + to_the_end},

      {"ScreenLongFirstLineHidesOnlyItsFirstEighty",
       {{"screen.doc", chars(80, 't') + "rest of the title\nskipped\nShown\n"}}, "\n\n7\n",
       clear + row("rest of the title") + row("Shown") + bottom + screen_pause + paged_notice + to_the_end},

      // The paged notice: every line, as it is, 22 to a page.
      {"PagedTwentyTwoLinesOnePage", {{"paged.doc", numbered_file("p", 1, 22)}}, "\n\n7\n",
       screen_notice + clear + paged_lines(1, 22) + bottom + paged_pause + to_the_end},
      {"PagedTwentyThreeLinesTwoPages", {{"paged.doc", numbered_file("p", 1, 23)}}, "\n\n\n7\n",
       // the second page is written below the first pause, with no clear
       screen_notice + clear + paged_lines(1, 22) + bottom + paged_pause + line("p23") + bottom + paged_pause +
           to_the_end},
      {"PagedEmptyFileClearsWithoutAPause", {{"paged.doc", ""}}, "\n7\n", screen_notice + clear + to_the_end},
      {"PagedLongLinesSplitAndCountOnce",
       {{"paged.doc", numbered_file("p", 1, 21) + c100() + "\n" + b80() + "\n\nlast\n"}}, "\n\n\n7\n",
       screen_notice + clear + paged_lines(1, 21)
           + line(chars(78, 'c')) + line("XY")  // the 22nd line of the page, split in two rows
           + bottom + paged_pause
           + line("0123456789ABCDEFGHIJ")           // the rest of the 100, a line of its own
           + line(chars(78, 'b')) + line("YZ")      // 80 characters ...
           + crlf                                   // ... and the empty line its line end makes
           + crlf                                   // the empty line of the file
           + line("last") + bottom + paged_pause + to_the_end},

      // What is typed at a pause.
      {"TextBeforeReturnIsDropped", {}, "abc\nhi there\n7\n", screen_notice + paged_notice + to_the_end},
      {"FiveCharactersAtTheScreenPauseAnswerThePagedPause", {}, "abcde\n7\n",
       screen_notice + paged_notice + to_the_end},
      {"SixCharactersAtTheScreenPauseSpillIntoThePagedPause", {}, "abcdef\n7\n",
       screen_notice + paged_notice + to_the_end},
      {"TenCharactersAtThePagedPauseAnswerTheMainMenu", {}, "\n0123456789\n7\n",
       // the main menu reads the empty line: no choice yet, the menu again
       screen_notice + paged_notice + end_of_initializations + tiny_main_menu() + tiny_main_menu() + farewell()},
      {"ElevenCharactersAtThePagedPauseChooseTheForeword", {}, "\n01234567891\ne\n7\n",
       screen_notice + paged_notice + end_of_initializations + tiny_main_menu() + clear + row(tiny::foreword) + bottom +
           short_cmd + tiny_main_menu() + farewell()},

      // Missing notice files end the start-up.
      {"MissingScreenNoticeEndsTheRun", {{"REVuruv", "index.doc\r\ncredits.doc\r\npaged.doc\r\ndocs/\r\nsaved.txt\r\n"
                                                     "main.mnu\r\nannex.mnu\r\nchapter.mnu\r\nnone.doc\r\n"}},
       "\n\n7\n", report("missing_file"), 1},
      {"MissingPagedNoticeEndsTheRun", {{"REVuruv", "index.doc\r\ncredits.doc\r\nnone.doc\r\ndocs/\r\nsaved.txt\r\n"
                                                    "main.mnu\r\nannex.mnu\r\nchapter.mnu\r\nscreen.doc\r\n"}},
       "\n\n7\n", screen_notice + report("missing_file"), 1},
  };
}

class NoticeSession : public ::testing::TestWithParam<NoticeCase> {};

TEST_P(NoticeSession, PlaysByteForByte) {
  const NoticeCase& c = GetParam();
  DataSet data = tiny_data_set();
  for (const auto& [name, content] : c.files) data.files[name] = content;
  TempFolder dir = write_data_set(data);
  SessionResult result = run_session_in(dir, c.keys);
  EXPECT_TRUE(same_bytes(greeting() + c.shown, result.output));
  EXPECT_EQ(c.status, result.status);
}

INSTANTIATE_TEST_SUITE_P(Notices, NoticeSession, ::testing::ValuesIn(notice_cases()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace pendrel::test
