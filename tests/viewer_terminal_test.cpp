// The document pager as a person sees it: the reader runs in a tmux pane of
// 80x24 and is answered with send-keys; each screen is read with capture-pane.
// The terminal echoes what is typed. Every screen is written from row 1; once
// a screen of text is written the console has counted more than 21 lines, so
// the pager writes its command line right below the text.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/session.h"
#include "support/terminal.h"

namespace pendrel::test {
namespace {
namespace fs = std::filesystem;

constexpr int rows = terminal_rows;
const std::string full_command = "     E[xit]   C[ontinue]   S[ave]   D[isplay again]";
const std::string short_command = "     E[xit]   S[ave]   D[isplay again]";

/// Polls until `done` holds or a generous deadline passes; true when it held.
template <typename Done>
bool eventually(Terminal& terminal, Done done) {
  return terminal.wait_for([&](const Screen&) { return done(); });
}

/// A screen of blank rows with `text` from row `first` (1-based) down.
Screen screen_with(int first, const std::vector<std::string>& text) {
  Screen screen(rows);
  for (std::size_t i = 0; i < text.size(); ++i) screen[first - 1 + i] = text[i];
  return screen;
}

std::vector<std::string> foreword_lines(int first, int last) {
  std::vector<std::string> lines;
  for (int i = first; i <= last; ++i) lines.push_back("Foreword line " + std::to_string(i));
  return lines;
}

std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

std::string saved_piece(int last_line, bool closed) {
  std::string bytes = "Reference from Ada Language Reference Manual:\r\nForeword         \r\n\r\n\r\n";
  for (int i = 1; i <= last_line; ++i) bytes += "Foreword line " + std::to_string(i) + "\r\n";
  return closed ? bytes + "\r\n\r\n\r\n" : bytes;
}

TEST(ViewerTerminal, PagesALongDocumentFromTheTopRow) {
  if (!tmux_available()) GTEST_SKIP() << "tmux is not installed";
  DataSet data = tiny_data_set();
  std::string foreword;
  for (int i = 1; i <= 50; ++i) foreword += "Foreword line " + std::to_string(i) + "\n";
  data.files["docs/foreward.doc"] = foreword;
  TempFolder dir = write_data_set(data);
  {
    // The shell around the reader keeps its exit status in the data folder.
    Terminal terminal(dir, shell_quoted(PENDREL_BINARY) + " --screen=24x80 --line-keys; echo $? > exit-status");
    ASSERT_TRUE(
        terminal.wait_for([](const Screen& screen) { return screen[rows - 1] == "   Strike RETURN to continue:"; }));
    terminal.type("");
    ASSERT_TRUE(
        terminal.wait_for([](const Screen& screen) { return screen[rows - 1] == "    Strike RETURN to continue:"; }));
    terminal.type("");
    ASSERT_TRUE(
        terminal.wait_for([](const Screen& screen) { return screen[rows - 1] == "Choose from 1 - 7, please:"; }));
    terminal.type("1");

    // The first screen: 21 rows of text from the top, the command line below them.
    ASSERT_TRUE(terminal.shows(screen_with(1, foreword_lines(1, 21) + std::vector<std::string>{full_command})));

    // S: no redraw; the command line comes again on the row below the answer.
    // What was saved is on disk while the reader waits for the next answer.
    terminal.type("s");
    EXPECT_TRUE(terminal.shows(
        screen_with(1, foreword_lines(1, 21) + std::vector<std::string>{full_command + " s", full_command})));
    EXPECT_TRUE(eventually(terminal, [&] { return read_file(dir / "saved.txt") == saved_piece(21, false); }))
        << visible(read_file(dir / "saved.txt"));

    terminal.type("c");
    EXPECT_TRUE(terminal.shows(screen_with(1, foreword_lines(22, 42) + std::vector<std::string>{full_command})));
    terminal.type("c");
    // The last screen: 8 rows, then the short command line.
    EXPECT_TRUE(terminal.shows(screen_with(1, foreword_lines(43, 50) + std::vector<std::string>{short_command})));

    // A refused answer: the cursor goes left and down a line; the text stays.
    terminal.type("x");
    EXPECT_TRUE(terminal.shows(
        screen_with(1, foreword_lines(43, 50) + std::vector<std::string>{short_command + " x", "", short_command})));

    terminal.type("e");
    Screen menu = screen_with(3, {"Main menu"});
    menu[rows - 1] = "Choose from 1 - 7, please:";
    EXPECT_TRUE(terminal.shows(menu));
    terminal.type("7");
    EXPECT_TRUE(eventually(terminal, [&] { return read_file(dir / "exit-status") == "0\n"; }))
        << "exit status: " << read_file(dir / "exit-status");
    Screen last = terminal.capture();
    EXPECT_NE(std::find(last.begin(), last.end(), "Thank you for using the Pendrel."), last.end()) << screen_dump(last);
  }
  EXPECT_TRUE(same_bytes(saved_piece(50, true), read_file(dir / "saved.txt")));
}

}  // namespace
}  // namespace pendrel::test
