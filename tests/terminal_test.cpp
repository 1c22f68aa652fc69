// What a person sees: the reader in a real terminal (a detached tmux pane,
// 80x24 unless said otherwise), driven by keystrokes and read back from the
// pane. Every screen of the sample manual is compared whole, all its rows,
// and the cursor where a prompt waits. Every screen is written from row 1 and
// a prompt placed on row 24 stands there, on a taller terminal too; nothing
// scrolls away. The pager writes its command line right below its text.
#include <algorithm>
#include <cctype>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "support/reader_process.h"
#include "support/sample_copy.h"
#include "support/screens.h"
#include "support/session.h"
#include "support/terminal.h"

namespace pendrel::test {
namespace {

// ---------------------------------------------------------------------------
// The sample's screens as a person sees them.

const Screen screen_notice = screen_of(R"(
 3|                     ADA LANGUAGE REFERENCE MANUAL
 5|                            -- sample text --
 8|         This copy of the manual is a sample made for Pendrel, the
 9|         console reader. Its chapters, annexes and front matter stand
10|         in for the manual's own text, which you supply yourself.
12|         Every one of the manual's 2392 references, from chapter 1
13|         to 14.7(3), can be looked up in it.
15|         To read your own copy of the manual, put its text in these
16|         files, list its start lines in the index file and check the
17|         whole with pendrel-check.
24|   Strike RETURN to continue:
)");

const Screen paged_notice_1 = screen_of(R"(
 3|                               NOTICE
 5|    The text that this reader shows is a sample. It has the shape of the
 6|    Ada Language Reference Manual: its chapters, sections, subsections
 7|    and numbered paragraphs, its table of contents, foreword, annexes
 8|    and postscripts. It holds none of the manual's own words.
10|    Pendrel does not come with the text of the manual. To read it, supply
11|    your own copy: a file for each chapter and annex, the front matter,
12|    and an index file with the line at which each reference begins.
14|    The folder of this sample shows the format of every file, and the
15|    postscripts tell it in short. The manual page pendrel(1) tells it
16|    in full.
18|    Before you read your own copy, run pendrel-check on its folder: it
19|    reports every line that the reader would stumble on, with its file
20|    and line number.
22|                                                          (over)
24|    Strike RETURN to continue:
)");

// A screen of its own: nothing of the first page is left on it.
const Screen paged_notice_2 = screen_of(R"(
 2|    Using the reader
 4|    At the main menu type the number of a choice and RETURN. RETURN
 5|    alone repeats the last choice.
 7|    Under each screen of text the command line offers:
 9|        E[xit]          back to the menu
10|        C[ontinue]      the next screen (RETURN alone does the same)
11|        S[ave]          save what you read to the save file
12|        D[isplay again] the text again from its start
13|    and also B (the screen before), /WORDS (search), N and ? (help).
15|    What you save goes to one save file for the whole run, piece after
16|    piece; it is created (an older one emptied) at the first S of a run.
18|    Choice 3 looks a reference up by chapter, section and paragraph:
19|    type 3.5.4(9) whole, or answer 3, then 5.4, then 9.
21|    Choice 7 leaves the reader; the pieces you saved stay in the save
22|    file for you to read later.
24|    Strike RETURN to continue:
)");

const Screen main_menu = screen_of(R"(
 4|          Ada Language Reference Manual
 5|          (sample text: the manual's own text goes in its place)
 8|          1  Foreword
10|          2  Table of Contents
12|          3  Chapter reference (chapter, section, paragraph)
14|          4  Annexes A to F
16|          5  Postscripts
18|          6  Credits
20|          7  Leave the reader
24|Choose from 1 - 7, please:
)");

const Screen foreword_first_page = screen_of(R"(
 1|                               FOREWORD
 2|                     (sample text made for Pendrel)
 4|This is a sample of the Ada Language Reference Manual, made for Pendrel,
 5|the console reader. It is not the manual: every chapter, annex and page of
 6|it is sample text that stands in for the manual's own text, which you
 7|supply yourself. It has the shape of the real thing, so that you can try
 8|every part of the reader with it before you put your own copy of the text
 9|beside it.
11|The manual is made of fourteen chapters, each in sections and some
12|sections in subsections, and six annexes, A to F. Every chapter, section
13|and subsection has numbered paragraphs. A reference names a chapter, and
14|if you like a section (5, or 5.4 for a subsection) and a paragraph:
15|chapter 3, section 5.4, paragraph 9 is written 3.5.4(9). There are 2392
16|references in all, and every one of them can be looked up in this sample.
18|To look a reference up, choose 3 at the main menu and answer the three
19|questions: the chapter, the section and the paragraph. Leave the section
20|and the paragraph empty to read a whole chapter, or the paragraph alone to
21|read a whole section or subsection. The reader shows the passage from its
22|     E[xit]   C[ontinue]   S[ave]   D[isplay again]
)");

// A run of four empty lines shows as two rows; the page footer ends the page.
const Screen foreword_last_page = screen_of(R"(
 1|first line to the line where the next passage begins.
 4|The four empty lines above are a run: the reader shows no more than two
 5|empty lines in a row, so a run of them takes two rows of the screen
 6|however long it is.
 8|At the command line under each screen, RETURN or C shows the next screen,
 9|D shows the text again from its start, S saves what you read to the save
10|file and E goes back. What you save goes to one save file for the whole
11|run, piece after piece, each with a heading that tells where it came from.
13|The text of this sample is plain: headings numbered as the references are,
14|paragraphs of a few lines each with its number in the margin, a page
15|footer at the foot of every printed page, and a form feed between pages. A
16|few lines are wider than the screen and a few longer than two screen
17|widths, as in a real copy of the manual, so that you can see how the
18|reader shows them.
20|The postscripts tell how to put your own text in place of this sample.
21|                              i
22|     E[xit]   S[ave]   D[isplay again]
)");

const Screen annex_menu = screen_of(R"(
 3|          Annexes of the manual (sample text)
 5|          A  Predefined Language Attributes
 6|          B  Predefined Language Pragmas
 7|          C  Predefined Language Environment
 8|          D  Glossary
 9|          E  Syntax Summary
10|          F  Implementation-Dependent Characteristics
12|          Q  Back to the main menu
24|Choose from A - F or Q, please:
)");

const Screen credits = screen_of(R"(
 1|                                 CREDITS
 3|Pendrel, a console reader for the Ada Language Reference Manual, was
 4|written by the Pendrel developers.
 6|The sample manual that comes with it was made by the Pendrel sample
 7|generator from the reader's catalogue of the manual's 2392 references.
 8|Its text is sample text: it stands in for the manual's own text, which
 9|you supply yourself.
11|The Ada Language Reference Manual itself is the work of its authors and
12|reviewers; this sample holds none of its text.
13|     E[xit]   S[ave]   D[isplay again]
)");

const std::string chapter_menu_rows = R"(
 2|          Chapter reference
 4|          Give a chapter (1 to 14), a section (5, or 5.4 for a
 5|          subsection) and a paragraph; leave the paragraph empty for
 6|          a whole section, both for a whole chapter. Type 3.5.4(9)
 7|          whole, or a term of the index of terms, as page footer.
)";

const Screen chapter_menu = screen_of(chapter_menu_rows + " 9|Enter chapter, please:\n");

// The report stands on rows 22 to 24, under the three questions.
const Screen invalid_reference = screen_of(chapter_menu_rows + R"(
 9|Enter chapter, please: 3
10|              section: 5.4
11|            paragraph: 99
22|Chapter 3 Section 5.4 Paragraph 99 is not a valid reference.
24|  Please try again.
)");

const Screen leave_question = screen_of(" 1|Do you want to leave the Chapter Menu now?\n");

// 3.5.4(9): its number line under the empty first row, nothing of paragraph 10.
const Screen passage_3_5_4_9 = screen_of(R"(
 2|9   Paragraph 9 of subsection 3.5.4, Static Cases: look it up as
 3|    3 / 5.4 / 9. This text is a sample: it stands in for the manual's own
 4|    text, which you supply in its place.
24|     E[xit]   S[ave]   D[isplay again]
)");

// An answer of no meaning: the line end of the echoed answer scrolls the
// screen up by one and the command line stands on row 24 again; nothing is
// redrawn.
const Screen passage_3_5_4_9_after_x = screen_of(R"(
 1|9   Paragraph 9 of subsection 3.5.4, Static Cases: look it up as
 2|    3 / 5.4 / 9. This text is a sample: it stands in for the manual's own
 3|    text, which you supply in its place.
23|     E[xit]   S[ave]   D[isplay again] x
24|     E[xit]   S[ave]   D[isplay again]
)");

// Section 3.5: its heading under the empty first row, a page of its paragraphs.
const Screen section_3_5 = screen_of(R"(
 2|3.5  Run-Time Meaning
 4|1   Paragraph 1 of section 3.5, Run-Time Meaning: look it up as 3 / 5 / 1.
 5|    D shows the passage again from its first line, and E goes back to the
 6|    chapter menu.
 8|2   Paragraph 2 of section 3.5, Run-Time Meaning: look it up as 3 / 5 / 2.
 9|    S at the command line copies the passage to the save file, starting
10|    from its first line. D shows the passage again from its first line,
11|    and E goes back to the chapter menu.
13|3   Paragraph 3 of section 3.5, Run-Time Meaning: look it up as 3 / 5 / 3.
14|    In the manual itself this paragraph states a rule of the language;
15|    here it only holds the place of that rule.
17|4   Paragraph 4 of section 3.5, Run-Time Meaning: look it up as 3 / 5 / 4.
18|    The checker pendrel-check tells whether every start line of the index
19|    lies within this file. In the manual itself this paragraph states a
20|    rule of the language; here it only holds the place of that rule.
22|5   Paragraph 5 of section 3.5, Run-Time Meaning: look it up as 3 / 5 / 5.
24|     E[xit]   C[ontinue]   S[ave]   D[isplay again]
)");

const Screen farewell = screen_of(" 3|Thank you for using the Pendrel.\n");

/// Where the cursor waits after a prompt of `length` characters on `row`.
Cursor after(int row, std::size_t length) { return {row, static_cast<int>(length) + 1}; }

const std::string& main_prompt = menu_prompt;
const std::string& short_command = short_cmd;
const std::string& full_command = full_cmd;

// ---------------------------------------------------------------------------

/// The reader started on a copy of the sample manual in a pane of 80x24,
/// with the specified screen and answers ended by RETURN: the pane is
/// written the bytes a pipe is.
class SampleScreens : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!tmux_available()) GTEST_SKIP() << "tmux is not installed";
    // The shell around the reader keeps its exit status in the data folder,
    // then waits on the terminal for a line no test types, so that the pane
    // keeps what the reader left on it.
    terminal.emplace(dir,
                     shell_quoted(PENDREL_BINARY) + " --screen=24x80 --line-keys; echo $? > exit-status; read line");
    ASSERT_TRUE(terminal->started()) << "tmux did not start";
  }

  /// The three start-up screens and the main menu, each struck through with RETURN.
  void through_start_up() {
    ASSERT_TRUE(terminal->shows(screen_notice, after(24, 30)));
    terminal->type("");
    ASSERT_TRUE(terminal->shows(paged_notice_1, after(24, 32)));
    terminal->type("");
    ASSERT_TRUE(terminal->shows(paged_notice_2, after(24, 32)));
    terminal->type("");
    ASSERT_TRUE(terminal->shows(main_menu, after(24, main_prompt.size())));
  }

  /// Answers the chapter dialog's three questions, each once the pane asks it.
  void answer(const std::string& chapter, const std::string& section, const std::string& paragraph) {
    terminal->type(chapter);
    const std::string chapter_rows = chapter_menu_rows + " 9|Enter chapter, please: " + chapter + "\n";
    ASSERT_TRUE(terminal->shows(screen_of(chapter_rows + "10|              section:\n"), after(10, 23)));
    terminal->type(section);
    const std::string section_rows = chapter_rows + "10|              section: " + section + "\n";
    ASSERT_TRUE(terminal->shows(screen_of(section_rows + "11|            paragraph:\n"), after(11, 23)));
    terminal->type(paragraph);
  }

  /// One screen of a pager or a passage, whole: its command line stands
  /// where the cursor waits after it.
  struct Page {
    Screen screen;
    int command_row = 0;
  };

  /// The page the pane shows when its cursor waits after a command line.
  std::optional<Page> page_shown(const Screen& screen) {
    Cursor at = terminal->cursor();
    if (at.row < 1 || at.row > static_cast<int>(screen.size())) return std::nullopt;
    for (const std::string* command : {&full_command, &short_command}) {
      std::string shown = *command;
      shown.erase(shown.find_last_not_of(' ') + 1);
      if (screen[at.row - 1] == shown && at.column == static_cast<int>(command->size()) + 1) {
        return Page{screen, at.row};
      }
    }
    return std::nullopt;
  }

  /// From the first screen of a document or passage on, RETURN at each
  /// screen, once it is whole, up to the screen with the short command line.
  std::vector<Page> page_to_the_end() {
    std::vector<Page> pages;
    Screen before;
    for (;;) {
      std::optional<Page> page;
      if (!terminal->wait_for([&](const Screen& screen) { return screen != before && (page = page_shown(screen)); })) {
        ADD_FAILURE() << "no whole screen after screen " << pages.size() << ":\n" << screen_dump(terminal->last);
        return pages;
      }
      pages.push_back(*page);
      if (page->screen[page->command_row - 1] == short_command.substr(0, short_command.size() - 1)) return pages;
      if (pages.size() > 500) {
        ADD_FAILURE() << "no end after 500 screens";
        return pages;
      }
      before = page->screen;
      terminal->type("");
    }
  }

  TempFolder dir = copy_sample_to_temp();
  std::optional<Terminal> terminal;
};

TEST_F(SampleScreens, ADocumentPageAndItsLastPage) {
  ASSERT_NO_FATAL_FAILURE(through_start_up());
  terminal->type("1");
  ASSERT_TRUE(terminal->shows(foreword_first_page, after(22, full_command.size())));
  terminal->type("");
  ASSERT_TRUE(terminal->shows(foreword_last_page, after(22, short_command.size())));
  terminal->type("e");
  EXPECT_TRUE(terminal->shows(main_menu, after(24, main_prompt.size())));
}

TEST_F(SampleScreens, TheAnnexMenuAndTheCredits) {
  ASSERT_NO_FATAL_FAILURE(through_start_up());
  terminal->type("4");
  ASSERT_TRUE(terminal->shows(annex_menu, after(24, annex_prompt.size())));
  terminal->type("q");
  ASSERT_TRUE(terminal->shows(main_menu, after(24, main_prompt.size())));
  terminal->type("6");
  ASSERT_TRUE(terminal->shows(credits, after(13, short_command.size())));
}

TEST_F(SampleScreens, TheChapterMenuAndTheReportUnderItsQuestions) {
  ASSERT_NO_FATAL_FAILURE(through_start_up());
  terminal->type("3");
  ASSERT_TRUE(terminal->shows(chapter_menu, after(9, 23)));
  ASSERT_NO_FATAL_FAILURE(answer("3", "5.4", "99"));
  ASSERT_TRUE(terminal->shows(invalid_reference, after(24, 20)));
  terminal->type("");
  ASSERT_TRUE(terminal->shows(leave_question, after(1, 43)));
  terminal->type("n");
  EXPECT_TRUE(terminal->shows(chapter_menu, after(9, 23)));
}

TEST_F(SampleScreens, ABoundedPassageShowsItsNumberLineAndNothingOfTheNext) {
  ASSERT_NO_FATAL_FAILURE(through_start_up());
  terminal->type("3");
  ASSERT_TRUE(terminal->shows(chapter_menu, after(9, 23)));
  ASSERT_NO_FATAL_FAILURE(answer("3", "5.4", "9"));
  ASSERT_TRUE(terminal->shows(passage_3_5_4_9, after(24, short_command.size())));
  // D after another screen: the passage is drawn again just as it was.
  terminal->type("x");
  ASSERT_TRUE(terminal->shows(passage_3_5_4_9_after_x, after(24, short_command.size())));
  terminal->type("d");
  ASSERT_TRUE(terminal->shows(passage_3_5_4_9, after(24, short_command.size())));
  terminal->type("e");
  ASSERT_TRUE(terminal->shows(leave_question, after(1, 43)));
  terminal->type("y");
  EXPECT_TRUE(terminal->shows(main_menu, after(24, main_prompt.size())));
  EXPECT_FALSE(std::filesystem::exists(dir / "saved.txt"));
}

TEST_F(SampleScreens, ASectionStartsWithItsHeading) {
  ASSERT_NO_FATAL_FAILURE(through_start_up());
  terminal->type("3");
  ASSERT_TRUE(terminal->shows(chapter_menu, after(9, 23)));
  ASSERT_NO_FATAL_FAILURE(answer("3", "5", ""));
  EXPECT_TRUE(terminal->shows(section_3_5, after(24, full_command.size())));
}

TEST_F(SampleScreens, TheFarewell) {
  ASSERT_NO_FATAL_FAILURE(through_start_up());
  terminal->type("7");
  ASSERT_TRUE(terminal->wait_for([&](const Screen&) { return read_file(dir / "exit-status") == "0\n"; }))
      << "exit status: " << read_file(dir / "exit-status");
  EXPECT_TRUE(terminal->shows(farewell));
}

// ---------------------------------------------------------------------------
// Paged to the end: every line of a long passage and of the foreword is on
// some screen, in order.

/// The rows a line takes on the screen: 78 columns each, trailing blanks cut.
/// (No line of the sample is longer than two rows.)
std::vector<std::string> rows_of(std::string_view line) {
  std::vector<std::string> rows;
  do {
    std::string row(line.substr(0, 78));
    row.erase(row.find_last_not_of(' ') + 1);
    rows.push_back(row);
    line.remove_prefix(std::min<std::size_t>(78, line.size()));
  } while (!line.empty());
  return rows;
}

/// The lines of a text, each without its line end (LF or CR LF).
std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < text.size();) {
    std::size_t end = std::min(text.find('\n', at), text.size());
    std::string line = text.substr(at, end - at);
    if (line.ends_with('\r')) line.pop_back();
    lines.push_back(line);
    at = end + 1;
  }
  return lines;
}

/// The lines that `pendrel --show` prints for `reference` in `dir`.
std::vector<std::string> shown_lines(const std::filesystem::path& dir, const std::string& reference) {
  ReaderProcess show(dir, {"--show", reference});
  EXPECT_EQ(0, show.finish()) << reference << ": " << show.errors();
  return lines_of(show.output());
}

/// The section of the sample whose passage has the most lines.
std::string longest_section(const std::filesystem::path& dir) {
  std::ifstream index(dir / "index.doc");
  // A section key: C, digits, S, digits, then a blank (no V, no P).
  auto digits_at = [](const std::string& text, std::size_t at) {
    std::size_t end = at;
    while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end]))) ++end;
    return end - at;
  };
  std::string line, longest;
  std::size_t most = 0;
  while (std::getline(index, line)) {
    if (line.empty() || line[0] != 'C') continue;
    std::size_t chapter = digits_at(line, 1);
    if (chapter == 0 || 1 + chapter >= line.size() || line[1 + chapter] != 'S') continue;
    std::size_t section = digits_at(line, 2 + chapter);
    if (section == 0 || 2 + chapter + section >= line.size() || line[2 + chapter + section] != ' ') continue;
    std::string reference = line.substr(1, chapter);
    reference += '.';
    reference += line.substr(2 + chapter, section);
    std::size_t count = shown_lines(dir, reference).size();
    if (count > most) {
      most = count;
      longest = reference;
    }
  }
  return longest;
}

TEST_F(SampleScreens, EveryLineOfALongPassageIsOnAScreen) {
  ASSERT_NO_FATAL_FAILURE(through_start_up());
  terminal->type("3");
  ASSERT_TRUE(terminal->shows(chapter_menu, after(9, 23)));
  const std::string longest = longest_section(dir);
  ASSERT_FALSE(longest.empty());
  for (const std::string& section : {std::string("3.5"), longest}) {
    SCOPED_TRACE("section " + section);
    std::vector<std::string> expected;  // the rows of --show that hold text
    for (const std::string& line : shown_lines(dir, section)) {
      for (const std::string& row : rows_of(line)) {
        if (!row.empty()) expected.push_back(row);
      }
    }
    std::size_t dot = section.find('.');
    ASSERT_NO_FATAL_FAILURE(answer(section.substr(0, dot), section.substr(dot + 1), ""));
    std::vector<Page> pages = page_to_the_end();
    ASSERT_GE(pages.size(), 2u);
    std::vector<std::string> seen;
    for (const Page& page : pages) {
      EXPECT_EQ(24, page.command_row) << screen_dump(page.screen);
      for (int row = 0; row < page.command_row - 1; ++row) {
        if (!page.screen[row].empty()) seen.push_back(page.screen[row]);
      }
    }
    EXPECT_EQ(expected, seen) << pages.size() << " screens";
    terminal->type("e");
    ASSERT_TRUE(terminal->shows(leave_question, after(1, 43)));
    terminal->type("n");
    ASSERT_TRUE(terminal->shows(chapter_menu, after(9, 23)));
  }
}

// The pager writes each screen's command line right below its text: every
// screen but the last holds 21 rows of it. A run of empty lines shows as two
// empty rows, a line wider than the screen in two rows.
TEST_F(SampleScreens, EveryLineOfTheForewordIsOnAScreen) {
  std::vector<std::string> expected;
  int empty_run = 0;
  for (const std::string& line : lines_of(read_file(dir / "docs/foreward.doc"))) {
    ASSERT_EQ(std::string::npos, line.find('\f')) << "the foreword has no form feeds";
    ASSERT_LE(line.size(), 156u) << "the foreword has no line longer than two rows";
    empty_run = line.empty() ? empty_run + 1 : 0;
    if (empty_run >= 3) continue;
    for (const std::string& row : rows_of(line)) expected.push_back(row);
  }
  ASSERT_NO_FATAL_FAILURE(through_start_up());
  terminal->type("1");
  std::vector<Page> pages = page_to_the_end();
  ASSERT_GE(pages.size(), 2u);
  std::vector<std::string> seen;
  for (std::size_t i = 0; i < pages.size(); ++i) {
    const Page& page = pages[i];
    if (i + 1 < pages.size()) {
      EXPECT_EQ(22, page.command_row) << screen_dump(page.screen);
    }
    seen.insert(seen.end(), page.screen.begin(), page.screen.begin() + page.command_row - 1);
  }
  EXPECT_EQ(expected, seen);
  terminal->type("e");
  EXPECT_TRUE(terminal->shows(main_menu, after(24, main_prompt.size())));
}

// /WORDS then N through the foreword: each screen begins with the next line
// that holds the word; after the last, row 23 says so.
TEST_F(SampleScreens, SearchAndSearchAgainThroughTheForeword) {
  ASSERT_NO_FATAL_FAILURE(through_start_up());
  terminal->type("1");
  ASSERT_TRUE(terminal->shows(foreword_first_page, after(22, full_command.size())));
  // The lines that hold the word, read from the file as it is shown.
  std::vector<std::string> lines;
  std::string text = read_file(dir / "docs/foreward.doc");
  for (std::size_t at = 0; at < text.size();) {
    std::size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    std::string shown = text.substr(at, end - at);
    while (!shown.empty() && (shown.back() == '\r' || shown.back() == ' ')) shown.pop_back();
    lines.push_back(shown);
    at = end + 1;
  }
  // "reader" as a word, in either case.
  auto holds_word = [](std::string line) {
    for (char& c : line) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    auto is_word = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
    for (std::size_t at = line.find("reader"); at != std::string::npos; at = line.find("reader", at + 1)) {
      if ((at == 0 || !is_word(line[at - 1])) && (at + 6 == line.size() || !is_word(line[at + 6]))) return true;
    }
    return false;
  };
  std::vector<std::size_t> hits;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    if (holds_word(lines[i])) hits.push_back(i);
  }
  ASSERT_GE(hits.size(), 3u);
  for (std::size_t k = 0; k < hits.size(); ++k) {
    SCOPED_TRACE("line " + std::to_string(hits[k] + 1));
    terminal->type(k == 0 ? "/reader" : "n");
    // The screen is drawn once the command line stands below its text, the cursor after it.
    ASSERT_TRUE(terminal->wait_for([&](const Screen& screen) {
      if (screen[0] != lines[hits[k]]) return false;
      for (std::size_t row = 1; row < screen.size(); ++row) {
        if (screen[row] + " " == full_command || screen[row] + " " == short_command) {
          return terminal->cursor().row == static_cast<int>(row) + 1;
        }
      }
      return false;
    })) << screen_dump(terminal->last);
    EXPECT_TRUE(holds_word(terminal->last[0]));
  }
  terminal->type("n");
  EXPECT_TRUE(terminal->wait_for([&](const Screen& screen) {
    return screen[22] == "Not found: reader" && screen[23] + " " == short_command;
  })) << screen_dump(terminal->last);
}

// Section 3.5, typed whole, paged to its end; then B back to its first page,
// each page as it was captured on the way forward.
TEST_F(SampleScreens, BackThroughSection35ToItsFirstPage) {
  ASSERT_NO_FATAL_FAILURE(through_start_up());
  terminal->type("3");
  ASSERT_TRUE(terminal->shows(chapter_menu, after(9, 23)));
  terminal->type("3.5");
  ASSERT_TRUE(terminal->shows(section_3_5, after(24, full_command.size())));
  std::vector<Screen> pages{terminal->last};
  auto command_at_bottom = [&](const Screen& screen) {
    return (screen[23] + " " == full_command || screen[23] + " " == short_command) &&
           terminal->cursor() == after(24, screen[23].size() + 1);
  };
  while (pages.back()[23] + " " == full_command) {
    ASSERT_LT(pages.size(), 100u);
    terminal->type("c");
    ASSERT_TRUE(terminal->wait_for(
        [&](const Screen& screen) { return screen != pages.back() && command_at_bottom(screen); }));
    pages.push_back(terminal->last);
  }
  ASSERT_GE(pages.size(), 3u);
  for (std::size_t k = pages.size() - 1; k-- > 0;) {
    SCOPED_TRACE("page " + std::to_string(k + 1));
    terminal->type("b");
    ASSERT_TRUE(terminal->shows(pages[k], after(24, pages[k][23].size() + 1)));
  }
  terminal->type("b");  // at the first page: the first page again
  EXPECT_TRUE(terminal->shows(section_3_5, after(24, full_command.size())));
}

/// The screen on a pane of `rows` rows: the same rows, empty ones below.
Screen taller(Screen screen, int rows) {
  screen.resize(static_cast<std::size_t>(rows));
  return screen;
}

// On a terminal taller than 24 rows the specified screen (--screen=24x80)
// keeps every prompt on row 24,
// and the paged notice's second page has the screen to itself.
TEST(TallerTerminal, PromptsAndPausesOnRow24) {
  if (!tmux_available()) GTEST_SKIP() << "tmux is not installed";
  TempFolder dir = copy_sample_to_temp();
  Terminal terminal(dir, "exec " + shell_quoted(PENDREL_BINARY) + " --screen=24x80 --line-keys", 100, 40);
  ASSERT_TRUE(terminal.started()) << "tmux did not start";
  ASSERT_TRUE(terminal.shows(taller(screen_notice, 40), after(24, 30)));
  terminal.type("");
  ASSERT_TRUE(terminal.shows(taller(paged_notice_1, 40), after(24, 32)));
  terminal.type("");
  ASSERT_TRUE(terminal.shows(taller(paged_notice_2, 40), after(24, 32)));
  terminal.type("");
  EXPECT_TRUE(terminal.shows(taller(main_menu, 40), after(24, main_prompt.size())));
}

}  // namespace
}  // namespace pendrel::test
