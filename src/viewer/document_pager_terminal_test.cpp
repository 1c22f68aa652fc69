// The document pager at a terminal of another size than the specified
// screen: every row of the terminal but the three bottom ones holds text, a
// line is broken only at the terminal's width less two (the pieces of 80 it
// is read in go on in one row), rows are not padded, the command line is on
// the bottom row, and the save file is the one a pipe session saves.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/key_script.h"
#include "support/screens.h"
#include "support/session.h"
#include "support/viewer_run.h"
#include "viewer/document_pager.h"

namespace pendrel::test {
namespace {

const std::string title = "Foreword         ";

// Where the screen stands, at the right end of the command line's row; the
// cursor back after the command line.
std::string tail(int row, int columns, const std::string& text) {
  return "\x1b" "7\x1b[" + std::to_string(row) + ";" + std::to_string(columns - static_cast<int>(text.size())) + "H" +
         text + "\x1b" "8";
}

std::string long_line(std::size_t size) {
  std::string text;
  for (std::size_t i = 0; i < size; ++i) text += static_cast<char>('a' + i % 26);
  return text;
}

// Lines 1 to 30: "Line N", but line 5 has 100 characters, line 8 exactly
// 80 and line 12 269.
std::string document_line(int n) {
  if (n == 5) return long_line(100);
  if (n == 8) return long_line(80);
  if (n == 12) return long_line(269);
  return "Line " + std::to_string(n);
}

std::string document() {
  std::string text;
  for (int n = 1; n <= 30; ++n) text += document_line(n) + "\n";
  return text;
}

// The rows of lines [first, last] at `width` columns of text.
std::string terminal_rows(int first, int last, std::size_t width) {
  std::string rows;
  for (int n = first; n <= last; ++n) {
    std::string text = document_line(n);
    for (std::size_t at = 0; at < text.size() || at == 0; at += width) rows += text.substr(at, width) + crlf;
  }
  return rows;
}

TEST(PagerAtTerminal, FillsTheTerminalsRowsAndColumns) {
  ViewerRun run({{{"foreward.doc", document()}}}, "c\ne\n", 15);
  run.console.screen = {24, 100};
  run.console.at_terminal = true;
  show_document(run.console, "foreward.doc", title, run.save);
  // 21 rows: line 5 takes two rows, line 8 one, line 12 three. Lines 1 to
  // 18 are 565 of the document's 661 bytes.
  std::string expected = clear + terminal_rows(1, 18, 98) + bottom + full_cmd + tail(24, 100, "Foreword  85%") +
                         clear + terminal_rows(19, 30, 98) + bottom + short_cmd + tail(24, 100, "Foreword  END");
  expect_run(run, expected, "", std::nullopt);
}

TEST(PagerAtTerminal, ATallerTerminalTakesMoreRowsAndTheBottomRowStays) {
  ViewerRun run({{{"foreward.doc", document()}}}, "e\n", 15);
  run.console.screen = {40, 80};
  run.console.at_terminal = true;
  show_document(run.console, "foreward.doc", title, run.save);
  // 37 rows of 78 columns: line 5 two, line 8 two, line 12 four, the rest one.
  expect_run(run, clear + terminal_rows(1, 30, 78) + "\x1b[40;1H" + short_cmd + tail(40, 80, "Foreword  END"), "",
             std::nullopt);
}

// Whatever the terminal's size, the save file holds the pieces a read into
// the 80-character line buffer gives, as a pipe session that read the same
// lines saves them.
TEST(PagerAtTerminal, SavesThePiecesAPipeSessionSaves) {
  const std::string keys = "s\nc\nc\nc\nc\ne\n";
  ViewerRun pipe({{{"foreward.doc", document()}}}, keys, 15);
  show_document(pipe.console, "foreward.doc", title, pipe.save);
  std::optional<std::string> piped = pipe.saved();
  ASSERT_TRUE(piped.has_value());
  for (ScreenSize size : {ScreenSize{24, 80}, ScreenSize{30, 120}, ScreenSize{60, 200}}) {
    SCOPED_TRACE(std::to_string(size.rows) + "x" + std::to_string(size.columns));
    ViewerRun run({{{"foreward.doc", document()}}}, keys, 15);
    run.console.screen = size;
    run.console.at_terminal = true;
    show_document(run.console, "foreward.doc", title, run.save);
    EXPECT_TRUE(same_bytes(*piped, run.saved().value_or("(no save file)")));
  }
}

// Lines first to last as a terminal shows them: unpadded.
std::string unpadded(int first, int last) {
  std::string rows;
  for (int n = first; n <= last; ++n) rows += "Line " + std::to_string(n) + crlf;
  return rows;
}

// A line of exactly 80 characters is read as two pieces, the second empty:
// only its line end. At a terminal that piece goes on in the line's row, so
// the empty lines after the line show as they do after a line of 79 or 81
// characters: two of the run, the third hidden. It holds for rows copied
// at once, a line a search found, and pages filled again for B and Up, and
// for a page that begins where such a line's first piece ended the one before.
struct AfterLongLine {
  std::size_t size;  // of the long line
  int before;        // "Line N" lines before it
};

// "Line 1" .. "Line before", the long line ("zebra" and letters), three
// empty lines, then "More 1" .. "More 40".
std::string long_line_document(const AfterLongLine& c) {
  return numbered_file("Line ", 1, c.before) + "zebra " + long_line(c.size - 6) + "\n\n\n\n" +
         numbered_file("More ", 1, 40);
}

// The text rows of a screen: what it writes from its clear to the command line's row.
std::string text_rows_of(const std::string& screen) { return screen.substr(0, screen.find(bottom)); }

std::string rows_of(const std::vector<std::string>& lines) {
  std::string rows = clear;
  for (const std::string& text : lines) rows += text + crlf;
  return rows;
}

// Lines "prefix first" .. "prefix last" appended to `lines`.
std::vector<std::string> with_numbered(std::vector<std::string> lines, const std::string& prefix, int first,
                                       int last) {
  for (int n = first; n <= last; ++n) lines.push_back(prefix + std::to_string(n));
  return lines;
}

TEST(PagerAtTerminal, EmptyLinesAfterALineOfEightyShowAsAfterAnyOther) {
  for (std::size_t size : {79u, 80u, 81u}) {
    SCOPED_TRACE("a line of " + std::to_string(size));
    const std::string long_text = "zebra " + long_line(size - 6);
    {
      SCOPED_TRACE("the first page, its usual rows copied at once");
      const AfterLongLine c{size, 3};
      ViewerRun run({{{"foreward.doc", long_line_document(c)}}}, "e\n", 15);
      run.console.screen = {24, 100};
      run.console.at_terminal = true;
      show_document(run.console, "foreward.doc", title, run.save);
      std::vector<std::string> screens = screens_of(run.screen.written());
      ASSERT_EQ(1u, screens.size());
      std::vector<std::string> lines = with_numbered({}, "Line ", 1, 3);
      lines.insert(lines.end(), {long_text, "", ""});
      EXPECT_TRUE(same_bytes(rows_of(with_numbered(lines, "More ", 1, 15)), text_rows_of(screens[0])));
    }
    {
      SCOPED_TRACE("the page a search found, after its pass over plain lines");
      const AfterLongLine c{size, 40};
      ViewerRun run({{{"foreward.doc", long_line_document(c)}}}, "", 15);
      run.console.screen = {24, 100};
      run.console.at_terminal = true;
      KeyScript keys = key_script("/zebra\rq");
      play_keys(run.console, keys);
      show_document(run.console, "foreward.doc", title, run.save);
      std::vector<std::string> screens = screens_of(run.screen.written());
      ASSERT_EQ(2u, screens.size());
      const std::string found = "\x1b[7mzebra\x1b[27m" + long_text.substr(5);
      EXPECT_TRUE(same_bytes(rows_of(with_numbered({found, "", ""}, "More ", 1, 18)), text_rows_of(screens[1])));
    }
    {
      SCOPED_TRACE("the long line on the first page's last row, then C, B, C, Up, Down");
      const AfterLongLine c{size, 20};
      ViewerRun run({{{"foreward.doc", long_line_document(c)}}}, "", 15);
      run.console.screen = {24, 100};
      run.console.at_terminal = true;
      KeyScript keys = key_script(" b \x1b[A\x1b[Bq");
      play_keys(run.console, keys);
      show_document(run.console, "foreward.doc", title, run.save);
      // A page is cleared again before each line read while it shows no row:
      // the clears before the first row count as one.
      std::vector<std::string> screens;
      for (std::string& screen : screens_of(run.screen.written())) {
        if (screen != clear) screens.push_back(std::move(screen));
      }
      ASSERT_EQ(6u, screens.size()) << visible(run.screen.written());
      std::vector<std::string> first = with_numbered({}, "Line ", 1, 20);
      first.push_back(long_text.substr(0, 80));
      // The second page begins with the rest of the line when it has one.
      std::vector<std::string> second;
      if (size > 80) second.push_back(long_text.substr(80));
      second.insert(second.end(), {"", ""});
      second = with_numbered(second, "More ", 1, static_cast<int>(21 - second.size()));
      const std::string page1 = rows_of(first), page2 = rows_of(second);
      EXPECT_TRUE(same_bytes(page1, text_rows_of(screens[0])));
      EXPECT_TRUE(same_bytes(page2, text_rows_of(screens[1])));
      EXPECT_TRUE(same_bytes(page1, text_rows_of(screens[2])));
      EXPECT_TRUE(same_bytes(page2, text_rows_of(screens[3])));
      // Up: from the long line's start; Down: past the whole of it.
      EXPECT_TRUE(
          same_bytes(rows_of(with_numbered({long_text, "", ""}, "More ", 1, 18)), text_rows_of(screens[4])));
      EXPECT_TRUE(same_bytes(rows_of(with_numbered({"", ""}, "More ", 1, 19)), text_rows_of(screens[5])));
    }
  }
}

// A resize seen when the screen is drawn again (here after the help): the
// screen shown again from its first line at the new size, and B the screen
// before it from its own first line, at the new size too.
TEST(PagerAtTerminal, AResizeDrawsTheScreenAgainFromItsFirstLine) {
  ViewerRun run({{{"foreward.doc", numbered_file("Line ", 1, 100)}}}, "c\nc\n?\n\nb\nb\ne\n", 15);
  run.console.screen = {24, 80};
  run.console.at_terminal = true;
  // The terminal is resized after the document was opened.
  run.console.follow_size = [calls = 0]() mutable { return ++calls == 1 ? ScreenSize{24, 80} : ScreenSize{30, 100}; };
  show_document(run.console, "foreward.doc", title, run.save);
  std::vector<std::string> screens = screens_of(run.screen.written());
  ASSERT_EQ(7u, screens.size());
  // The document's 792 bytes: lines 1 to 9 of 7, 10 to 99 of 8, 100 of 9.
  EXPECT_TRUE(same_bytes(clear + unpadded(43, 63) + bottom + full_cmd + tail(24, 80, "Foreword  62%"), screens[2]));
  // screens[3] is the help
  const std::string bottom_30 = "\x1b[30;1H";
  EXPECT_TRUE(
      same_bytes(clear + unpadded(43, 69) + bottom_30 + full_cmd + tail(30, 100, "Foreword  68%"), screens[4]));
  EXPECT_TRUE(
      same_bytes(clear + unpadded(22, 48) + bottom_30 + full_cmd + tail(30, 100, "Foreword  47%"), screens[5]));
  EXPECT_TRUE(same_bytes(clear + unpadded(1, 27) + bottom_30 + full_cmd + tail(30, 100, "Foreword  26%"), screens[6]));
}

// A search at a terminal: the page it brings up shows every match of the
// words in reverse video, by the word rule of the search (not inside a
// longer word), and the page after it shows none.
TEST(PagerAtTerminal, TheSearchedWordsAreInReverseVideoOnThePageFound) {
  auto more = [](int first, int last) {
    std::string rows;
    for (int n = first; n <= last; ++n) rows += "More " + std::to_string(n) + crlf;
    return rows;
  };
  std::string text =
      numbered_file("Line ", 1, 30) + "a Task, tasks and TASK\n" + "task  force\n" + numbered_file("More ", 1, 25);
  // 409 of its 457 bytes are read when the page found is shown.
  ViewerRun run({{{"foreward.doc", text}}}, "/task\nc\ne\n", 15);
  run.console.screen = {24, 80};
  run.console.at_terminal = true;
  show_document(run.console, "foreward.doc", title, run.save);
  std::vector<std::string> screens = screens_of(run.screen.written());
  ASSERT_EQ(3u, screens.size());
  const std::string on = "\x1b[7m", off = "\x1b[27m";
  EXPECT_TRUE(same_bytes(clear + "a " + on + "Task" + off + ", tasks and " + on + "TASK" + off + crlf + on + "task" +
                             off + "  force" + crlf + more(1, 19) + bottom + full_cmd + tail(24, 80, "Foreword  89%"),
                         screens[1]));
  EXPECT_EQ(std::string::npos, screens[2].find(on));
}

// A resize before the document is opened (at a menu): its first page is
// drawn at the size the terminal has then.
TEST(PagerAtTerminal, TheFirstPageTakesTheSizeTheTerminalHasThen) {
  ViewerRun run({{{"foreward.doc", numbered_file("Line ", 1, 100)}}}, "e\n", 15);
  run.console.screen = {24, 80};
  run.console.at_terminal = true;
  run.console.follow_size = [] { return ScreenSize{30, 100}; };
  show_document(run.console, "foreward.doc", title, run.save);
  expect_run(run, clear + unpadded(1, 27) + "\x1b[30;1H" + full_cmd + tail(30, 100, "Foreword  26%"), "",
             std::nullopt);
}

}  // namespace
}  // namespace pendrel::test
