#include "console/kept_screen.h"

#include <string>

#include <gtest/gtest.h>

#include "screen/screen.h"
#include "support/session.h"
#include "support/string_console.h"

namespace pendrel::test {
namespace {

KeyRead no_key(void*) { return KeyRead{}; }

// A console at a terminal that reads single keys, the bytes written so far marked.
struct TerminalConsole {
  TerminalConsole() {
    console.at_terminal = true;
    console.keys = KeySource{no_key, nullptr};
  }

  // The bytes written since the last call.
  std::string written_now() {
    std::string all = terminal.written();
    std::string now = all.substr(seen);
    seen = all.size();
    return now;
  }

  StringConsole terminal{""};
  Console& console = terminal.console;
  std::size_t seen = 0;
};

// A menu with its prompt on the bottom row, one answer typed, the next question.
void draw_menu(Console& console, std::string_view title) {
  clear_screen(console);
  write_line(console, title);
  move_to_prompt_line(console);
  write_text(console, "Enter chapter, please: ");
  keep_typed_answer(console, "3", "\r\x1b[B");
  write_text(console, "section: ");
}

std::string menu_at(int rows, std::string_view title) {
  return "\x1b[2J\x1b[H" + std::string(title) + "\r\n\x1b[" + std::to_string(rows) +
         ";1HEnter chapter, please: 3\r\x1b[Bsection: ";
}

TEST(KeptScreen, IsDrawnAgainWithItsMovesMadeAtTheNewSize) {
  TerminalConsole t;
  KeepingScreen keeping(t.console);
  write_text(t.console, "written before the screen was cleared");
  draw_menu(t.console, "Menu");
  t.written_now();
  t.console.screen = ScreenSize{30, 100};
  ASSERT_TRUE(draw_screen_again(t.console));
  // The typed answer is the terminal's own to show: it comes back only as kept.
  EXPECT_EQ(visible(menu_at(30, "Menu")), visible(t.written_now()));
  // Drawn again, it is still the screen kept, not twice over.
  t.console.screen = ScreenSize{24, 80};
  ASSERT_TRUE(draw_screen_again(t.console));
  EXPECT_EQ(visible(menu_at(24, "Menu")), visible(t.written_now()));
}

TEST(KeptScreen, NothingIsKeptWithoutSingleKeysAtATerminal) {
  for (bool at_terminal : {false, true}) {
    TerminalConsole t;
    t.console.at_terminal = at_terminal;
    if (at_terminal) t.console.keys = KeySource{};
    KeepingScreen keeping(t.console);
    EXPECT_EQ(nullptr, t.console.kept);
    draw_menu(t.console, "Menu");
    EXPECT_FALSE(draw_screen_again(t.console));
  }
}

TEST(KeptScreen, TheScreenKeptBeforeComesBackAfterOneWithinIt) {
  TerminalConsole t;
  KeepingScreen outer(t.console);
  draw_menu(t.console, "Outer");
  {
    KeepingScreen inner(t.console);
    draw_menu(t.console, "Inner");
    // The viewer draws its own screen again and keeps nothing of it.
    {
      int drawn = 0;
      DrawingAgain viewer(t.console, [&] {
        ++drawn;
        write_text(t.console, "page");
        return true;
      });
      write_line(t.console, "a page of text");
      t.written_now();
      ASSERT_TRUE(draw_screen_again(t.console));
      EXPECT_EQ(1, drawn);
      EXPECT_EQ("page", t.written_now());
    }
    ASSERT_TRUE(draw_screen_again(t.console));
    EXPECT_EQ(visible(menu_at(24, "Inner")), visible(t.written_now()));
  }
  ASSERT_TRUE(draw_screen_again(t.console));
  EXPECT_EQ(visible(menu_at(24, "Outer")), visible(t.written_now()));
}

TEST(KeptScreen, AScreenPastWhatIsKeptIsNotDrawnAgainTillTheNextClear) {
  TerminalConsole t;
  KeepingScreen keeping(t.console);
  clear_screen(t.console);
  const std::string row(1000, 'x');
  for (int i = 0; i < 300; ++i) write_line(t.console, row);
  EXPECT_FALSE(draw_screen_again(t.console));
  draw_menu(t.console, "Menu");
  t.written_now();
  ASSERT_TRUE(draw_screen_again(t.console));
  EXPECT_EQ(visible(menu_at(24, "Menu")), visible(t.written_now()));
}

}  // namespace
}  // namespace pendrel::test
