// Single keys as a person types them: the reader in a tmux pane (status line
// off) at 80x24 and larger, keys sent one at a time with no RETURN after
// them, each screen read with capture-pane. A document and a passage are
// paged with Space, b, the arrows, Home and End; "/" opens the bottom line,
// where Backspace takes back and Esc gives up; Esc leaves the chapter
// dialog a level at a time; a failed search repeated leaves the screen
// exactly as it was.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/sample_copy.h"
#include "support/session.h"
#include "support/terminal.h"

namespace pendrel::test {
namespace {

const std::string command_start = "     E[xit]   ";
const std::string full_command_start = "     E[xit]   C[ontinue]";
const std::string short_command_start = "     E[xit]   S[ave]";
const std::string menu_prompt = "Choose from 1 - 7, please:";

bool has_row(const Screen& screen, const std::string& text) {
  return std::find(screen.begin(), screen.end(), text) != screen.end();
}

/// The rows above the three bottom ones: a page's text.
Screen text_rows(const Screen& screen) { return Screen(screen.begin(), screen.end() - 3); }

/// The reader started in `dir` and brought to the main menu.
struct Reader {
  Reader(const std::filesystem::path& dir, int columns, int rows, const std::string& arguments = "")
      : terminal(dir, shell_quoted(PENDREL_BINARY) + arguments + "; echo $? > exit-status", columns, rows) {}

  ::testing::AssertionResult at_main_menu() {
    if (!terminal.started()) return ::testing::AssertionFailure() << "tmux did not start";
    // The notices' pauses, each passed with RETURN, up to the menu.
    for (int pause = 0; pause < 5; ++pause) {
      Screen before = terminal.last;
      if (!terminal.wait_for([&](const Screen& s) {
            return s != before && (s.back().starts_with(menu_prompt) || s.back().find("Strike RETURN") != std::string::npos);
          }))
        return ::testing::AssertionFailure() << screen_dump(terminal.last);
      if (terminal.last.back().starts_with(menu_prompt)) break;
      terminal.keys("Enter");
    }
    if (!terminal.wait_for_bottom_row(menu_prompt)) return ::testing::AssertionFailure() << screen_dump(terminal.last);
    return ::testing::AssertionSuccess();
  }

  /// Sends `keys` and waits for a screen whose bottom row is a command line
  /// and that differs from `before`.
  Screen after(const std::string& keys, const Screen& before) {
    terminal.keys(keys);
    terminal.wait_for(
        [&](const Screen& screen) { return screen != before && screen.back().starts_with(command_start); });
    return terminal.last;
  }

  /// The passage of 3.5 from the chapter dialog.
  ::testing::AssertionResult in_passage() {
    terminal.keys("3 Enter");
    if (!terminal.wait_for([](const Screen& s) { return has_row(s, "Enter chapter, please:"); }))
      return ::testing::AssertionFailure() << screen_dump(terminal.last);
    terminal.keys("3 Enter 5 Enter Enter");
    if (!terminal.wait_for_bottom_row(full_command_start))
      return ::testing::AssertionFailure() << screen_dump(terminal.last);
    return ::testing::AssertionSuccess();
  }

  Terminal terminal;
};

// Pages the passage 3.5 with single keys at each size: every screen fills
// the window's text rows, Space goes on, b and PgUp come back to the screen
// exactly as it was, Down and Up move one line, Home is the first screen
// again, End the last, q leaves.
TEST(SingleKeysTerminal, PageAPassageWithoutReturn) {
  if (!tmux_available()) GTEST_SKIP() << "tmux is not installed";
  struct Size {
    int columns, rows;
  };
  for (Size size : {Size{80, 24}, Size{120, 40}}) {
    SCOPED_TRACE(std::to_string(size.columns) + "x" + std::to_string(size.rows));
    TempFolder dir = copy_sample_to_temp();
    Reader reader(dir, size.columns, size.rows);
    ASSERT_TRUE(reader.at_main_menu());
    ASSERT_TRUE(reader.in_passage());
    Screen first = reader.terminal.last;
    EXPECT_EQ(static_cast<int>(first.size()), size.rows);

    Screen second = reader.after("Space", first);
    EXPECT_NE(text_rows(second), text_rows(first)) << screen_dump(second);
    Screen third = reader.after("Space", second);
    EXPECT_EQ(text_rows(reader.after("b", third)), text_rows(second)) << screen_dump(reader.terminal.last);
    EXPECT_EQ(text_rows(reader.after("PPage", second)), text_rows(first)) << screen_dump(reader.terminal.last);

    // One line on: the rows move up by one.
    Screen down = reader.after("Down", first);
    ASSERT_FALSE(first[1].empty() && down[0].empty());
    EXPECT_EQ(std::vector<std::string>(first.begin() + 1, first.end() - 4),
              std::vector<std::string>(down.begin(), down.end() - 5))
        << screen_dump(down);
    EXPECT_EQ(text_rows(reader.after("Up", down)), text_rows(first)) << screen_dump(reader.terminal.last);

    Screen last = reader.after("End", first);
    EXPECT_TRUE(last.back().starts_with(short_command_start)) << screen_dump(last);
    EXPECT_EQ(text_rows(reader.after("Home", last)), text_rows(first)) << screen_dump(reader.terminal.last);

    reader.terminal.keys("q");
    EXPECT_TRUE(reader.terminal.wait_for(
        [](const Screen& s) { return has_row(s, "Do you want to leave the Chapter Menu now?"); }))
        << screen_dump(reader.terminal.last);
  }
}

// "/" opens the bottom row for the words: Backspace takes back, Esc gives
// up and brings the command line back over the same screen.
TEST(SingleKeysTerminal, TheBottomLineWithBackspaceAndEsc) {
  if (!tmux_available()) GTEST_SKIP() << "tmux is not installed";
  TempFolder dir = copy_sample_to_temp();
  Reader reader(dir, 80, 24);
  ASSERT_TRUE(reader.at_main_menu());
  ASSERT_TRUE(reader.in_passage());
  Screen shown = reader.terminal.last;
  Terminal& terminal = reader.terminal;
  terminal.keys("/");
  EXPECT_TRUE(terminal.wait_for([](const Screen& s) { return s.back() == "/"; })) << screen_dump(terminal.last);
  terminal.keys("-l zebrx");
  EXPECT_TRUE(terminal.wait_for([](const Screen& s) { return s.back() == "/zebrx"; })) << screen_dump(terminal.last);
  terminal.keys("BSpace");
  EXPECT_TRUE(terminal.wait_for([](const Screen& s) { return s.back() == "/zebr"; })) << screen_dump(terminal.last);
  EXPECT_EQ(text_rows(terminal.last), text_rows(shown));
  terminal.keys("Escape");
  EXPECT_TRUE(terminal.shows(shown)) << "Esc gives the words up and brings the command line back";
  // The words fill the row, far past the ten characters of a typed answer.
  terminal.keys("/");
  std::string words(70, 'w');
  terminal.keys("-l " + words);
  EXPECT_TRUE(terminal.wait_for([&](const Screen& s) { return s.back() == "/" + words; }))
      << screen_dump(terminal.last);
  terminal.keys("Enter");
  // The note is cut at the text width.
  EXPECT_TRUE(terminal.wait_for([&](const Screen& s) {
    return s.back().starts_with(command_start) && has_row(s, ("Not found: " + words).substr(0, 78));
  })) << screen_dump(terminal.last);
}

// A search that finds nothing, ten times: the screen stays exactly as it
// was after the first, nothing scrolls and no older answer stays behind.
TEST(SingleKeysTerminal, AFailedSearchRepeatedLeavesTheScreenStanding) {
  if (!tmux_available()) GTEST_SKIP() << "tmux is not installed";
  TempFolder dir = copy_sample_to_temp();
  Reader reader(dir, 80, 24);
  ASSERT_TRUE(reader.at_main_menu());
  ASSERT_TRUE(reader.in_passage());
  Terminal& terminal = reader.terminal;
  Screen shown = terminal.last;
  std::optional<Screen> first;
  for (int time = 0; time < 10; ++time) {
    SCOPED_TRACE(time);
    terminal.keys("/");
    terminal.keys("-l zebra");
    ASSERT_TRUE(terminal.wait_for([](const Screen& s) { return s.back() == "/zebra"; })) << screen_dump(terminal.last);
    terminal.keys("Enter");
    ASSERT_TRUE(terminal.wait_for([](const Screen& s) {
      return s.back().starts_with(command_start) && has_row(s, "Not found: zebra");
    })) << screen_dump(terminal.last);
    if (!first) {
      first = terminal.last;
      EXPECT_EQ(Screen(shown.begin(), shown.end() - 2), Screen(first->begin(), first->end() - 2))
          << screen_dump(*first);
    }
    EXPECT_EQ(terminal.last, *first) << screen_dump(terminal.last);
  }
}

// With --line-keys the answers are typed and echoed by the terminal, whose
// RETURN on the bottom row scrolls: the screen is drawn again each time, so
// a failed search repeated still leaves every capture as the first.
TEST(SingleKeysTerminal, TypedAnswersRedrawTheScreenTheyScrolled) {
  if (!tmux_available()) GTEST_SKIP() << "tmux is not installed";
  TempFolder dir = copy_sample_to_temp();
  Reader reader(dir, 80, 24, " --line-keys");
  ASSERT_TRUE(reader.at_main_menu());
  Terminal& terminal = reader.terminal;
  terminal.type("3");
  ASSERT_TRUE(terminal.wait_for([](const Screen& s) { return has_row(s, "Enter chapter, please:"); }));
  terminal.type("3.5");
  ASSERT_TRUE(terminal.wait_for_bottom_row(full_command_start)) << screen_dump(terminal.last);
  std::optional<Screen> first;
  for (int time = 0; time < 10; ++time) {
    SCOPED_TRACE(time);
    Screen before = terminal.last;
    terminal.type(time % 2 ? "/zebra" : "x");
    ASSERT_TRUE(terminal.wait_for([&](const Screen& s) {
      return s.back().starts_with(command_start) && (time % 2 == 0 || has_row(s, "Not found: zebra")) &&
             s[0] == before[0];
    })) << screen_dump(terminal.last);
    if (time % 2 == 0) continue;
    if (!first) first = terminal.last;
    EXPECT_EQ(terminal.last, *first) << screen_dump(terminal.last);
  }
}

// Esc at the chapter dialog's question goes back to the leave question,
// and Esc there to the main menu; the annex menu's Esc to the main menu too.
TEST(SingleKeysTerminal, EscGoesBackALevelAtATime) {
  if (!tmux_available()) GTEST_SKIP() << "tmux is not installed";
  TempFolder dir = copy_sample_to_temp();
  Reader reader(dir, 80, 24);
  ASSERT_TRUE(reader.at_main_menu());
  Terminal& terminal = reader.terminal;
  terminal.keys("3 Enter");
  ASSERT_TRUE(terminal.wait_for([](const Screen& s) { return has_row(s, "Enter chapter, please:"); }))
      << screen_dump(terminal.last);
  terminal.keys("-l E");
  terminal.keys("Escape");
  ASSERT_TRUE(terminal.wait_for(
      [](const Screen& s) { return s[0] == "Do you want to leave the Chapter Menu now?"; }))
      << screen_dump(terminal.last);
  terminal.keys("Escape");
  ASSERT_TRUE(terminal.wait_for_bottom_row(menu_prompt)) << screen_dump(terminal.last);
  terminal.keys("4 Enter");
  ASSERT_TRUE(terminal.wait_for_bottom_row("Choose from A - ")) << screen_dump(terminal.last);
  terminal.keys("Escape");
  ASSERT_TRUE(terminal.wait_for_bottom_row(menu_prompt)) << screen_dump(terminal.last);
  // Esc at the main menu has nowhere further back: the menu stays.
  terminal.keys("Escape");
  terminal.keys("7 Enter");
  EXPECT_TRUE(terminal.wait_for([&](const Screen&) { return read_file(dir / "exit-status") == "0\n"; }))
      << screen_dump(terminal.last);
}

// The foreword paged to its end with Space alone, at 80x24: each key acts
// at once, and the last screen has the short command line.
TEST(SingleKeysTerminal, PageTheForewordToItsEndWithSpace) {
  if (!tmux_available()) GTEST_SKIP() << "tmux is not installed";
  TempFolder dir = copy_sample_to_temp();
  Reader reader(dir, 80, 24);
  ASSERT_TRUE(reader.at_main_menu());
  reader.terminal.keys("1 Enter");
  ASSERT_TRUE(reader.terminal.wait_for_bottom_row(command_start)) << screen_dump(reader.terminal.last);
  Screen screen = reader.terminal.last;
  for (int page = 0; page < 50 && !screen.back().starts_with(short_command_start); ++page)
    screen = reader.after("Space", screen);
  EXPECT_TRUE(screen.back().starts_with(short_command_start)) << screen_dump(screen);
  reader.terminal.keys("e");
  EXPECT_TRUE(reader.terminal.wait_for_bottom_row(menu_prompt)) << screen_dump(reader.terminal.last);
}

// A line of exactly 80 characters shows its empty lines as a line of 79
// does: two empty rows, the third empty line hidden (the line end read
// after its 80 characters is no empty row of its own).
TEST(SingleKeysTerminal, EmptyLinesAfterALineOfEightyAsAfterALineOf79) {
  if (!tmux_available()) GTEST_SKIP() << "tmux is not installed";
  for (std::size_t size : {79u, 80u}) {
    SCOPED_TRACE("a line of " + std::to_string(size));
    std::string long_text;
    for (std::size_t i = 0; i < size; ++i) long_text += static_cast<char>('a' + i % 26);
    DataSet data = tiny_data_set();
    std::string foreword = "Foreword line 1\nForeword line 2\n" + long_text + "\n\n\n\n";
    for (int i = 3; i <= 40; ++i) foreword += "Foreword line " + std::to_string(i) + "\n";
    data.files["docs/foreward.doc"] = foreword;
    TempFolder dir = write_data_set(data);
    Reader reader(dir, 80, 24);
    ASSERT_TRUE(reader.at_main_menu());
    reader.terminal.keys("1 Enter");
    ASSERT_TRUE(reader.terminal.wait_for_bottom_row(full_command_start)) << screen_dump(reader.terminal.last);
    Screen expected = {"Foreword line 1", "Foreword line 2", long_text.substr(0, 78), long_text.substr(78), "", ""};
    for (int i = 3; i <= 17; ++i) expected.push_back("Foreword line " + std::to_string(i));
    EXPECT_EQ(text_rows(reader.terminal.last), expected) << screen_dump(reader.terminal.last);
  }
}

}  // namespace
}  // namespace pendrel::test
