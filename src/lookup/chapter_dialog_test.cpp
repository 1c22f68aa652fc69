// Whole sessions through the chapter reference dialog, compared byte for
// byte: the passages it shows, what S saves, the invalid-reference report,
// the questions that come again, answers that spill into the next read, and
// the failures that end the program.
//
// The expected bytes are put together from the screens a user meets: the
// start-up, the main menu, the chapter menu, the three questions, the pages
// of a passage under its command line, the report and the farewell. Where a
// page is shown, its rows are listed line by line.
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "support/screens.h"
#include "support/session.h"

namespace pendrel::test {
namespace {
namespace fs = std::filesystem;

// ---- What the screens look like ------------------------------------------

std::string row(std::string_view text) { return std::string(text) + "\r\n"; }

std::string row78(std::string_view text) {
  std::string line(text);
  line.resize(78, ' ');
  return row(line);
}

const std::string to_prompt_row = "\x1b[24;1H\r\n";
const std::string full_command = "     E[xit]   C[ontinue]   S[ave]   D[isplay again] ";
const std::string short_command = "     E[xit]   S[ave]   D[isplay again] ";
const std::string questions = "Enter chapter, please:               section:             paragraph: ";
const std::string leave_question = "Do you want to leave the Chapter Menu now? ";

// Start-up with the notices of tiny_data_set(), up to the first main-menu prompt.
std::string start_up() {
  return clear + "\r\n\r\n\r\n" + row("Welcome to the Ada Language Reference Manual.") +
         row("Please be patient during initialization.") + clear + row78(tiny::screen_notice) + to_prompt_row +
         "   Strike RETURN to continue: " + clear + row(tiny::paged_notice) + to_prompt_row + "    Strike RETURN to continue:  " +
         row("         End of Initializations");
}

std::string main_menu() { return clear + "\r\n\r\n" + row78("Main menu") + to_prompt_row + "Choose from 1 - 7, please: "; }

std::string farewell() { return clear + "\r\n\r\n" + row("Thank you for using the Pendrel."); }

// The chapter menu as a pass shows it (the file is listed after a clear of its own).
std::string chapter_menu() { return clear + row78("Chapter menu") + row78("  1 Introduction   3 Declarations"); }

// Entering the dialog: the pass clears the screen, the first pass asks nothing.
std::string first_pass() { return clear + chapter_menu() + questions; }

// A later pass: the leave question, then (staying) the menu and the questions.
std::string next_pass_staying() { return clear + leave_question + clear + chapter_menu() + questions; }
std::string leaving() { return clear + leave_question + clear; }

std::string report(std::string_view line) {
  return "\x1b[21;1H\r\n" + row78(line) + "\r\n" + "  Please try again. ";
}

std::string page(std::string_view rows, const std::string& command) {
  return clear + std::string(rows) + to_prompt_row + command;
}

// Keystrokes: the two notice pauses and choice 3.
const std::string into_dialog = "\n\n3\n";

// ---- The data: chapter 3 with footers and long lines, chapter 5 short -----

// A line of `length` characters that names its line number.
std::string long_line(int chapter, int number, std::size_t length) {
  std::string text = "chapter " + std::to_string(chapter) + " line " + std::to_string(number) + " ";
  for (std::size_t i = 0; text.size() < length; ++i) text += static_cast<char>('a' + i % 26);
  return text;
}

std::string footer(std::string_view page_number) { return std::string(30, ' ') + std::string(page_number); }

// Chapter 3 as the reader counts its lines (a 200-character file line is the
// two lines 15 and 16). Lines 1..90:
//   8     100 characters                 12, 28, 45   page footers (30 blanks, 2 digits)
//   15-16 one file line of 200           20-24        five empty lines
//   33    30 blanks + 11 (41): hidden    34           30 blanks + 12 (42): shown
//   38    29 blanks + x: shown           85-86        one file line of exactly 156
std::string c3(int n) {
  switch (n) {
    case 8: return long_line(3, 8, 100);
    case 12: return footer("17");
    case 28: return footer("18");
    case 45: return footer("19");
    case 15: return long_line(3, 15, 200).substr(0, 156);
    case 16: return long_line(3, 15, 200).substr(156);
    case 20: case 21: case 22: case 23: case 24: return "";
    case 33: return std::string(30, ' ') + "eleven char";
    case 34: return std::string(30, ' ') + "twelve chars";
    case 38: return std::string(29, ' ') + "x";
    case 85: return long_line(3, 85, 156);
    case 86: return "";  // the line end that the full read of line 85 left behind
    default: return "chapter 3 line " + std::to_string(n);
  }
}
constexpr int c3_lines = 90;

std::string chapter_3_file() {
  std::string text;
  for (int n = 1; n <= c3_lines; ++n) {
    if (n == 86) continue;  // the empty rest of line 85 is no line of the file
    text += c3(n);
    if (n != 15) text += "\n";  // 15 and 16 are one line of the file
  }
  return text;
}

// Chapter 5: 50 lines; 10 is a footer, 23 has 100 characters, 30 has 78
// and 31 has 79; 42 to 44 are empty.
std::string c5(int n) {
  if (n == 10) return footer("5");
  if (n == 23) return long_line(5, 23, 100);
  if (n == 30) return long_line(5, 30, 78);
  if (n == 31) return long_line(5, 31, 79);
  if (n >= 42 && n <= 44) return "";
  return "chapter 5 line " + std::to_string(n);
}
constexpr int c5_lines = 50;

std::string chapter_5_file() {
  std::string text;
  for (int n = 1; n <= c5_lines; ++n) text += c5(n) + "\r\n";
  return text;
}

// Rows of lines a..b of a chapter, each shown whole (none longer than 78).
template <typename Lines>
std::string rows(Lines lines, int a, int b) {
  std::string shown;
  for (int n = a; n <= b; ++n) shown += row(lines(n));
  return shown;
}
std::string split(std::string_view text) { return row(text.substr(0, 78)) + row(text.substr(78)); }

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
  data.files["chapter.mnu"] = "Chapter menu\n  1 Introduction   3 Declarations\n";
  data.files["docs/chap03.doc"] = chapter_3_file();
  data.files["docs/chap05.doc"] = chapter_5_file();
  return data;
}

struct Played {
  SessionResult result;
  std::string saved;  // saved.txt afterwards; empty when there is none
  bool has_save_file = false;
};

Played play(const DataSet& data, std::string_view input) {
  TempFolder dir = write_data_set(data);
  Played played;
  played.result = run_session_in(dir, input);
  played.has_save_file = fs::exists(dir / "saved.txt");
  if (played.has_save_file) played.saved = read_file(dir / "saved.txt");
  return played;
}

// The pages of 3 / 5.4 / 9 (lines 5..80, bounded), worked out row by row.
// Page 1 stops after line 29, the row that takes it past 21 rows.
std::string c3_page_1() {
  return rows(c3, 5, 7) + split(c3(8)) + rows(c3, 9, 11) /* 12: footer */ + rows(c3, 13, 14) + split(c3(15)) +
         row(c3(16)) + rows(c3, 17, 19) + row("") + row("") /* 22-24: third and later empty lines */ +
         rows(c3, 25, 27) /* 28: footer */ + row(c3(29));
}
// Page 2: lines 30..53 (33 and 45 hidden): 22 rows.
std::string c3_page_2() { return rows(c3, 30, 32) + rows(c3, 34, 44) + rows(c3, 46, 53); }
// Page 3: lines 54..75, 22 rows.
std::string c3_page_3() { return rows(c3, 54, 75); }
// Page 4: lines 76..80; the end line is reached: the passage is finished.
std::string c3_page_4() { return rows(c3, 76, 80); }

const std::string reference_heading = "Chapter reference from Ada Language Reference Manual:\r\n";

// Every line of chapter 3 from a to b as the save file takes them.
std::string saved_c3(int a, int b) { return rows(c3, a, b); }

// ---- Passages ---------------------------------------------------------------

TEST(ChapterDialog, ShowsABoundedPassagePageByPageAndAgainAfterD) {
  std::string input = into_dialog + "3\n5.4\n9\n" + "xyz\n" + "\n" + "c\n" + "C\n" + "d\n" + "c\n" + "e\n" + "y\n" +
                      "7\n";
  std::string expected = start_up() + main_menu() + first_pass() +
                         page(c3_page_1(), full_command) +
                         to_prompt_row + full_command +  // xyz: the command line again, no clear
                         page(c3_page_2(), full_command) +  // an empty answer continues
                         page(c3_page_3(), full_command) +
                         page(c3_page_4(), short_command) +
                         // D after the end: the first page again, still under the short command line
                         page(c3_page_1(), short_command) + page(c3_page_2(), short_command) +
                         leaving() + main_menu() + farewell();
  Played played = play(lookup_data(), input);
  EXPECT_TRUE(same_bytes(expected, played.result.output));
  EXPECT_EQ(0, played.result.status);
  EXPECT_FALSE(played.has_save_file);
}

TEST(ChapterDialog, SavesThePassageFromItsStartLineAfterThreePages) {
  std::string input = into_dialog + "3\n5.4\n9\n" + "c\nc\n" + "s\n" + "S\n" + "c\n" + "e\n" + "y\n" + "7\n";
  std::string expected = start_up() + main_menu() + first_pass() + page(c3_page_1(), full_command) +
                         page(c3_page_2(), full_command) + page(c3_page_3(), full_command) +
                         page("", full_command) +  // S: a clear and the command line
                         page("", full_command) +  // a second S clears again
                         page(c3_page_4(), short_command) + leaving() + main_menu() + farewell();
  // The catch-up copy holds every line read from the start line, footers,
  // all five empty lines and both pieces of the long line included; the
  // subject has no line end of its own, so one empty line follows it.
  std::string saved = reference_heading + "Chapter 3 Section 5.4 Paragraph 9" + "\r\n\r\n" + saved_c3(5, 75) +
                      saved_c3(76, 80) + "\r\n\r\n\r\n";
  Played played = play(lookup_data(), input);
  EXPECT_TRUE(same_bytes(expected, played.result.output));
  ASSERT_TRUE(played.has_save_file);
  EXPECT_TRUE(same_bytes(saved, played.saved));
}

TEST(ChapterDialog, ShowsAChapterToTheEndOfItsFile) {
  // Open-ended: pages fill while fewer than 21 rows are used; footers are shown.
  // Page 1: lines 3..22 are 20 rows, so line 23 is read and split: 22 rows.
  std::string page_1 = rows(c5, 3, 22) + split(c5(23));
  // Page 2: 78 characters are one row, 79 are two; 21 rows end the page,
  // the last two of them empty.
  std::string page_2 = rows(c5, 24, 30) + split(c5(31)) + rows(c5, 32, 43);
  // A new page does not end the run of empty lines: 44 is the third.
  std::string page_3 = rows(c5, 45, 50);
  // Ten c's fill the command answer: the line end left behind is read as an
  // empty answer, which continues too.
  std::string input = into_dialog + "5\n\n\n" + "cccccccccc\n" + "c\n" + "d\n" + "e\n" + "Y\n" + "7\n";
  std::string expected = start_up() + main_menu() + first_pass() + page(page_1, full_command) +
                         page(page_2, full_command) +
                         page(page_3, short_command) +  // the file is at its end
                         page("", short_command) +      // C at the end: an empty page
                         page(page_1, full_command) +   // D: from the start line again
                         leaving() + main_menu() + farewell();
  Played played = play(lookup_data(), input);
  EXPECT_TRUE(same_bytes(expected, played.result.output));
}

TEST(ChapterDialog, AnEndLineOfZeroShowsNoLines) {
  // 3 / 5.4 / 10 ends at C3S5V4P11, which the index does not list.
  std::string input = into_dialog + "3\n5.4\n10\n" + "c\n" + "s\n" + "e\n" + "y\n" + "7\n";
  std::string expected = start_up() + main_menu() + first_pass() + page("", short_command) + page("", short_command) +
                         page("", short_command) + leaving() + main_menu() + farewell();
  Played played = play(lookup_data(), input);
  EXPECT_TRUE(same_bytes(expected, played.result.output));
  ASSERT_TRUE(played.has_save_file);
  EXPECT_TRUE(same_bytes(reference_heading + "Chapter 3 Section 5.4 Paragraph 10\r\n\r\n\r\n\r\n\r\n", played.saved));
}

TEST(ChapterDialog, LongLinesAndFootersAreSavedAsRead) {
  // S on the first page of 3 / 5.4 / 9, then E.
  std::string input = into_dialog + "3\n5.4\n9\n" + "s\n" + "e\n" + "y\n" + "7\n";
  Played played = play(lookup_data(), input);
  std::string saved = reference_heading + "Chapter 3 Section 5.4 Paragraph 9\r\n\r\n" + saved_c3(5, 29) + "\r\n\r\n\r\n";
  EXPECT_TRUE(same_bytes(saved, played.saved));
}

struct ShortCase {
  const char* reference;
  std::string input;     // the answers and the commands up to E
  std::string expected;  // from the first page on
  std::string saved;     // empty: no save file
};

TEST(ChapterDialog, ShowsShortPassagesUnderTheShortCommandLine) {
  ShortCase cases[] = {
      // Start line 1: nothing is passed over.
      {"1 / - / -", "1\n\n\ne\n", page(row("chap01 text"), short_command), ""},
      // The subsection rule: 54 up to 76. The first page stops at 75, one
      // line before the end line, which is enough to finish the passage.
      {"3 / 6.1 / -", "3\n6.1\n\nc\ne\n",
       page(rows(c3, 54, 75), short_command) + page(row(c3(76)), short_command), ""},
      // One line read: S copies nothing, and no line is left to read.
      {"3 / 5.4 / 12", "3\n5.4\n12\ns\nc\ne\n",
       page(row(c3(30)), short_command) + page("", short_command) + page("", short_command),
       reference_heading + "Chapter 3 Section 5.4 Paragraph 12\r\n\r\n\r\n\r\n\r\n"},
  };
  for (const ShortCase& c : cases) {
    SCOPED_TRACE(c.reference);
    std::string input = into_dialog + c.input + "y\n7\n";
    std::string expected = start_up() + main_menu() + first_pass() + c.expected + leaving() + main_menu() + farewell();
    Played played = play(lookup_data(), input);
    EXPECT_TRUE(same_bytes(expected, played.result.output));
    EXPECT_EQ(!c.saved.empty(), played.has_save_file);
    if (!c.saved.empty()) {
      EXPECT_TRUE(same_bytes(c.saved, played.saved));
    }
  }
}

TEST(ChapterDialog, AMissingMenuOrChapterFileEndsTheProgram) {
  const std::string missing = row("Exception never handled: missing_file") + row("");
  struct {
    const char* name;
    const char* removed;
    const char* answers;
    std::string expected;  // after the main menu
  } cases[] = {
      // The menu file is opened before the screen is cleared for it.
      {"no chapter menu", "chapter.mnu", "", clear + missing},
      {"no chapter file", "docs/chap03.doc", "3\n5.4\n9\n", first_pass() + missing},
      // The chapter file is opened before its start line is looked at: a key
      // the index does not list meets the missing file first.
      {"no chapter file, key not listed", "docs/chap03.doc", "3\n5\n\n", first_pass() + missing},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    DataSet data = lookup_data();
    data.files.erase(c.removed);
    Played played = play(data, into_dialog + c.answers);
    EXPECT_TRUE(same_bytes(start_up() + main_menu() + c.expected, played.result.output));
    EXPECT_EQ(1, played.result.status);
  }
}

// ---- A start or end line beyond the end of the chapter file ----------------

struct BeyondCase {
  const char* name;
  std::string input;     // after a first pass that saved from chapter 5 and left it
  std::string expected;  // the screen after the second pass's questions
  std::string saved;     // the save file after the first piece
};

// The first pass saves page 1 of chapter 5 and ends; the second pass stays.
const std::string chapter_5_saved_and_left = "5\n\n\n" + std::string("s\n") + "e\n" + "n\n";

std::string chapter_5_piece() {
  return reference_heading + "Chapter 5\r\n\r\n" + rows(c5, 3, 23) + "\r\n\r\n\r\n";
}

TEST(ChapterDialog, AStartOrEndLineBeyondTheFileEndsTheProgram) {
  const std::string input_ended = row("Exception never handled: input_ended") + row("");
  BeyondCase cases[] = {
      {"start line beyond the end (C3S6 at 500)", "3\n6\n\n", input_ended, ""},
      {"end line beyond the end (C3S7 from 62 to 400)", "3\n7\n\n" + std::string("s\n") + "c\n",
       page(rows(c3, 62, 83), full_command) + page("", full_command) + clear + row(c3(84)) + split(c3(85)) +
           row("") + rows(c3, 87, 90) + input_ended,
       reference_heading + "Chapter 3 Section 7\r\n\r\n" + saved_c3(62, 90)},
  };
  for (const BeyondCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::string input = into_dialog + chapter_5_saved_and_left + c.input;
    std::string page_1 = rows(c5, 3, 22) + split(c5(23));
    std::string expected = start_up() + main_menu() + first_pass() + page(page_1, full_command) + page("", full_command) +
                           next_pass_staying() + c.expected;
    Played played = play(lookup_data(), input);
    EXPECT_TRUE(same_bytes(expected, played.result.output));
    EXPECT_EQ(1, played.result.status);
    ASSERT_TRUE(played.has_save_file);
    EXPECT_TRUE(same_bytes(chapter_5_piece() + c.saved, played.saved));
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
    {"a blank after the section, before P", "3\n5.4 \n9\n", "Chapter 3 Section 5.4  Paragraph 9 is not a valid reference."},
};

TEST(ChapterDialog, ReportsEachKindOfInvalidReferenceTheSameWay) {
  for (const InvalidCase& c : invalid_cases) {
    SCOPED_TRACE(c.cause);
    std::string input = into_dialog + c.answers + "\n" + "y\n" + "7\n";
    std::string expected =
        start_up() + main_menu() + first_pass() + report(c.report) + leaving() + main_menu() + farewell();
    Played played = play(lookup_data(), input);
    EXPECT_TRUE(same_bytes(expected, played.result.output));
    EXPECT_EQ(0, played.result.status);
  }
}

// ---- Chapters outside 1..14 ---------------------------------------------------

TEST(ChapterDialog, AChapterOutside1To14AsksAgainWithoutAReport) {
  struct {
    const char* chapter;
    const char* rest;  // the other two answers
  } cases[] = {
      {"15", "5.4\n9\n"}, {"0", "5.4\n9\n"}, {"-2", "5.4\n9\n"}, {" -0 ", "\n\n"}, {"+15", "5\n\n"},
      // Five characters fill the chapter answer: its line end is the empty
      // section answer, and only the paragraph question waits.
      {"32768", "9\n"}, {"99999", "\n"}, {"00015", "9\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.chapter);
    // The questions come again below the first ones; the second reference is
    // the one reported.
    std::string input = into_dialog + c.chapter + "\n" + c.rest + "1\n\n17\n" + "\n" + "y\n" + "7\n";
    std::string expected = start_up() + main_menu() + first_pass() + questions +
                           report("Chapter 1 Paragraph 17 is not a valid reference.") + leaving() + main_menu() +
                           farewell();
    Played played = play(lookup_data(), input);
    EXPECT_TRUE(same_bytes(expected, played.result.output));
  }
}

TEST(ChapterDialog, AsksAgainAsOftenAsTheChapterIsOutOfRange) {
  std::string input = into_dialog + "15\n\n\n" + "0\n\n\n" + "-2\n1\n1\n" + "1\n\n17\n" + "\n" + "y\n" + "7\n";
  std::string expected = start_up() + main_menu() + first_pass() + questions + questions + questions +
                         report("Chapter 1 Paragraph 17 is not a valid reference.") + leaving() + main_menu() +
                         farewell();
  Played played = play(lookup_data(), input);
  EXPECT_TRUE(same_bytes(expected, played.result.output));
}

// ---- Answers longer than their fields --------------------------------------------

struct SpillCase {
  const char* name;
  std::string input;  // from the first chapter answer on, up to the leave answer
  std::string expected;  // from the first questions on, up to the leave question
};

TEST(ChapterDialog, AnswersThatFillTheirFieldLeaveTheRestToTheNextRead) {
  const std::string reported = report("Chapter 1 Paragraph 17 is not a valid reference.");
  SpillCase cases[] = {
      // 12345 and the 6 as the section answer, without waiting; the
      // paragraph question takes the next line; 12345 asks again.
      {"six digits at the chapter question", "123456\n" + std::string("\n") + "1\n\n17\n" + "\n",
       questions + questions + reported},
      // Exactly five: the line end left behind is the empty section answer.
      {"five digits at the chapter question", "12345\n" + std::string("9\n") + "1\n\n17\n" + "\n",
       questions + questions + reported},
      // A paragraph answer of five characters: its line end is what the read
      // after "Please try again" takes, so the next pass follows at once.
      {"five characters at the paragraph question", "3\n5\n12345\n",
       questions + report("Chapter 3 Section 5 Paragraph 12345 is not a valid reference.")},
      // Two characters at "Please try again" leave the rest of the line to the leave question.
      {"the rest of the answer to Please try again", "1\n\n17\n" + std::string("okyes\n"), questions + reported},
  };
  for (const SpillCase& c : cases) {
    SCOPED_TRACE(c.name);
    bool rest_is_the_leave_answer = std::string_view(c.name).starts_with("the rest");
    std::string input = into_dialog + c.input + (rest_is_the_leave_answer ? "" : "y\n") + "7\n";
    std::string expected =
        start_up() + main_menu() + clear + chapter_menu() + c.expected + leaving() + main_menu() + farewell();
    Played played = play(lookup_data(), input);
    EXPECT_TRUE(same_bytes(expected, played.result.output));
  }
}

// ---- The leave question ----------------------------------------------------------

TEST(ChapterDialog, LeavesOnAnAnswerBeginningWithY) {
  struct {
    const char* answer;
    bool leaves;
  } cases[] = {{"y", true}, {"yes", true}, {"Y", true}, {"Yup", true}, {"n", false},
               {"", false}, {"no", false}, {" y", false}, {"x", false}};
  const std::string reported = report("Chapter  is not a valid reference.");
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("\"") + c.answer + "\"");
    // An invalid first pass brings the leave question; staying gives a second
    // invalid pass, then y.
    std::string input = into_dialog + "\n\n\n\n" + c.answer + "\n";
    std::string expected = start_up() + main_menu() + first_pass() + reported;
    if (c.leaves) {
      input += "7\n";
      expected += leaving() + main_menu() + farewell();
    } else {
      input += "\n\n\n\ny\n7\n";
      expected += next_pass_staying() + reported + leaving() + main_menu() + farewell();
    }
    Played played = play(lookup_data(), input);
    EXPECT_TRUE(same_bytes(expected, played.result.output));
  }
}

TEST(ChapterDialog, ALeaveAnswerLongerThanFiveCharactersLeavesItsRestToTheChapterQuestion) {
  // "nnnnn" stays; the 1 goes to the chapter question of the next pass.
  std::string input = into_dialog + "\n\n\n\n" + "nnnnn1\n" + "\n17\n" + "\n" + "y\n" + "7\n";
  std::string expected = start_up() + main_menu() + first_pass() + report("Chapter  is not a valid reference.") +
                         next_pass_staying() + report("Chapter 1 Paragraph 17 is not a valid reference.") +
                         leaving() + main_menu() + farewell();
  Played played = play(lookup_data(), input);
  EXPECT_TRUE(same_bytes(expected, played.result.output));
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
  data.files["REVuruv"] = "index.doc\r\ncredits.doc\r\npaged.doc\r\n" + directory +
                          "\r\nsaved.txt\r\nmain.mnu\r\nannex.mnu\r\nchapter.mnu\r\nscreen.doc\r\n";
  data.files["index.doc"] = "C5 2\n";
  data.files[directory + "chap05.doc"] = "before\nchapter five\n";
  std::string input = "\n\n3\n5\n\n\ne\ny\n7\n";
  std::string expected = start_up() + main_menu() + clear + clear + row78("Chapter menu") + questions +
                         page(row("chapter five"), short_command) + leaving() + main_menu() + farewell();
  Played played = play(data, input);
  EXPECT_TRUE(same_bytes(expected, played.result.output));
  EXPECT_EQ(0, played.result.status);
}

}  // namespace
}  // namespace pendrel::test
