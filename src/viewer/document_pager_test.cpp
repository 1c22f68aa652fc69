// The document pager's rules, called directly as the main menu calls it: a
// document of a few lines that shows one point each, paged with a few
// answers on a console whose line number is 15, as after the start-up and
// the main menu of the tiny data set. Every byte written is compared, and
// what is left of the typed answers when the pager returns.
//
// The command line goes to the bottom row only while the console line
// number is below 21: after a first screen of at most 5 rows, and only while
// no more than 20 - 15 line ends followed.
#include "viewer/document_pager.h"

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/failures.h"
#include "support/screens.h"
#include "support/session.h"
#include "support/viewer_run.h"

namespace pendrel::test {
namespace {
namespace fs = std::filesystem;

const std::string foreword_title = "Foreword         ";

struct PagerCase {
  std::string name;
  std::string document;              // the document file
  std::string keys;                  // typed while the pager runs
  std::string shown;                 // the console bytes the pager writes
  std::optional<std::string> saved;  // the save file afterwards; nullopt: none may exist
  std::string left = "";             // what is typed beyond the pager's answers, left to the caller
};

/// The console line number when the main menu calls the pager on the tiny data set.
constexpr int line_at_call = 15;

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
      {"LongLinesTakeTwoRowsAndSaveAsRead", a79() + "\n" + b80() + "\nnext\n" + c100() + "\n" + d80() + "\n", "s\ne\n",
       clear + line(chars(78, 'a')) + line("Z")  // 79: 78 + 1, the second row not padded
           + line(chars(78, 'b')) + line("YZ")   // 80: 78 + 2 ...
           + row("")                             // ... and the empty line its line end makes
           + row("next")                         //
           + line(chars(78, 'c')) + line("XY")   // 100: 78 + 2 from the first 80 ...
           + row("0123456789ABCDEFGHIJ")         // ... and the other 20 as a line of their own
           + line(chars(78, 'd')) + line("WX")   // 80 as the last line: no empty line after it
           + short_cmd + short_cmd,              // 11 rows: line 26, not moved
       piece_start(foreword_title) + line(a79()) + line(b80()) + crlf + line("next") + line(chars(78, 'c') + "XY") +
           line("0123456789ABCDEFGHIJ") + line(d80()) + piece_end},
      {"EightyCharactersLastWithoutLineEnd", "top\n" + d80(), "e\n",
       clear + row("top") + line(chars(78, 'd')) + line("WX") + bottom + short_cmd, std::nullopt},
      {"EightyCharactersThenTwoEmptyLinesMakeARunOfThree", b80() + "\n\n\nX\n", "s\ne\n",
       // the empty line the 80 characters leave behind starts the run: the
       // file's second empty line is the third of the run and is hidden
       // five rows: line 20, moved; the prompt writes no line end, so after S moved again
       clear + line(chars(78, 'b')) + line("YZ") + row("") + row("") + row("X") + bottom + short_cmd + bottom +
           short_cmd,
       piece_start(foreword_title) + line(b80()) + saved_lines({"", "", "", "X"}) + piece_end},
      {"PageBreaksOnlyEndLines", "\fA\fB\n\fC\r\n\f\fD\r\n\x1a", "s\ne\n",
       // a leading page break ends an empty line; one after a line end adds
       // nothing; CR and Ctrl-Z count as nothing; no page break ends a screen
       clear + row("") + row("A") + row("B") + row("C") + row("D") + bottom + short_cmd + bottom + short_cmd,
       piece_start(foreword_title) + saved_lines({"", "A", "B", "C", "D"}) + piece_end},
      {"FiveEmptyLinesShowAsTwoAndSaveAsFive", "A\n\n\n\n\n\nB\n", "s\ne\n",
       clear + row("A") + row("") + row("") + row("B") + bottom + short_cmd + bottom + short_cmd,
       piece_start(foreword_title) + saved_lines({"A", "", "", "", "", "", "B"}) + piece_end},
      {"EmptyLineRunGoesOnAcrossAScreenBoundary", numbered_file("L", 1, 19) + "\n\n\n\n\nAfter\nLast\n", "c\ne\n",
       clear + numbered_rows("L", 1, 19) + row("") + row("") +
           full_cmd
           // the next three empty lines are the 3rd to 5th of the run: hidden, and
           // each read while no row is written yet clears the screen again
           + clear + clear + clear + clear + row("After") + row("Last") + short_cmd,
       std::nullopt},
      {"EmptyLineRunGoesOnAcrossDisplayAgain", "\n\nB\n\n\n\n", "d\ne\n",
       // five rows: line 20, still moved
       clear + row("") + row("") + row("B") + row("") + row("") + bottom +
           short_cmd
           // the run of two at the end goes on at the first line again: two lines hidden
           + clear + clear + clear + row("B") + row("") + row("") + short_cmd,
       std::nullopt},
      {"RefusedAnswersMoveBackAndAskAgain", "One\nTwo\n", "x\n!\n \n c\ne\n",
       one_two + bottom + short_cmd        // line 17: moved
           + refused + bottom + short_cmd  // line 18: moved
           + refused + bottom + short_cmd  // line 19: moved
           + refused + bottom + short_cmd  // line 20: moved
           + refused + short_cmd,          // line 21: no longer moved
       std::nullopt},
      {"EmptyAnswerAfterARefusedOneContinues", numbered_file("Line ", 1, 30), "x\n\ne\n",
       clear + numbered_rows("Line ", 1, 21) + full_cmd + refused + full_cmd + clear + numbered_rows("Line ", 22, 30) +
           short_cmd,
       std::nullopt},
      {"OnlyTheFirstCharacterOfAWordCounts", "One\nTwo\n", "display\nSave\nexit now\n",
       one_two + bottom + short_cmd + one_two + bottom + short_cmd + bottom + short_cmd,
       piece_start(foreword_title) + saved_lines({"One", "Two"}) + piece_end},
      {"TenCharacterAnswersLeaveTheirLineEnd", "One\nTwo\n", "continue12\nexit now!!\ne\n",
       one_two + bottom + short_cmd  // continue12: C ...
           + bottom + short_cmd      // ... and its line end answers this one at once: C again
           + bottom + short_cmd,     // exit now!!: E
       std::nullopt, "\ne\n"},       // its line end is the caller's next answer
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

class PagerRun : public ::testing::TestWithParam<PagerCase> {};

TEST_P(PagerRun, ShowsAndSavesByteForByte) {
  const PagerCase& c = GetParam();
  ViewerRun run({{{"foreward.doc", c.document}}}, c.keys, line_at_call);
  show_document(run.console, "foreward.doc", foreword_title, run.save);
  expect_run(run, c.shown, c.left, c.saved);
}

INSTANTIATE_TEST_SUITE_P(Pager, PagerRun, ::testing::ValuesIn(pager_cases()),
                         [](const auto& info) { return info.param.name; });

// A document that cannot be opened fails before anything is shown.
TEST(PagerDocument, UnopenableDocumentFailsBeforeAnythingIsShown) {
  struct Case {
    std::string name;
    bool as_folder;  // the document is a folder, else it is missing
    FailureKind kind;
  };
  for (const Case& c : std::vector<Case>{{"missing", false, FailureKind::missing_file},
                                         {"a folder", true, FailureKind::file_refused}}) {
    SCOPED_TRACE(c.name);
    ViewerRun run({}, "e\n", line_at_call);
    if (c.as_folder) fs::create_directory("foreward.doc");
    Failure failure = caught([&] { show_document(run.console, "foreward.doc", foreword_title, run.save); });
    EXPECT_EQ(c.kind, failure.kind);
    EXPECT_EQ("", run.screen.written());
    EXPECT_EQ("e\n", run.screen.unread());
  }
}

// Counts do not stop at 16 bits: a document of more than 32767 lines pages to
// its end and its whole text is copied at S; a run of more than 32767 empty
// lines stays hidden to its end. Two calls on one console, as the main menu
// makes them, save two pieces.
TEST(PagerLongDocument, PagesAndSavesMoreThan32767Lines) {
  constexpr int total = 33000;  // 1571 full screens and one of 9 lines
  std::string keys;
  std::string expected;
  for (int first = 1; first <= total; first += 21) {
    int last = std::min(first + 20, total);
    expected += clear + numbered_rows("Line ", first, last) + (last == total ? short_cmd : full_cmd);
    keys += last == total ? "s\n" : "\n";
  }
  expected += short_cmd;  // after S
  keys +=
      "e\n"
      "s\ne\n";
  // the table of contents: the first two empty lines of the run show, the other 32998 do not
  expected += clear + row("Top") + row("") + row("") + row("Bottom") + short_cmd + short_cmd;

  ViewerRun run({{{"foreward.doc", numbered_file("Line ", 1, total)},
                  {"toc.doc", "Top\n" + std::string(33000, '\n') + "Bottom\n"}}},
                keys, line_at_call);
  show_document(run.console, "foreward.doc", foreword_title, run.save);
  show_document(run.console, "toc.doc", "Table of Contents", run.save);
  EXPECT_TRUE(same_bytes(expected, run.screen.written()));
  std::string empties;  // the 33000 empty lines, all saved
  for (int i = 0; i < 33000; ++i) empties += crlf;
  std::string saved = piece_start(foreword_title) + numbered_saved("Line ", 1, total) + piece_end +
                      piece_start("Table of Contents") + line("Top") + empties + line("Bottom") + piece_end;
  EXPECT_TRUE(same_bytes(saved, run.saved().value_or("(no save file)")));
}

}  // namespace
}  // namespace pendrel::test
