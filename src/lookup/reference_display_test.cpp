// The reference display, called directly as the chapter dialog calls it: a
// passage of chapter 3 (footers, long lines, a run of empty lines) or of
// chapter 5 (short, open-ended), given by its start and end line, paged with
// a few commands. Every byte of the screen and of the save file is compared.
#include "lookup/reference_display.h"

#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "console/concat.h"
#include "lookup/passage_lines.h"

#include "support/chapter_texts.h"
#include "support/failures.h"
#include "support/screens.h"
#include "support/session.h"
#include "support/viewer_run.h"

namespace pendrel::test {
namespace {

/// The console line number when the dialog shows a passage: after the start-up,
/// the main menu and a chapter menu of two rows.
constexpr int line_at_call = 17;

DataSet chapters() { return {{{"chap03.doc", chapter_3_file()}, {"chap05.doc", chapter_5_file()}}}; }

/// A key as the dialog holds it: blank-filled to 11 characters.
std::string key_field(std::string_view key) {
  std::string field(key);
  field.resize(11, ' ');
  return field;
}

Passage bounded(std::string_view key, int start_line, int end_line) {
  return {key_field(key), false, end_line, start_line, "chap03.doc"};
}

Passage open_ended(std::string_view key, int start_line, std::string file) {
  return {key_field(key), true, 0, start_line, std::move(file)};
}

std::string page(std::string_view rows, const std::string& command) {
  return clear + std::string(rows) + bottom + command;
}

struct Shown {
  std::string screen;
  std::optional<std::string> saved;
};

Shown show(const Passage& passage, std::string_view typed) {
  ViewerRun run(chapters(), typed, line_at_call);
  show_reference_passage(run.console, passage, run.save);
  EXPECT_EQ("", run.screen.unread());
  return {run.screen.written(), run.saved()};
}

// 3 / 5.4 / 9: lines 5 to 80, bounded.
const Passage c3_5_4_9 = bounded("C3S5v4P9", 5, 80);

TEST(ReferenceDisplay, ShowsABoundedPassagePageByPageAndAgainAfterD) {
  Shown shown = show(c3_5_4_9, "xyz\n\nc\nC\nd\nc\ne\n");
  EXPECT_TRUE(same_bytes(page(c3_page(1), full_cmd) + bottom + full_cmd +  // xyz: the command line again, no clear
                             page(c3_page(2), full_cmd) +                  // an empty answer continues
                             page(c3_page(3), full_cmd) + page(c3_page(4), short_cmd) +
                             // D after the end: the first page again, still under the short command line
                             page(c3_page(1), short_cmd) + page(c3_page(2), short_cmd),
                         shown.screen));
  expect_saved(std::nullopt, shown.saved);
}

TEST(ReferenceDisplay, SavesThePassageFromItsStartLineAfterThreePages) {
  Shown shown = show(c3_5_4_9, "c\nc\ns\nS\nc\ne\n");
  EXPECT_TRUE(same_bytes(page(c3_page(1), full_cmd) + page(c3_page(2), full_cmd) + page(c3_page(3), full_cmd) +
                             page("", full_cmd) +  // S: a clear and the command line
                             page("", full_cmd) +  // a second S clears again
                             page(c3_page(4), short_cmd),
                         shown.screen));
  // The catch-up copy holds every line read from the start line, footers,
  // all five empty lines and both pieces of the long line included; the
  // subject has no line end of its own, so one empty line follows it.
  EXPECT_TRUE(same_bytes(
      reference_piece_start("Chapter 3 Section 5.4 Paragraph 9") + rows(c3, 5, 75) + rows(c3, 76, 80) + piece_end,
      shown.saved.value_or("(no save file)")));
}

TEST(ReferenceDisplay, LongLinesAndFootersAreSavedAsRead) {
  Shown shown = show(c3_5_4_9, "s\ne\n");
  EXPECT_TRUE(same_bytes(reference_piece_start("Chapter 3 Section 5.4 Paragraph 9") + rows(c3, 5, 29) + piece_end,
                         shown.saved.value_or("(no save file)")));
}

TEST(ReferenceDisplay, ShowsAnOpenEndedPassageToTheEndOfItsFile) {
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
  Shown shown = show(open_ended("C5", 3, "chap05.doc"), "cccccccccc\nc\nd\ne\n");
  EXPECT_TRUE(same_bytes(page(page_1, full_cmd) + page(page_2, full_cmd) +
                             page(page_3, short_cmd) +  // the file is at its end
                             page("", short_cmd) +      // C at the end: an empty page
                             page(page_1, full_cmd),    // D: from the start line again
                         shown.screen));
}

TEST(ReferenceDisplay, AnEndLineOfZeroShowsNoLines) {
  // 3 / 5.4 / 10 begins at 80 and ends at a key the index does not list.
  Shown shown = show(bounded("C3S5v4P10", 80, 0), "c\ns\ne\n");
  EXPECT_TRUE(same_bytes(page("", short_cmd) + page("", short_cmd) + page("", short_cmd), shown.screen));
  EXPECT_TRUE(same_bytes(reference_piece_start("Chapter 3 Section 5.4 Paragraph 10") + piece_end,
                         shown.saved.value_or("(no save file)")));
}

TEST(ReferenceDisplay, ShowsShortPassagesUnderTheShortCommandLine) {
  struct Case {
    const char* name;
    Passage passage;
    std::string typed;
    std::string expected;
    std::optional<std::string> saved;
  } cases[] = {
      // Start line 1: nothing is passed over.
      {"from the first line", open_ended("C1", 1, "chap01.doc"), "e\n", page(line("chapter one"), short_cmd), {}},
      // 54 up to 76: the first page stops at 75, one line before the end
      // line, which is enough to finish the passage.
      {"finished one line before the end line",
       bounded("C3S6v1", 54, 76),
       "c\ne\n",
       page(rows(c3, 54, 75), short_cmd) + page(line(c3(76)), short_cmd),
       {}},
      // One line read: S copies nothing, and no line is left to read.
      {"one line", bounded("C3S5v4P12", 30, 30), "s\nc\ne\n",
       page(line(c3(30)), short_cmd) + page("", short_cmd) + page("", short_cmd),
       reference_piece_start("Chapter 3 Section 5.4 Paragraph 12") + piece_end},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DataSet data = chapters();
    data.files["chap01.doc"] = "chapter one\n";
    ViewerRun run(data, c.typed, line_at_call);
    show_reference_passage(run.console, c.passage, run.save);
    EXPECT_TRUE(same_bytes(c.expected, run.screen.written()));
    expect_saved(c.saved, run.saved());
  }
}

// A start line of 0 is a key the index does not list: nothing is shown and
// the dialog gets out_of_range to report.
TEST(ReferenceDisplay, AStartLineOfZeroFailsBeforeAnythingIsShown) {
  ViewerRun run(chapters(), "e\n", line_at_call);
  Failure failure = caught([&] { show_reference_passage(run.console, bounded("C3S5", 0, 30), run.save); });
  EXPECT_EQ(FailureKind::out_of_range, failure.kind);
  EXPECT_EQ("", run.screen.written());
  EXPECT_EQ("e\n", run.screen.unread());
}

TEST(ReferenceDisplay, LinesBeyondTheEndOfTheFileFail) {
  struct Case {
    const char* name;
    Passage passage;
    std::string typed;
    std::string shown;  // before the failure
    FailureKind kind;
    std::optional<std::string> saved;  // what the save file keeps
  } cases[] = {
      {"a missing chapter file", bounded("C3S5v4P9", 5, 80), "e\n", "", FailureKind::missing_file, {}},
      {"a start line beyond the end", bounded("C3S6", 500, 62), "e\n", "", FailureKind::input_ended, {}},
      // 62 to 400: S, then C reads past the last line on the second page.
      {"an end line beyond the end", bounded("C3S7", 62, 400), "s\nc\n",
       page(rows(c3, 62, 83), full_cmd) + page("", full_cmd) + clear + line(c3(84)) + split(c3(85)) + line("") +
           rows(c3, 87, 90),
       FailureKind::input_ended, reference_piece_start("Chapter 3 Section 7") + rows(c3, 62, 90)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DataSet data = chapters();
    if (c.kind == FailureKind::missing_file) data.files.erase("chap03.doc");
    ViewerRun run(data, c.typed, line_at_call);
    EXPECT_EQ(c.kind, caught([&] { show_reference_passage(run.console, c.passage, run.save); }).kind);
    EXPECT_TRUE(same_bytes(c.shown, run.screen.written()));
    expect_saved(c.saved, run.saved());
  }
}

// ---- B, the search and the help -----------------------------------------------

std::string not_found(const std::string& words) { return "\x1b[23;1H" + row("Not found: " + words); }

TEST(ReferenceDisplayKeys, BackSearchAndHelpShowThePagesOfThePassage) {
  const std::string p1 = page(c3_page(1), full_cmd), p2 = page(c3_page(2), full_cmd), p3 = page(c3_page(3), full_cmd);
  const std::string p4 = page(c3_page(4), short_cmd);
  const std::string all_saved = reference_piece_start("Chapter 3 Section 5.4 Paragraph 9") + rows(c3, 5, 80) + piece_end;
  // From line 40 a bounded page takes 22 rows: 40 to 62, the footer at 45 hidden.
  const std::string from_40 = page(rows(c3, 40, 44) + rows(c3, 46, 62), full_cmd);
  struct Case {
    const char* name;
    std::string typed;
    std::string expected;
    std::optional<std::string> saved;
  } cases[] = {
      {"back at the first page", "b\ne\n", p1 + p1, {}},
      {"back at a middle page", "c\nb\ne\n", p1 + p2 + p1, {}},
      // Exactly as it was shown, command line included.
      {"back at the last page", "c\nc\nc\nb\nc\ne\n", p1 + p2 + p3 + p4 + p3 + p4, {}},
      // After D the passage stays finished: pages come under the short
      // command line, and B shows them so.
      {"back after display again", "c\nc\nc\nd\nc\nb\ne\n",
       p1 + p2 + p3 + p4 + page(c3_page(1), short_cmd) + page(c3_page(2), short_cmd) + page(c3_page(1), short_cmd),
       {}},
      {"back then on", "c\nb\nc\ne\n", p1 + p2 + p1 + p2, {}},
      // After S the screen is empty: B shows the page that S cleared.
      {"save before back", "c\ns\nb\nc\nc\nc\ne\n",
       p1 + p2 + page("", full_cmd) + p2 + p3 + p4 + page("", short_cmd), all_saved},
      {"save after back", "c\nc\nb\nb\ns\nc\nc\nc\ne\n",
       p1 + p2 + p3 + p2 + p1 + page("", full_cmd) + p2 + p3 + p4, all_saved},
      {"found on a later page", "/LINE 40\ne\n", p1 + from_40, {}},
      // Blanks that fill the answer buffer: the words after them are still the search, never an S.
      {"words after blanks that fill the answer", "/          save  LINE 40\ne\n",
       p1 + not_found("save LINE 40") + bottom + full_cmd, {}},
      // Hidden footers are not searched; N goes on after the line found.
      {"a hidden footer is not found", "c\n/19\ne\n", p1 + p2 + not_found("19") + bottom + full_cmd, {}},
      {"at the end, then again", "c\nc\nc\n/line 76\n/line 80\nn\n/\ne\n",
       p1 + p2 + p3 + p4 + not_found("line 76") + bottom + short_cmd + page(line(c3(80)), short_cmd) +
           not_found("line 80") + bottom + short_cmd + not_found("line 80") + bottom + short_cmd,
       {}},
      {"again before any search", "n\n/\ne\n", p1 + bottom + full_cmd + bottom + full_cmd, {}},
      // Lines passed over are not saved until they are read.
      {"a search passes lines over unsaved", "s\n/line 40\ne\n", p1 + page("", full_cmd) + from_40,
       reference_piece_start("Chapter 3 Section 5.4 Paragraph 9") + rows(c3, 5, 29) + rows(c3, 40, 62) + piece_end},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Shown shown = show(c3_5_4_9, c.typed);
    EXPECT_TRUE(same_bytes(c.expected, shown.screen));
    expect_saved(c.saved, shown.saved);
  }
}

TEST(ReferenceDisplayKeys, BackThroughAnOpenEndedPassage) {
  std::string page_1 = page(rows(c5, 3, 22) + split(c5(23)), full_cmd);
  std::string page_2 = page(rows(c5, 24, 30) + split(c5(31)) + rows(c5, 32, 43), full_cmd);
  std::string page_3 = page(rows(c5, 45, 50), short_cmd);
  // From the empty page after the end, B shows the last page with text; the
  // run of empty lines is as it was when each page was first shown.
  Shown shown = show(open_ended("C5", 3, "chap05.doc"), "c\nc\nc\nb\nb\nb\nb\nc\ne\n");
  EXPECT_TRUE(same_bytes(page_1 + page_2 + page_3 + page("", short_cmd) + page_3 + page_2 + page_1 + page_1 + page_2,
                         shown.screen));
}

TEST(ReferenceDisplayKeys, HelpThenThePageAgain) {
  for (const auto& [typed, before, after] : std::vector<std::tuple<std::string, std::string, std::string>>{
           {"c\n?\nd\ne\n", page(c3_page(1), full_cmd) + page(c3_page(2), full_cmd), page(c3_page(2), full_cmd)},
           // After S the screen held no text: so it is again.
           {"s\n?\n\ne\n", page(c3_page(1), full_cmd) + page("", full_cmd), page("", full_cmd)}}) {
    SCOPED_TRACE(typed);
    Shown shown = show(c3_5_4_9, typed);
    ASSERT_TRUE(shown.screen.starts_with(before));
    ASSERT_TRUE(shown.screen.ends_with(after));
    std::string help = shown.screen.substr(before.size(), shown.screen.size() - before.size() - after.size());
    EXPECT_TRUE(help.starts_with(clear));
    EXPECT_NE(std::string::npos, help.find("     B            the screen before"));
    EXPECT_TRUE(help.ends_with("\x1b[24;1H     Type RETURN to go back to the text. "));
  }
}

// ---- B through a long passage: the page starts between kept ones found again ----

/// 3,000 lines: runs of empty lines, page footers, lines of 100 and 200
/// characters (the last read as two pieces), so pages hold different numbers of lines.
std::string long_chapter() {
  std::string file;
  for (int i = 1; i <= 3000; ++i) {
    std::string text = concat("Line ", std::to_string(i), " ");
    switch (i % 23) {
      case 3: case 4: case 5: case 11: text.clear(); break;
      case 7: text = concat(std::string(footer_indent, ' '), std::to_string(i)); break;
      case 13: text += std::string(100 - text.size(), 'x'); break;
      case 17: text += std::string(200 - text.size(), 'y'); break;
      default: break;
    }
    file += concat(text, "\n");
  }
  return file;
}

// 60 pages forward, then B all the way back: each page, command line
// included, as it was shown on the way forward; B at the first shows it again.
TEST(ReferenceDisplayKeys, BackThroughALongPassageShowsEachPageAsBefore) {
  DataSet data{{{"chap09.doc", long_chapter()}}};
  const Passage passages[] = {{key_field("C9S1"), false, 2900, 10, "chap09.doc"},
                              {key_field("C9"), true, 0, 10, "chap09.doc"}};
  for (const Passage& passage : passages) {
    SCOPED_TRACE(passage.open_ended ? "open-ended" : "bounded");
    std::string forward;
    for (int i = 0; i < 60; ++i) forward += "c\n";
    std::string back = forward;
    for (int i = 0; i < 61; ++i) back += "b\n";
    ViewerRun ahead(data, forward + "e\n", line_at_call);
    show_reference_passage(ahead.console, passage, ahead.save);
    std::vector<std::string> shown = screens_of(ahead.screen.written());
    ASSERT_EQ(61u, shown.size());
    ViewerRun run(data, back + "e\n", line_at_call);
    show_reference_passage(run.console, passage, run.save);
    std::vector<std::string> both = screens_of(run.screen.written());
    ASSERT_EQ(122u, both.size());
    for (std::size_t i = 0; i < 60; ++i) {
      SCOPED_TRACE(concat("back to page ", std::to_string(59 - i)));
      ASSERT_TRUE(same_bytes(shown[59 - i], both[61 + i]));
    }
    EXPECT_TRUE(same_bytes(shown[0], both.back()));
  }
}

// A line of exactly 156 characters is read as two pieces, the second empty:
// only its line end. At a terminal that piece goes on in the line's row, so
// the empty lines after the line show as after a line of 155 or 157: two of
// the run, the third hidden.
TEST(ReferenceDisplayAtTerminal, EmptyLinesAfterAFullPieceShowAsAfterAnyOther) {
  for (std::size_t size : {155u, 156u, 157u}) {
    SCOPED_TRACE("a line of " + std::to_string(size));
    std::string long_text;
    for (std::size_t i = 0; i < size; ++i) long_text += static_cast<char>('a' + i % 26);
    ViewerRun run({{{"chap05.doc", "first\n" + long_text + "\n\n\n\n" + numbered_file("Line ", 1, 30)}}}, "e\n",
                  line_at_call);
    run.console.screen = {24, 100};
    run.console.at_terminal = true;
    show_reference_passage(run.console, open_ended("C5", 1, "chap05.doc"), run.save);
    std::string rows = clear + "first" + crlf + long_text.substr(0, 98) + crlf + long_text.substr(98) + crlf + crlf + crlf;
    for (int n = 1; n <= 16; ++n) rows += "Line " + std::to_string(n) + crlf;
    const std::string written = run.screen.written();
    EXPECT_TRUE(same_bytes(rows, written.substr(0, written.find(bottom))));
  }
}

}  // namespace
}  // namespace pendrel::test
