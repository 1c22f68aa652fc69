// What a person sees when looking up 3 / 5.4 / 9 in the sample manual: the
// reader runs in a real terminal (tmux, 80x24), is driven with send-keys and
// read back with capture-pane.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/sample_copy.h"
#include "support/session.h"
#include "support/terminal.h"

namespace pendrel::test {
namespace {
namespace fs = std::filesystem;

bool shows(const std::vector<std::string>& rows, const std::string& line) {
  for (const std::string& row : rows) {
    if (row == line) return true;
  }
  return false;
}

bool row_starts(const std::vector<std::string>& rows, const std::string& start) {
  for (const std::string& row : rows) {
    if (row.starts_with(start)) return true;
  }
  return false;
}

bool shows_anywhere(const std::vector<std::string>& rows, const std::string& text) {
  for (const std::string& row : rows) {
    if (row.find(text) != std::string::npos) return true;
  }
  return false;
}

TEST(LookupTerminal, ShowsThePassageOf3_5_4_9FromTheTopRow) {
  if (!tmux_available()) GTEST_SKIP() << "tmux is not installed";
  TempFolder dir = copy_sample_to_temp();
  {
    Terminal terminal(dir, "exec " + shell_quoted(PENDREL_BINARY));
    // Start-up: strike RETURN at each notice pause until the main menu asks.
    bool at_menu = terminal.wait_for([&](const std::vector<std::string>& r) {
      if (r[23].starts_with("Choose from 1 - 7, please:")) return true;
      if (r[23].find("Strike RETURN to continue:") != std::string::npos) {
        terminal.type("");
        auto before = r;
        terminal.wait_for([&](const std::vector<std::string>& now) { return now != before; });
      }
      return false;
    });
    ASSERT_TRUE(at_menu) << screen_dump(terminal.capture());

    terminal.type("3");
    ASSERT_TRUE(terminal.wait_for([](const std::vector<std::string>& r) { return row_starts(r, "Enter chapter, please:"); })) << screen_dump(terminal.capture());
    // The chapter menu stands above the questions.
    std::vector<std::string> menu = terminal.capture();
    EXPECT_TRUE(shows(menu, "          Chapter reference")) << screen_dump(menu);
    EXPECT_TRUE(shows(menu, "          For 3.5.4(9) answer 3, 5.4 and 9.")) << screen_dump(menu);

    terminal.type("3");
    ASSERT_TRUE(terminal.wait_for([](const std::vector<std::string>& r) { return row_starts(r, "              section:"); })) << screen_dump(terminal.capture());
    terminal.type("5.4");
    ASSERT_TRUE(terminal.wait_for([](const std::vector<std::string>& r) { return row_starts(r, "            paragraph:"); })) << screen_dump(terminal.capture());
    terminal.type("9");

    // The passage is written from row 1, from its start line: the empty line
    // before the paragraph's number line, which placing the command line on
    // the bottom row scrolls away. It ends on the empty line before C3S5V4P10;
    // it is finished, so the short command line is shown, on the bottom row
    // with the cursor after it.
    const std::string short_command = "     E[xit]   S[ave]   D[isplay again]";
    ASSERT_TRUE(terminal.wait_for_bottom_row(short_command)) << screen_dump(terminal.capture());
    std::vector<std::string> screen = terminal.capture();
    EXPECT_EQ(23, terminal.cursor_row());
    std::vector<std::string> passage = {
        "9   Paragraph 9 of subsection 3.5.4, Static Cases: look it up as",
        "    3 / 5.4 / 9. This text is a sample: it stands in for the manual's own",
        "    text, which you supply in its place.",
    };
    std::vector<std::string> expected(24);
    std::copy(passage.begin(), passage.end(), expected.begin());
    expected[23] = short_command;
    EXPECT_EQ(expected, screen) << screen_dump(screen);
    // Nothing of the menu, the questions or the following paragraph is left.
    EXPECT_FALSE(shows_anywhere(screen, "Enter chapter")) << screen_dump(screen);
    EXPECT_FALSE(shows_anywhere(screen, "Chapter reference")) << screen_dump(screen);
    EXPECT_FALSE(shows_anywhere(screen, "Paragraph 10")) << screen_dump(screen);

    // D shows the same passage again.
    terminal.type("d");
    ASSERT_TRUE(terminal.wait_for([&](const std::vector<std::string>& r) {
      return r[23] == short_command && r[0] == passage[0] && r[2] == passage[2] &&
             !shows_anywhere(r, "D[isplay again] d");
    })) << screen_dump(terminal.capture());

    terminal.type("e");
    ASSERT_TRUE(terminal.wait_for([](const std::vector<std::string>& r) {
      return r[0] == "Do you want to leave the Chapter Menu now?";
    })) << screen_dump(terminal.capture());
    EXPECT_FALSE(shows_anywhere(terminal.capture(), "Paragraph 9")) << screen_dump(terminal.capture());
    terminal.type("y");
    ASSERT_TRUE(terminal.wait_for_bottom_row("Choose from 1 - 7, please:")) << screen_dump(terminal.capture());
    terminal.type("7");
    EXPECT_TRUE(terminal.wait_for(
        [](const std::vector<std::string>& r) { return shows(r, "Thank you for using the Pendrel."); }))
        << screen_dump(terminal.capture());
  }
  EXPECT_FALSE(fs::exists(dir / "saved.txt"));
}

}  // namespace
}  // namespace pendrel::test
