// What a person sees: the reader in a real 80x24 terminal (a detached tmux
// pane), driven by keystrokes and read back from the pane's contents.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "support/session.h"
#include "support/terminal.h"

namespace pendrel::test {
namespace {
namespace fs = std::filesystem;

bool bottom_row_is(const Screen& rows, const std::string& text) {
  return rows.size() == terminal_rows && rows[terminal_rows - 1] == text;
}

TEST(Terminal, MenuPromptOnTheBottomRowAndFarewell) {
  if (!tmux_available()) GTEST_SKIP() << "tmux is not installed";
  TempFolder dir = write_data_set(tiny_data_set());
  {
    Terminal terminal(dir, "exec " + shell_quoted(PENDREL_BINARY));
    ASSERT_TRUE(terminal.started()) << "tmux did not start";

    ASSERT_TRUE(terminal.wait_for([](const auto& rows) { return bottom_row_is(rows, "   Strike RETURN to continue:"); }))
        << screen_dump(terminal.last);
    terminal.keys("Enter");
    ASSERT_TRUE(terminal.wait_for([](const auto& rows) { return bottom_row_is(rows, "    Strike RETURN to continue:"); }))
        << screen_dump(terminal.last);
    terminal.keys("Enter");
    ASSERT_TRUE(terminal.wait_for([](const auto& rows) { return bottom_row_is(rows, "Choose from 1 - 7, please:"); }))
        << screen_dump(terminal.last);
    bool menu_listed = false;
    for (const std::string& row : terminal.last) menu_listed = menu_listed || row == "Main menu";
    EXPECT_TRUE(menu_listed) << screen_dump(terminal.last);

    terminal.keys("7 Enter");
    EXPECT_TRUE(terminal.wait_for([](const auto& rows) {
      for (const std::string& row : rows) {
        if (row == "Thank you for using the Pendrel.") return true;
      }
      return false;
    })) << screen_dump(terminal.last);
  }
}

}  // namespace
}  // namespace pendrel::test
