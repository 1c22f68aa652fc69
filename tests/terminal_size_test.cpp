// The reader at terminals of several sizes, as a person sees them in a tmux
// pane: the foreword and a long passage of the sample paged to their ends,
// every row of their text on some screen exactly once and in order (a line
// broken only at the pane's width less two), every screen but the last
// filling the pane, and the command line on the bottom row.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/session.h"
#include "support/shell_run.h"
#include "support/terminal.h"

namespace pendrel::test {
namespace {

const std::string full_command = "     E[xit]   C[ontinue]   S[ave]   D[isplay again]";
const std::string short_command = "     E[xit]   S[ave]   D[isplay again]";
const std::string menu_prompt = "Choose from 1 - 7, please:";

std::string without_trailing_blanks(std::string text) {
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

// The rows `lines` take at `width` columns, empty ones left out.
std::vector<std::string> rows_of(const std::vector<std::string>& lines, std::size_t width) {
  std::vector<std::string> rows;
  for (const std::string& line : lines) {
    for (std::size_t at = 0; at < line.size(); at += width) {
      std::string row = without_trailing_blanks(line.substr(at, width));
      if (!row.empty()) rows.push_back(row);
    }
  }
  return rows;
}

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
    start = end + 1;
  }
  return lines;
}

// What --show writes for a reference: the passage's lines as the screen shows them.
std::string shown_passage(const std::string& reference) {
  std::string command = "cd " + shell_quoted(PENDREL_SAMPLE_DIR) + " && " + shell_quoted(PENDREL_BINARY) +
                        " --show " + shell_quoted(reference);
  return test::shell_output(command);
}

bool is_command_row(const std::string& row) { return row.starts_with(full_command) || row.starts_with(short_command); }

// Pages from the screen shown to the end with RETURN (a single key at the
// command line): every screen seen.
std::vector<Screen> page_to_end(Terminal& terminal) {
  std::vector<Screen> screens;
  for (int guard = 0; guard < 1000; ++guard) {
    const Screen before = screens.empty() ? Screen{} : screens.back();
    bool seen = terminal.wait_for([&](const Screen& s) { return is_command_row(s.back()) && s != before; });
    if (!seen) {
      ADD_FAILURE() << "no new screen after " << screens.size() << ":\n" << screen_dump(terminal.last);
      break;
    }
    screens.push_back(terminal.last);
    if (terminal.last.back().starts_with(short_command)) break;
    terminal.type("");
  }
  return screens;
}

// Every screen's rows of text above the command line, empty ones left out,
// against the text's; every screen but the last reaches the pane's last rows.
void expect_every_row_once(const std::vector<Screen>& screens, const std::vector<std::string>& expected, int rows) {
  std::vector<std::string> shown;
  for (std::size_t i = 0; i < screens.size(); ++i) {
    const Screen& screen = screens[i];
    int last_text = -1;
    for (int r = 0; r < rows - 1; ++r) {
      if (screen[static_cast<std::size_t>(r)].empty()) continue;
      shown.push_back(screen[static_cast<std::size_t>(r)]);
      last_text = r;
    }
    if (i + 1 < screens.size()) {
      EXPECT_GE(last_text, rows - 6) << "screen " << i << " does not fill the pane:\n" << screen_dump(screen);
    }
  }
  EXPECT_EQ(expected, shown);
}

struct PaneSize {
  int columns;
  int rows;
};

class TerminalSize : public ::testing::TestWithParam<PaneSize> {};

// Passes the notices, then answers `choice` at the main menu.
void choose(Terminal& terminal, const std::string& choice) {
  for (int guard = 0; guard < 20; ++guard) {
    ASSERT_TRUE(terminal.wait_for([](const Screen& s) {
      return s.back() == menu_prompt || s.back().find("Strike RETURN to continue:") != std::string::npos;
    })) << screen_dump(terminal.last);
    if (terminal.last.back() == menu_prompt) break;
    terminal.type("");
  }
  terminal.type(choice);
}

TEST_P(TerminalSize, TheForewordAndALongPassagePagedToTheirEnds) {
  if (!tmux_available()) GTEST_SKIP() << "tmux is not installed";
  const PaneSize size = GetParam();
  const auto width = static_cast<std::size_t>(size.columns - 2);
  Terminal terminal(PENDREL_SAMPLE_DIR, shell_quoted(PENDREL_BINARY), size.columns, size.rows);
  ASSERT_TRUE(terminal.started());
  choose(terminal, "1");
  {
    SCOPED_TRACE("the foreword");
    std::vector<Screen> screens = page_to_end(terminal);
    expect_every_row_once(screens, rows_of(lines_of(read_file(std::string(PENDREL_SAMPLE_DIR) + "/docs/foreward.doc")), width),
                          size.rows);
  }
  // The command line takes single keys: E at once, no RETURN after it.
  terminal.keys("e");
  ASSERT_TRUE(terminal.wait_for([](const Screen& s) { return s.back() == menu_prompt; }));
  terminal.type("3");
  ASSERT_TRUE(terminal.wait_for([](const Screen& s) {
    for (const std::string& row : s) {
      if (row.starts_with("Enter chapter, please:")) return true;
    }
    return false;
  })) << screen_dump(terminal.last);
  terminal.type("3.5");
  {
    SCOPED_TRACE("3.5");
    std::vector<Screen> screens = page_to_end(terminal);
    EXPECT_GT(screens.size(), 1u);
    expect_every_row_once(screens, rows_of(lines_of(shown_passage("3.5")), width), size.rows);
  }
}

INSTANTIATE_TEST_SUITE_P(Panes, TerminalSize, ::testing::Values(PaneSize{80, 24}, PaneSize{120, 40}, PaneSize{200, 60}),
                         [](const auto& info) {
                           return std::to_string(info.param.columns) + "x" + std::to_string(info.param.rows);
                         });

// A search at a terminal: the page it brings up begins with the line found,
// and the words found on it are in reverse video, whole words only ("saves"
// is not "save"); the page after it has none.
TEST(TerminalSearch, TheWordsFoundAreInReverseVideo) {
  if (!tmux_available()) GTEST_SKIP() << "tmux is not installed";
  Terminal terminal(PENDREL_SAMPLE_DIR, shell_quoted(PENDREL_BINARY), 120, 40);
  ASSERT_TRUE(terminal.started());
  choose(terminal, "1");
  ASSERT_TRUE(terminal.wait_for([](const Screen& s) { return is_command_row(s.back()); })) << screen_dump(terminal.last);
  terminal.type("/save");
  ASSERT_TRUE(terminal.wait_for([](const Screen& s) { return s[0].starts_with("D shows the text again"); }))
      << screen_dump(terminal.last);
  ASSERT_TRUE(terminal.wait_for([](const Screen& s) { return is_command_row(s.back()); })) << screen_dump(terminal.last);
  std::vector<std::string> rows = lines_of(terminal.capture_with_attributes());
  ASSERT_GE(rows.size(), 2u);
  const std::string on = "\x1b[7m";
  EXPECT_NE(std::string::npos, rows[0].find("S saves what you read to the " + on + "save")) << visible(rows[0]);
  std::size_t first = rows[1].find(on + "save");
  EXPECT_NE(std::string::npos, first) << visible(rows[1]);
  EXPECT_NE(std::string::npos, rows[1].find(on + "save", first + 1)) << visible(rows[1]);
  for (std::size_t r = 2; r < rows.size(); ++r) EXPECT_EQ(std::string::npos, rows[r].find(on)) << visible(rows[r]);
}

// A resize in the middle of a text: the screen shown is drawn again at the
// new size from its first line, B shows the screen before from its own
// first line at that size, a pane below 24x80 shows only the note to
// enlarge it, and made large enough again the screen comes back.
TEST(TerminalResize, TheScreenShownIsDrawnAgainFromItsFirstLine) {
  if (!tmux_available()) GTEST_SKIP() << "tmux is not installed";
  Terminal terminal(PENDREL_SAMPLE_DIR, shell_quoted(PENDREL_BINARY), 120, 40);
  ASSERT_TRUE(terminal.started());
  choose(terminal, "1");
  ASSERT_TRUE(terminal.wait_for([](const Screen& s) { return is_command_row(s.back()); })) << screen_dump(terminal.last);
  const Screen first = terminal.last;
  terminal.type("");
  ASSERT_TRUE(terminal.wait_for([&](const Screen& s) { return is_command_row(s.back()) && s != first; }))
      << screen_dump(terminal.last);
  const std::string second_top = terminal.last[0];

  terminal.resize(100, 30);
  ASSERT_TRUE(terminal.wait_for([&](const Screen& s) {
    return s.size() == 30 && is_command_row(s.back()) && s[0] == second_top;
  })) << screen_dump(terminal.last);

  terminal.keys("b");
  ASSERT_TRUE(terminal.wait_for([&](const Screen& s) { return is_command_row(s.back()) && s[0] == first[0]; }))
      << screen_dump(terminal.last);
  // The first 27 rows of the first screen at 120 columns: the foreword's lines are narrower than 98.
  for (std::size_t r = 0; r < 27; ++r) EXPECT_EQ(first[r], terminal.last[r]) << "row " << r + 1;

  terminal.resize(70, 20);
  ASSERT_TRUE(terminal.wait_for([](const Screen& s) {
    return s.size() == 20 && s[0].starts_with("Please enlarge the terminal");
  })) << screen_dump(terminal.last);
  for (std::size_t r = 2; r < 20; ++r) EXPECT_EQ("", terminal.last[r]) << "row " << r + 1;

  terminal.resize(120, 40);
  ASSERT_TRUE(terminal.wait_for([&](const Screen& s) {
    return s.size() == 40 && is_command_row(s.back()) && s[0] == first[0];
  })) << screen_dump(terminal.last);
  EXPECT_EQ(first, terminal.last);
}

}  // namespace
}  // namespace pendrel::test
