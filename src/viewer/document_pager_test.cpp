// Whole sessions through the document pager: the foreword of the tiny data set
// replaced by a small document that shows one point of the pager, paged with a
// few answers, then the main menu and the farewell. Every byte is compared.
//
// The console line number at the pager's first command line is 15 plus the
// line ends the first screen wrote: the start-up writes 10 line ends and the
// main menu 4. So the command line goes to the bottom row only after a screen
// of at most 5 rows, and only while no more than 20 - 15 line ends followed.
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/session.h"
#include "support/screens.h"

namespace pendrel::test {
namespace {
namespace fs = std::filesystem;

const std::string foreword_title = "Foreword         ";

struct PagerCase {
  std::string name;
  std::string document;             // docs/foreward.doc
  std::string keys;                 // typed after choosing 1 at the main menu, up to leaving the pager
  std::string shown;                // the console bytes between the main-menu prompt and the next main menu
  std::optional<std::string> saved; // saved.txt afterwards; nullopt: no save file may exist
  std::string more_keys = "7\n";    // typed at the main menu after the pager
  std::string after = tiny_main_menu() + farewell();
};

void PrintTo(const PagerCase& c, std::ostream* out) { *out << c.name; }

std::string a79() { return chars(78, 'a') + "Z"; }
std::string b80() { return chars(78, 'b') + "YZ"; }
std::string c100() { return chars(78, 'c') + "XY" + "0123456789ABCDEFGHIJ"; }
std::string d80() { return chars(78, 'd') + "WX"; }

std::vector<PagerCase> pager_cases() {
  const std::string one_two = clear + row("One") + row("Two");  // two rows: line 17 after them
  return {
      {"EmptyDocumentClearsNothingAndOffersTheShortLine", "", "c\ne\n",
       // line 15: moved; after C the command line simply comes again, still moved (line 16)
       bottom + short_cmd + bottom + short_cmd, std::nullopt},
      {"TwentyOneLinesFillOneScreen", numbered_file("Line ", 1, 21), "c\nC\n\ne\n",
       // 21 rows take the line number to 36: the command line follows the last row
       clear + numbered_rows("Line ", 1, 21) + short_cmd + short_cmd + short_cmd + short_cmd, std::nullopt},
      {"TwentyOneLinesAndAFinalEmptyLineFillOneScreen", numbered_file("Line ", 1, 21) + "\n", "c\ne\n",
       // the document ends before a final empty line: nothing is left after the 21st
       clear + numbered_rows("Line ", 1, 21) + short_cmd + short_cmd, std::nullopt},
      {"TwentyTwoLinesNeedASecondScreen", numbered_file("Line ", 1, 22), "c\ne\n",
       clear + numbered_rows("Line ", 1, 21) + full_cmd + clear + row("Line 22") + short_cmd, std::nullopt},
      {"LongLinesTakeTwoRowsAndSaveAsRead",
       a79() + "\n" + b80() + "\nnext\n" + c100() + "\n" + d80() + "\n", "s\ne\n",
       clear + line(chars(78, 'a')) + line("Z")      // 79: 78 + 1, the second row not padded
           + line(chars(78, 'b')) + line("YZ")       // 80: 78 + 2 ...
           + row("")                                 // ... and the empty line its line end makes
           + row("next")                             //
           + line(chars(78, 'c')) + line("XY")       // 100: 78 + 2 from the first 80 ...
           + row("0123456789ABCDEFGHIJ")             // ... and the other 20 as a line of their own
           + line(chars(78, 'd')) + line("WX")       // 80 as the last line: no empty line after it
           + short_cmd + short_cmd,                  // 11 rows: line 26, not moved
       piece_start(foreword_title) + line(a79()) + line(b80()) + crlf + line("next") +
           line(chars(78, 'c') + "XY") + line("0123456789ABCDEFGHIJ") + line(d80()) + piece_end},
      {"EightyCharactersLastWithoutLineEnd", "top\n" + d80(), "e\n",
       clear + row("top") + line(chars(78, 'd')) + line("WX") + bottom + short_cmd, std::nullopt},
      {"EightyCharactersThenTwoEmptyLinesMakeARunOfThree", b80() + "\n\n\nX\n", "s\ne\n",
       // the empty line the 80 characters leave behind starts the run: the
       // file's second empty line is the third of the run and is hidden
       // five rows: line 20, moved; after S line 21, not moved
       clear + line(chars(78, 'b')) + line("YZ") + row("") + row("") + row("X") + bottom + short_cmd + short_cmd,
       piece_start(foreword_title) + line(b80()) + saved_lines({"", "", "", "X"}) + piece_end},
      {"PageBreaksOnlyEndLines", "\fA\fB\n\fC\r\n\f\fD\r\n\x1a", "s\ne\n",
       // a leading page break ends an empty line; one after a line end adds
       // nothing; CR and Ctrl-Z count as nothing; no page break ends a screen
       clear + row("") + row("A") + row("B") + row("C") + row("D") + bottom + short_cmd + short_cmd,
       piece_start(foreword_title) + saved_lines({"", "A", "B", "C", "D"}) + piece_end},
      {"FiveEmptyLinesShowAsTwoAndSaveAsFive", "A\n\n\n\n\n\nB\n", "s\ne\n",
       clear + row("A") + row("") + row("") + row("B") + bottom + short_cmd + bottom + short_cmd,
       piece_start(foreword_title) + saved_lines({"A", "", "", "", "", "", "B"}) + piece_end},
      {"EmptyLineRunGoesOnAcrossAScreenBoundary",
       numbered_file("L", 1, 19) + "\n\n\n\n\nAfter\nLast\n", "c\ne\n",
       clear + numbered_rows("L", 1, 19) + row("") + row("") + full_cmd
           // the next three empty lines are the 3rd to 5th of the run: hidden, and
           // each read while no row is written yet clears the screen again
           + clear + clear + clear + clear + row("After") + row("Last") + short_cmd,
       std::nullopt},
      {"EmptyLineRunGoesOnAcrossDisplayAgain", "\n\nB\n\n\n\n", "d\ne\n",
       // five rows: line 20, still moved
       clear + row("") + row("") + row("B") + row("") + row("") + bottom + short_cmd
           // the run of two at the end goes on at the first line again: two lines hidden
           + clear + clear + clear + row("B") + row("") + row("") + short_cmd,
       std::nullopt},
      {"RefusedAnswersMoveBackAndAskAgain", "One\nTwo\n", "x\n?\n \n c\ne\n",
       one_two + bottom + short_cmd   // line 17: moved
           + refused + bottom + short_cmd  // line 19: moved
           + refused + short_cmd           // line 21: no longer moved
           + refused + short_cmd + refused + short_cmd,
       std::nullopt},
      {"EmptyAnswerAfterARefusedOneContinues", numbered_file("Line ", 1, 30), "x\n\ne\n",
       clear + numbered_rows("Line ", 1, 21) + full_cmd + refused + full_cmd + clear + numbered_rows("Line ", 22, 30) +
           short_cmd,
       std::nullopt},
      {"OnlyTheFirstCharacterOfAWordCounts", "One\nTwo\n", "display\nSave\nexit now\n",
       one_two + bottom + short_cmd + one_two + bottom + short_cmd + short_cmd,
       piece_start(foreword_title) + saved_lines({"One", "Two"}) + piece_end},
      {"TenCharacterAnswersLeaveTheirLineEnd", "One\nTwo\n", "continue12\nexit now!!\ne\n",
       one_two + bottom + short_cmd  // continue12: C ...
           + bottom + short_cmd      // ... and its line end answers this one at once: C again
           + bottom + short_cmd      // exit now!!: E, and the main menu reads its line end:
           + tiny_main_menu()        // the empty answer repeats the choice 1
           + one_two + short_cmd,    // line 26: not moved
       std::nullopt},
      {"ElevenCharacterAnswerSpillsIntoTheNextRead", "One\nTwo\n", "cccccccccce\n",
       one_two + bottom + short_cmd + bottom + short_cmd, std::nullopt},
      {"SaveTwiceWritesOnePiece", "One\nTwo\n", "s\nS\ne\n",
       one_two + bottom + short_cmd + bottom + short_cmd + bottom + short_cmd,
       piece_start(foreword_title) + saved_lines({"One", "Two"}) + piece_end},
      {"DisplayAgainAfterSaveSavesTheLinesAgain", "One\nTwo\nThree\n", "s\nd\ne\n",
       clear + row("One") + row("Two") + row("Three") + bottom + short_cmd + bottom + short_cmd + clear + row("One") +
           row("Two") + row("Three") + short_cmd,
       piece_start(foreword_title) + saved_lines({"One", "Two", "Three", "One", "Two", "Three"}) + piece_end},
      {"SaveWithOneLineReadCopiesNoLine", "Only\n", "s\ne\n",
       clear + row("Only") + bottom + short_cmd + bottom + short_cmd, piece_start(foreword_title) + piece_end},
      {"SaveOfAnEmptyDocument", "", "s\ne\n", bottom + short_cmd + bottom + short_cmd,
       piece_start(foreword_title) + piece_end},
      {"SaveOnTheThirdScreenCopiesFromTheFirstLine", numbered_file("Line ", 1, 50), "c\nc\ns\ne\n",
       clear + numbered_rows("Line ", 1, 21) + full_cmd + clear + numbered_rows("Line ", 22, 42) + full_cmd + clear +
           numbered_rows("Line ", 43, 50) + short_cmd + short_cmd,
       piece_start(foreword_title) + numbered_saved("Line ", 1, 50) + piece_end},
      {"ContinueAfterSaveAddsTheLinesReadThen", numbered_file("Line ", 1, 50), "s\nc\ne\n",
       clear + numbered_rows("Line ", 1, 21) + full_cmd + full_cmd + clear + numbered_rows("Line ", 22, 42) + full_cmd,
       piece_start(foreword_title) + numbered_saved("Line ", 1, 42) + piece_end},
      {"LeavingWithoutSaveWritesNoFile", numbered_file("Line ", 1, 30), "c\nd\ne\n",
       clear + numbered_rows("Line ", 1, 21) + full_cmd + clear + numbered_rows("Line ", 22, 30) + short_cmd + clear +
           numbered_rows("Line ", 1, 21) + full_cmd,
       std::nullopt},
  };
}

class PagerSession : public ::testing::TestWithParam<PagerCase> {};

TEST_P(PagerSession, PlaysByteForByte) {
  const PagerCase& c = GetParam();
  DataSet data = tiny_data_set();
  data.files["docs/foreward.doc"] = c.document;
  TempFolder dir = write_data_set(data);
  SessionResult result = run_session_in(dir, "\n\n1\n" + c.keys + c.more_keys);
  EXPECT_TRUE(same_bytes(tiny_startup() + tiny_main_menu() + c.shown + c.after, result.output));
  EXPECT_EQ(0, result.status);
  expect_save_file(dir, c.saved);
}

INSTANTIATE_TEST_SUITE_P(Pager, PagerSession, ::testing::ValuesIn(pager_cases()),
                         [](const auto& info) { return info.param.name; });

// A document that cannot be opened ends the run with the report.
TEST(PagerDocument, UnopenableDocumentEndsTheRun) {
  struct Case {
    std::string name;
    bool as_folder;  // docs/foreward.doc is a folder, else it is missing
    std::string kind;
  };
  for (const Case& c : std::vector<Case>{{"missing", false, "missing_file"}, {"a folder", true, "file_refused"}}) {
    SCOPED_TRACE(c.name);
    DataSet data = tiny_data_set();
    data.files.erase("docs/foreward.doc");
    TempFolder dir = write_data_set(data);
    if (c.as_folder) fs::create_directory(dir / "docs" / "foreward.doc");
    SessionResult result = run_session_in(dir, "\n\n1\ne\n7\n");
    EXPECT_TRUE(same_bytes(tiny_startup() + tiny_main_menu() + report(c.kind), result.output));
    EXPECT_EQ(1, result.status);
  }
}

// Counts do not stop at 16 bits: a document of more than 32767 lines pages to
// its end and its whole text is copied at S; a run of more than 32767 empty
// lines stays hidden to its end.
TEST(PagerLongDocument, PagesAndSavesMoreThan32767Lines) {
  constexpr int total = 33000;  // 1571 full screens and one of 9 lines
  DataSet data = tiny_data_set();
  data.files["docs/foreward.doc"] = numbered_file("Line ", 1, total);
  data.files["docs/toc.doc"] = "Top\n" + std::string(33000, '\n') + "Bottom\n";
  TempFolder dir = write_data_set(data);

  std::string keys = "\n\n1\n";
  std::string expected = tiny_startup() + tiny_main_menu();
  for (int first = 1; first <= total; first += 21) {
    int last = std::min(first + 20, total);
    expected += clear + numbered_rows("Line ", first, last) + (last == total ? short_cmd : full_cmd);
    keys += last == total ? "s\n" : "\n";
  }
  expected += short_cmd;  // after S
  keys += "e\n2\ns\ne\n7\n";
  expected += tiny_main_menu();
  // the table of contents: the first two empty lines of the run show, the other 32998 do not
  expected += clear + row("Top") + row("") + row("") + row("Bottom") + short_cmd + short_cmd;
  expected += tiny_main_menu() + farewell();

  SessionResult result = run_session_in(dir, keys);
  EXPECT_TRUE(same_bytes(expected, result.output));
  EXPECT_EQ(0, result.status);
  std::string empties;  // the 33000 empty lines, all saved
  for (int i = 0; i < 33000; ++i) empties += crlf;
  std::string saved = piece_start(foreword_title) + numbered_saved("Line ", 1, total) + piece_end + piece_start("Table of Contents") +
          line("Top") + empties + line("Bottom") + piece_end;
  EXPECT_TRUE(same_bytes(saved, read_file(dir / "saved.txt")));
}

}  // namespace
}  // namespace pendrel::test
