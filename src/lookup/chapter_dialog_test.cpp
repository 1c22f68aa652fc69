// The chapter reference dialog, called directly as the main menu calls it:
// the questions and what it does with the answers: the passage it finds for
// a reference (its file, start and end line, the subject of a saved piece),
// the invalid-reference report, the questions that come again, answers that
// spill into the next read, the leave question, and the failures it lets
// through. How a passage is paged is the reference display's test.
//
// The expected bytes are put together from the screens a user meets: the
// chapter menu, the three questions, the pages of a passage under its
// command line, the report and the leave question.
#include "lookup/chapter_dialog.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "catalogue/first_edition.h"
#include "catalogue/reference_index.h"
#include "console/failure.h"
#include "support/chapter_texts.h"
#include "support/key_script.h"
#include "support/screens.h"
#include "support/session.h"
#include "support/viewer_run.h"

namespace pendrel::test {
namespace {

/// The console line number when the main menu calls the dialog on the tiny data set.
constexpr int line_at_call = 15;

// ---- What the screens look like ------------------------------------------

// The chapter menu as a pass shows it (the file is listed after a clear of its own).
std::string chapter_menu() { return clear + row(tiny::chapter_menu) + row("  1 Introduction   3 Declarations"); }

// Entering the dialog: the pass clears the screen, the first pass asks nothing.
std::string first_pass() { return clear + chapter_menu() + questions; }

// A later pass: the leave question, then (staying) the menu and the questions.
std::string next_pass_staying() { return clear + leave_question + clear + chapter_menu() + questions; }
std::string leaving() { return clear + leave_question + clear; }

std::string invalid_report(std::string_view report_line) {
  return "\x1b[21;1H\r\n" + row(report_line) + crlf + "  Please try again. ";
}

std::string page(std::string_view rows, const std::string& command) {
  return clear + std::string(rows) + bottom + command;
}

// ---- The data: chapter 3 with footers and long lines, chapter 5 short -----

// Start lines: C3S5V4P9 at 5, its passage ends at C3S5V4P10 = 80; C3S5V4P11
// is not listed (end line 0 for 3 / 5.4 / 10); C3S5 is not listed; C3S6
// begins beyond the end of the file; C3S7 begins at 62 and its passage ends
// at C3S8 = 400, beyond the end; C3S6V1 runs from 54 to C3S6V2 = 76;
// C3S5V4P12 and C3S5V4P13 both begin at 30; chapter 5 begins at line 3,
// chapter 1 at line 1.
const char* const lookup_index =
    "C3S5V4P9 5\n"
    "C3S6V1 54\n"
    "C3S6V2 76\n"
    "C3S5V4P12 30\n"
    "C3S5V4P13 30\n"
    "C3S5V4P10 80\n"
    "C3S6 500\n"
    "C3S7 62\n"
    "C3S8 400\n"
    "C5 3\n"
    "C1 1\n";

DataSet lookup_data() {
  DataSet data = tiny_data_set();
  data.files["index.doc"] = lookup_index;
  data.files["chapter.mnu"] = tiny::chapter_menu + "\n  1 Introduction   3 Declarations\n";
  data.files["docs/chap03.doc"] = chapter_3_file();
  data.files["docs/chap05.doc"] = chapter_5_file();
  return data;
}

/// One call of the dialog: what it wrote, what it saved, what of the typed
/// answers it left, and the failure it let through, if any.
struct Talk {
  std::string screen;
  std::optional<std::string> saved;
  std::string left;
  std::optional<FailureKind> failed;
};

Talk talk(const DataSet& data, std::string_view typed) {
  ViewerRun run(data, typed, line_at_call);
  ReferenceIndex index = load_reference_index(run.settings, first_edition());
  Talk result;
  try {
    run_chapter_dialog(run.console, run.settings, index, run.save);
  } catch (const Failure& failure) {
    result.failed = failure.kind;
  }
  result.screen = run.screen.written();
  result.left = run.screen.unread();
  result.saved = run.saved();
  return result;
}

/// The same at a terminal that reads single keys, where a typed line of Esc
/// alone (escape_answer) is an answer given up.
Talk talk_at_terminal(const DataSet& data, std::string typed) {
  ViewerRun run(data, "", line_at_call);
  EscapingAnswers answers{std::move(typed)};
  play_escapes(run.console, answers);
  KeyScript no_keys;
  play_keys(run.console, no_keys);
  ReferenceIndex index = load_reference_index(run.settings, first_edition());
  Talk result;
  try {
    run_chapter_dialog(run.console, run.settings, index, run.save);
  } catch (const Failure& failure) {
    result.failed = failure.kind;
  }
  result.screen = run.screen.written();
  result.left = answers.typed.substr(answers.at);
  result.saved = run.saved();
  return result;
}

/// A whole visit that ends with the answer y to the leave question.
void expect_visit(std::string_view typed, const std::string& expected, const std::optional<std::string>& saved = {}) {
  Talk told = talk(lookup_data(), typed);
  EXPECT_TRUE(same_bytes(expected + leaving(), told.screen));
  EXPECT_FALSE(told.failed);
  EXPECT_EQ("", told.left);
  expect_saved(saved, told.saved);
}

// ---- The passage of a reference ------------------------------------------------

TEST(ChapterDialog, ShowsThePassageOfEachKindOfReference) {
  struct Case {
    const char* reference;
    std::string typed;     // the answers and the commands up to E
    std::string expected;  // from the first page on
    std::optional<std::string> saved;
  } cases[] = {
      // A paragraph: bounded by the next key; footers hidden; the subject is
      // spelled out from the answers.
      {"3 / 5.4 / 9", "3\n5.4\n9\ns\ne\n", page(c3_page(1), full_cmd) + page("", full_cmd),
       reference_piece_start("Chapter 3 Section 5.4 Paragraph 9") + rows(c3, 5, 29) + piece_end},
      // A chapter: open-ended from its start line in its own file; footers shown.
      {"5 / - / -", "5\n\n\ne\n", page(rows(c5, 3, 22) + split(c5(23)), full_cmd), std::nullopt},
      // The key where the passage ends is not listed: end line 0, no lines.
      {"3 / 5.4 / 10", "3\n5.4\n10\nc\ns\ne\n", page("", short_cmd) + page("", short_cmd) + page("", short_cmd),
       reference_piece_start("Chapter 3 Section 5.4 Paragraph 10") + piece_end},
      // Start line 1: nothing is passed over.
      {"1 / - / -", "1\n\n\ne\n", page(line("chap01 text"), short_cmd), std::nullopt},
      // The subsection rule: 54 up to 76.
      {"3 / 6.1 / -", "3\n6.1\n\nc\ne\n", page(rows(c3, 54, 75), short_cmd) + page(line(c3(76)), short_cmd),
       std::nullopt},
      // Two keys at one line: a passage of one line.
      {"3 / 5.4 / 12", "3\n5.4\n12\ns\nc\ne\n",
       page(line(c3(30)), short_cmd) + page("", short_cmd) + page("", short_cmd),
       reference_piece_start("Chapter 3 Section 5.4 Paragraph 12") + piece_end},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reference);
    expect_visit(c.typed + "y\n", first_pass() + c.expected, c.saved);
  }
}

TEST(ChapterDialog, AMissingMenuOrChapterFileIsLetThrough) {
  struct {
    const char* name;
    const char* removed;
    const char* answers;
    std::string expected;
  } cases[] = {
      // The pass clears the screen, then the menu file is opened.
      {"no chapter menu", "chapter.mnu", "", clear},
      {"no chapter file", "docs/chap03.doc", "3\n5.4\n9\n", first_pass()},
      // The chapter file is opened before its start line is looked at: a key
      // the index does not list meets the missing file first.
      {"no chapter file, key not listed", "docs/chap03.doc", "3\n5\n\n", first_pass()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    DataSet data = lookup_data();
    data.files.erase(c.removed);
    Talk told = talk(data, c.answers);
    EXPECT_TRUE(same_bytes(c.expected, told.screen));
    EXPECT_EQ(FailureKind::missing_file, told.failed);
  }
}

// ---- A start or end line beyond the end of the chapter file ----------------

TEST(ChapterDialog, AStartOrEndLineBeyondTheFileIsLetThrough) {
  struct {
    const char* name;
    std::string typed;     // after a first pass that saved from chapter 5 and left it
    std::string expected;  // the screen after the second pass's questions
    std::string saved;     // the save file after the first piece
  } cases[] = {
      {"start line beyond the end (C3S6 at 500)", "3\n6\n\n", "", ""},
      {"end line beyond the end (C3S7 from 62 to 400)", "3\n7\n\ns\nc\n",
       page(rows(c3, 62, 83), full_cmd) + page("", full_cmd) + clear + line(c3(84)) + split(c3(85)) + line("") +
           rows(c3, 87, 90),
       reference_piece_start("Chapter 3 Section 7") + rows(c3, 62, 90)},
  };
  // The first pass saves page 1 of chapter 5 and ends; the second pass stays.
  const std::string chapter_5_saved_and_left = "5\n\n\ns\ne\nn\n";
  const std::string chapter_5_piece = reference_piece_start("Chapter 5") + rows(c5, 3, 23) + piece_end;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Talk told = talk(lookup_data(), chapter_5_saved_and_left + c.typed);
    std::string page_1 = rows(c5, 3, 22) + split(c5(23));
    EXPECT_TRUE(same_bytes(
        first_pass() + page(page_1, full_cmd) + page("", full_cmd) + next_pass_staying() + c.expected, told.screen));
    EXPECT_EQ(FailureKind::input_ended, told.failed);
    expect_saved(chapter_5_piece + c.saved, told.saved);
  }
}

// ---- The invalid-reference report ----------------------------------------------

struct InvalidCase {
  const char* cause;
  const char* answers;  // the three answers as typed, each with its line end
  const char* report;   // the report line, without its trailing blanks
};

const InvalidCase invalid_cases[] = {
    {"no number", "abc\n2\n\n", "Chapter abc Section 2 is not a valid reference."},
    {"a number with a point", "3.0\n\n\n", "Chapter 3.0 is not a valid reference."},
    {"empty answers", "\n\n\n", "Chapter  is not a valid reference."},
    {"blanks only", "   \n\n\n", "Chapter     is not a valid reference."},
    {"leading zero", "03\n5\n\n", "Chapter 03 Section 5 is not a valid reference."},
    {"leading zero in the section", "3\n05\n\n", "Chapter 3 Section 05 is not a valid reference."},
    {"key of 12 characters", "14\n10.10\n52\n", "Chapter 14 Section 10.10 Paragraph 52 is not a valid reference."},
    {"no such paragraph", "3\n5.4\n99\n", "Chapter 3 Section 5.4 Paragraph 99 is not a valid reference."},
    {"no such paragraph of a chapter", "1\n\n17\n", "Chapter 1 Paragraph 17 is not a valid reference."},
    {"no such section", "1\n7\n\n", "Chapter 1 Section 7 is not a valid reference."},
    {"not in the index (start line 0)", "3\n5\n\n", "Chapter 3 Section 5 is not a valid reference."},
    {"a blank before the chapter", " 3\n\n\n", "Chapter  3 is not a valid reference."},
    {"a plus sign", "+3\n\n\n", "Chapter +3 is not a valid reference."},
    {"a blank inside the key", "3 \n5\n\n", "Chapter 3  Section 5 is not a valid reference."},
    {"a blank after the section, before P", "3\n5.4 \n9\n",
     "Chapter 3 Section 5.4  Paragraph 9 is not a valid reference."},
};

TEST(ChapterDialog, ReportsEachKindOfInvalidReferenceTheSameWay) {
  for (const InvalidCase& c : invalid_cases) {
    SCOPED_TRACE(c.cause);
    expect_visit(std::string(c.answers) + "\n" + "y\n", first_pass() + invalid_report(c.report));
  }
}

// ---- Chapters outside 1..14 ---------------------------------------------------

TEST(ChapterDialog, AChapterOutside1To14AsksAgainWithoutAReport) {
  struct {
    const char* chapter;
    const char* rest;  // the other two answers
  } cases[] = {
      {"15", "5.4\n9\n"},
      {"0", "5.4\n9\n"},
      {"-2", "5.4\n9\n"},
      {" -0 ", "\n\n"},
      {"+15", "5\n\n"},
      // Five characters fill the chapter answer: its line end is the empty
      // section answer, and only the paragraph question waits.
      {"32768", "9\n"},
      {"99999", "\n"},
      {"00015", "9\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.chapter);
    // The questions come again below the first ones; the second reference is
    // the one reported.
    expect_visit(std::string(c.chapter) + "\n" + c.rest + "1\n\n17\n" + "\n" + "y\n",
                 first_pass() + questions + invalid_report("Chapter 1 Paragraph 17 is not a valid reference."));
  }
}

TEST(ChapterDialog, AsksAgainAsOftenAsTheChapterIsOutOfRange) {
  expect_visit(
      "15\n\n\n"
      "0\n\n\n"
      "-2\n1\n1\n"
      "1\n\n17\n"
      "\n"
      "y\n",
      first_pass() + questions + questions + questions +
          invalid_report("Chapter 1 Paragraph 17 is not a valid reference."));
}

// ---- Answers longer than their fields --------------------------------------------

TEST(ChapterDialog, AnswersThatFillTheirFieldLeaveTheRestToTheNextRead) {
  const std::string reported = invalid_report("Chapter 1 Paragraph 17 is not a valid reference.");
  struct {
    const char* name;
    std::string typed;     // from the first chapter answer on, up to the leave answer
    std::string expected;  // from the first questions on, up to the leave question
  } cases[] = {
      // 12345 and the 6 as the section answer, without waiting; the
      // paragraph question takes the next line; 12345 asks again.
      {"six digits at the chapter question",
       "123456\n"
       "\n"
       "1\n\n17\n"
       "\n"
       "y\n",
       questions + questions + reported},
      // Exactly five: the line end left behind is the empty section answer.
      {"five digits at the chapter question",
       "12345\n"
       "9\n"
       "1\n\n17\n"
       "\n"
       "y\n",
       questions + questions + reported},
      // A paragraph answer of five characters: its line end is what the read
      // after "Please try again" takes, so the next pass follows at once.
      {"five characters at the paragraph question",
       "3\n5\n12345\n"
       "y\n",
       questions + invalid_report("Chapter 3 Section 5 Paragraph 12345 is not a valid reference.")},
      // Two characters at "Please try again" leave the rest of the line to the leave question.
      {"the rest of the answer to Please try again",
       "1\n\n17\n"
       "okyes\n",
       questions + reported},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    expect_visit(c.typed, clear + chapter_menu() + c.expected);
  }
}

// ---- The leave question ----------------------------------------------------------

// At a terminal, Esc at any of the three questions goes back to the leave
// question, even on the first pass, and Esc there leaves the dialog; a
// chapter out of range asks again on the menu drawn again.
TEST(ChapterDialog, EscAtATerminalGoesBackOneLevel) {
  const std::string esc(escape_answer);
  const std::string asked = clear + chapter_menu() + "Enter chapter, please: ";
  const std::string section = "              section: ";
  const std::string paragraph = "            paragraph: ";
  struct Case {
    const char* name;
    std::string typed;
    std::string shown;
  } cases[] = {
      {"AtTheChapterQuestion", esc + "y\n", asked + leaving()},
      {"AtTheSectionQuestion", "3\n" + esc + "y\n", asked + section + leaving()},
      {"AtTheParagraphQuestion", "3\n5.4\n" + esc + "y\n", asked + section + paragraph + leaving()},
      {"AtTheLeaveQuestion", esc + esc, asked + clear + leave_question},
      {"StayingAfterEsc", esc + "n\n" + esc + "y\n", asked + clear + leave_question + asked + leaving()},
      {"AChapterOutOfRange", "99\n\n\n" + esc + "y\n",
       asked + section + paragraph + chapter_menu() + "Enter chapter, please: " + leaving()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Talk told = talk_at_terminal(lookup_data(), c.typed);
    EXPECT_TRUE(same_bytes(c.shown, told.screen));
    EXPECT_FALSE(told.failed);
    EXPECT_EQ("", told.left);
  }
}

TEST(ChapterDialog, LeavesOnAnAnswerBeginningWithY) {
  struct {
    const char* answer;
    bool leaves;
  } cases[] = {{"y", true}, {"yes", true}, {"Y", true},   {"Yup", true}, {"n", false},
               {"", false}, {"no", false}, {" y", false}, {"x", false}};
  const std::string reported = invalid_report("Chapter  is not a valid reference.");
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("\"") + c.answer + "\"");
    // An invalid first pass brings the leave question; staying gives a second
    // invalid pass, then y.
    std::string typed = "\n\n\n\n" + std::string(c.answer) + "\n";
    std::string expected = first_pass() + reported;
    if (!c.leaves) {
      typed += "\n\n\n\ny\n";
      expected += next_pass_staying() + reported;
    }
    expect_visit(typed, expected);
  }
}

TEST(ChapterDialog, ALeaveAnswerLongerThanFiveCharactersLeavesItsRestToTheChapterQuestion) {
  // "nnnnn" stays; the 1 goes to the chapter question of the next pass.
  expect_visit(
      "\n\n\n\n"
      "nnnnn1\n"
      "\n17\n"
      "\n"
      "y\n",
      first_pass() + invalid_report("Chapter  is not a valid reference.") + next_pass_staying() +
          invalid_report("Chapter 1 Paragraph 17 is not a valid reference."));
}

// ---- A reference typed whole at the chapter question ---------------------------

const std::string chapter_question = "Enter chapter, please: ";

TEST(ChapterDialog, AReferenceTypedWholeIsLookedUpAtOnce) {
  struct Case {
    const char* typed;     // at the chapter question, then the commands up to E
    std::string expected;  // after the chapter question
    std::optional<std::string> saved;
  } cases[] = {
      // Each form gives the passage its three answers give, subject and bounds included.
      {"3.5.4(9)\ns\ne\n", page(c3_page(1), full_cmd) + page("", full_cmd),
       reference_piece_start("Chapter 3 Section 5.4 Paragraph 9") + rows(c3, 5, 29) + piece_end},
      {"C3S5V4P9\ne\n", page(c3_page(1), full_cmd), std::nullopt},
      {"c3s5v4p9\ns\ne\n", page(c3_page(1), full_cmd) + page("", full_cmd),
       reference_piece_start("Chapter 3 Section 5.4 Paragraph 9") + rows(c3, 5, 29) + piece_end},
      {"3.6.1\nc\ne\n", page(rows(c3, 54, 75), short_cmd) + page(line(c3(76)), short_cmd), std::nullopt},
      {"C3S6V1\ne\n", page(rows(c3, 54, 75), short_cmd), std::nullopt},
      {"C5\ne\n", page(rows(c5, 3, 22) + split(c5(23)), full_cmd), std::nullopt},
      {"3.5.4(12)\ne\n", page(line(c3(30)), short_cmd), std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    expect_visit(std::string(c.typed) + "y\n", clear + chapter_menu() + chapter_question + c.expected, c.saved);
  }
}

// A reference of the catalogue that the index does not list gets the report,
// built from the answers the reference stands for.
TEST(ChapterDialog, AWholeReferenceTheIndexDoesNotListIsReported) {
  struct Case {
    const char* typed;
    const char* report;
  } cases[] = {
      {"3.5(2)\n\n", "Chapter 3 Section 5 Paragraph 2 is not a valid reference."},
      {"3.5\n\n", "Chapter 3 Section 5 is not a valid reference."},
      {"1(2)\n\n", "Chapter 1 Paragraph 2 is not a valid reference."},
      {"C3S5P2\n\n", "Chapter 3 Section 5 Paragraph 2 is not a valid reference."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    expect_visit(std::string(c.typed) + "y\n", clear + chapter_menu() + chapter_question + invalid_report(c.report));
  }
}

// Anything that is not a whole reference of the catalogue is met as before:
// the three questions, an over-long answer spilling into the next ones.
TEST(ChapterDialog, WhatIsNoWholeReferenceIsAnsweredAsBefore) {
  struct Case {
    const char* typed;
    std::string expected;
  } cases[] = {
      {"3.0\n\n\n\n", first_pass() + invalid_report("Chapter 3.0 is not a valid reference.")},
      {"15.1\n\n\n\n", first_pass() + invalid_report("Chapter 15.1 is not a valid reference.")},
      // Not in the catalogue: five characters are the chapter answer, the rest the section's.
      {"3.5.4(99)\n7\n\n", first_pass() + invalid_report("Chapter 3.5.4 Section (99) Paragraph 7 is not a valid reference.")},
      {"03.5\n\n\n\n", first_pass() + invalid_report("Chapter 03.5 is not a valid reference.")},
      {"3.5 \n\n\n\n", first_pass() + invalid_report("Chapter 3.5  is not a valid reference.")},
      // The chapter number alone keeps its three questions.
      {"5\n\n\ne\n", first_pass() + page(rows(c5, 3, 22) + split(c5(23)), full_cmd)},
      // Over long: 12345 / 6789012345 / 6789 asks again; then 3 / 5.4 / 99.
      {"1234567890123456789\n3\n5.4\n99\n\n",
       first_pass() + questions + invalid_report("Chapter 3 Section 5.4 Paragraph 99 is not a valid reference.")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    expect_visit(std::string(c.typed) + "y\n", c.expected);
  }
}

// ---- The document directory -------------------------------------------------------

TEST(ChapterDialog, UsesADocumentDirectoryLongerThan25Characters) {
  const std::string directory = "the-documents/of-the-manual/";  // 28 characters
  DataSet data = tiny_data_set();
  std::map<std::string, std::string> moved;
  for (auto& [name, content] : data.files) {
    if (name.starts_with("docs/")) {
      moved[directory + name.substr(5)] = content;
    } else {
      moved[name] = content;
    }
  }
  data.files = moved;
  data.files["REVuruv"] = tiny_configuration_with(4, directory);
  data.files["index.doc"] = "C5 2\n";
  data.files[directory + "chap05.doc"] = "before\nchapter five\n";
  Talk told = talk(data, "5\n\n\ne\ny\n");
  EXPECT_TRUE(same_bytes(
      clear + clear + row(tiny::chapter_menu) + questions + page(line("chapter five"), short_cmd) + leaving(),
      told.screen));
  EXPECT_FALSE(told.failed);
}

}  // namespace
}  // namespace pendrel::test
