// A resize while the reader waits for a typed answer, as a person sees it in
// a tmux pane: a notice, the main menu, the annex menu and each question of
// the chapter dialog are drawn again at once at the new size, laid out from
// the top with the prompt on the new last row and the answer typed so far
// after it, still editable; finished after the resize, the answer is taken
// whole (no key lost or read twice). Below 24x80 only the note to enlarge the
// terminal shows, and the screen comes back once it fits again. A resize
// while the line at the bottom of a text is open draws the text again at the
// new size with the line and its words on the new last row.
#include <string>

#include <gtest/gtest.h>

#include "support/terminal.h"

namespace pendrel::test {
namespace {

const std::string menu_prompt = "Choose from 1 - 7, please:";
const std::string full_command = "     E[xit]   C[ontinue]   S[ave]   D[isplay again]";

bool is_command_row(const std::string& row) { return row.starts_with("     E[xit]   "); }

// Waits for a pane of `rows` rows whose last row is `bottom`.
::testing::AssertionResult shows_bottom(Terminal& terminal, int rows, const std::string& bottom) {
  if (terminal.wait_for([&](const Screen& s) { return static_cast<int>(s.size()) == rows && s.back() == bottom; }))
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "no " << rows << "-row screen ending in \"" << bottom << "\":\n"
                                       << screen_dump(terminal.last);
}

// The screen a prompt waits on, shown at 120x40 with `bottom` on its last
// row: at 100x30 it is the same from the top, the prompt and the answer on
// row 30 with the cursor after them; at 70x20 only the note to enlarge the
// terminal; back at 120x40 exactly the screen it was.
void expect_drawn_again(Terminal& terminal, const std::string& bottom) {
  ASSERT_TRUE(shows_bottom(terminal, 40, bottom));
  const Screen before = terminal.last;
  const Cursor at = terminal.cursor();
  EXPECT_EQ((Cursor{40, static_cast<int>(bottom.size()) + 1}), at);
  // Laid out from the top: nothing below row 29 but the prompt.
  for (std::size_t r = 29; r + 1 < before.size(); ++r) ASSERT_EQ("", before[r]) << screen_dump(before);

  // tmux keeps the old bottom rows at first: the screen drawn again is waited for whole.
  terminal.resize(100, 30);
  Screen smaller(before.begin(), before.begin() + 29);
  smaller.push_back(bottom);
  EXPECT_TRUE(terminal.shows(smaller, Cursor{30, at.column}));

  terminal.resize(70, 20);
  ASSERT_TRUE(terminal.wait_for([](const Screen& s) {
    return s.size() == 20 && s[0] == "Please enlarge the terminal to at least 80 columns and 24 rows.";
  })) << screen_dump(terminal.last);
  for (std::size_t r = 1; r < 20; ++r) EXPECT_EQ("", terminal.last[r]) << "row " << r + 1;

  terminal.resize(120, 40);
  EXPECT_TRUE(terminal.shows(before, at));
}

class ResizeWhileTyping : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!tmux_available()) GTEST_SKIP() << "tmux is not installed";
    terminal.emplace(PENDREL_SAMPLE_DIR, shell_quoted(PENDREL_BINARY), 120, 40);
    ASSERT_TRUE(terminal->started());
  }

  // Passes the notices up to the main menu.
  void to_main_menu() {
    for (int guard = 0; guard < 20; ++guard) {
      ASSERT_TRUE(terminal->wait_for([](const Screen& s) {
        return s.back() == menu_prompt || s.back().find("Strike RETURN to continue:") != std::string::npos;
      })) << screen_dump(terminal->last);
      if (terminal->last.back() == menu_prompt) return;
      terminal->keys("Enter");
    }
    FAIL() << "no main menu";
  }

  std::optional<Terminal> terminal;
};

TEST_F(ResizeWhileTyping, TheNoticesAndTheMainMenuAreDrawnAgainWithTheAnswerTyped) {
  // The first notice's pause, an answer half typed.
  const std::string notice_prompt = "   Strike RETURN to continue:";
  ASSERT_TRUE(shows_bottom(*terminal, 40, notice_prompt));
  terminal->keys("ab");
  ASSERT_NO_FATAL_FAILURE(expect_drawn_again(*terminal, notice_prompt + " ab"));
  // Still editable after the resizes: the notice goes on with RETURN.
  terminal->keys("BSpace BSpace Enter");

  // A page of the paged notice: at 40 rows it holds 38 lines; at 30 rows the
  // first 28 of them, and the next page begins with the others.
  const std::string page_prompt = "    Strike RETURN to continue:";
  ASSERT_TRUE(shows_bottom(*terminal, 40, page_prompt));
  const Screen page = terminal->last;
  terminal->keys("x");
  ASSERT_TRUE(shows_bottom(*terminal, 40, page_prompt + "  x"));
  terminal->resize(100, 30);
  Screen smaller(page.begin(), page.begin() + 28);
  smaller.push_back("");
  smaller.push_back(page_prompt + "  x");
  EXPECT_TRUE(terminal->shows(smaller));
  terminal->resize(120, 40);
  Screen larger = smaller;
  larger.insert(larger.end() - 1, 10, "");
  EXPECT_TRUE(terminal->shows(larger));
  terminal->keys("BSpace Enter");
  ASSERT_TRUE(terminal->wait_for([&](const Screen& s) { return s.back() == page_prompt && s != page; }))
      << screen_dump(terminal->last);
  Screen next = terminal->last;
  while (!next.empty() && next.front().empty()) next.erase(next.begin());
  ASSERT_FALSE(next.empty());
  std::size_t first = 28;
  while (page[first].empty()) ++first;
  EXPECT_EQ(page[first], next.front()) << screen_dump(terminal->last);
  ASSERT_NO_FATAL_FAILURE(to_main_menu());

  // The main menu with 5 typed, made 1 after the resizes: the foreword opens.
  terminal->keys("5");
  ASSERT_NO_FATAL_FAILURE(expect_drawn_again(*terminal, menu_prompt + " 5"));
  terminal->keys("BSpace 1 Enter");
  ASSERT_TRUE(terminal->wait_for([](const Screen& s) { return s.back().starts_with(full_command); }))
      << screen_dump(terminal->last);
  EXPECT_NE(std::string::npos, terminal->last[0].find("FOREWORD")) << screen_dump(terminal->last);
}

TEST_F(ResizeWhileTyping, TheAnnexMenuIsDrawnAgainWithTheChoiceTyped) {
  ASSERT_NO_FATAL_FAILURE(to_main_menu());
  terminal->keys("4 Enter");
  const std::string prompt = "Choose from A - F or Q, please:";
  ASSERT_TRUE(shows_bottom(*terminal, 40, prompt));
  terminal->keys("b");
  ASSERT_NO_FATAL_FAILURE(expect_drawn_again(*terminal, prompt + " b"));
  terminal->keys("Enter");
  ASSERT_TRUE(terminal->wait_for([](const Screen& s) { return is_command_row(s.back()); })) << screen_dump(terminal->last);
  bool pragmas = false;
  for (const std::string& row : terminal->last) pragmas = pragmas || row.find("Pragmas") != std::string::npos;
  EXPECT_TRUE(pragmas) << screen_dump(terminal->last);
}

TEST_F(ResizeWhileTyping, EachQuestionOfTheChapterDialogIsDrawnAgainWithItsAnswers) {
  ASSERT_NO_FATAL_FAILURE(to_main_menu());
  terminal->keys("3 Enter");
  const std::string chapter = "Enter chapter, please:";
  ASSERT_TRUE(terminal->wait_for([&](const Screen& s) {
    for (const std::string& row : s)
      if (row == chapter) return true;
    return false;
  })) << screen_dump(terminal->last);
  // The questions are below the menu, not on the last row: the rows are compared whole.
  auto expect_questions_drawn_again = [&](const std::string& typed_row) {
    ASSERT_TRUE(terminal->wait_for([&](const Screen& s) {
      for (const std::string& row : s)
        if (row == typed_row) return true;
      return false;
    })) << screen_dump(terminal->last);
    const Screen before = terminal->last;
    const Cursor at = terminal->cursor();
    terminal->resize(100, 30);
    EXPECT_TRUE(terminal->shows(Screen(before.begin(), before.begin() + 30), at));
    terminal->resize(120, 40);
    EXPECT_TRUE(terminal->shows(before, at));
  };
  // Half a reference typed whole at the first question, finished after the resize.
  terminal->keys("3.5");
  ASSERT_NO_FATAL_FAILURE(expect_questions_drawn_again(chapter + " 3.5"));
  terminal->keys("'.4(9)' Enter");
  ASSERT_TRUE(terminal->wait_for([](const Screen& s) { return is_command_row(s.back()); })) << screen_dump(terminal->last);
  bool passage = false;
  for (const std::string& row : terminal->last) passage = passage || row.starts_with("9   Paragraph 9 of subsection 3.5.4");
  EXPECT_TRUE(passage) << screen_dump(terminal->last);

  // The leave question.
  terminal->keys("e");
  const std::string leave = "Do you want to leave the Chapter Menu now?";
  ASSERT_TRUE(terminal->wait_for([&](const Screen& s) { return s[0] == leave; })) << screen_dump(terminal->last);
  terminal->keys("n");
  ASSERT_NO_FATAL_FAILURE(expect_questions_drawn_again(leave + " n"));
  terminal->keys("Enter");

  // The chapter answered, the section half typed.
  terminal->keys("3 Enter 5");
  ASSERT_NO_FATAL_FAILURE(expect_questions_drawn_again("              section: 5"));
  bool chapter_row = false;
  for (const std::string& row : terminal->last) chapter_row = chapter_row || row == chapter + " 3";
  EXPECT_TRUE(chapter_row) << screen_dump(terminal->last);
  terminal->keys(".4 Enter 9 Enter");
  ASSERT_TRUE(terminal->wait_for([](const Screen& s) { return is_command_row(s.back()); })) << screen_dump(terminal->last);
  passage = false;
  for (const std::string& row : terminal->last) passage = passage || row.starts_with("9   Paragraph 9 of subsection 3.5.4");
  EXPECT_TRUE(passage) << screen_dump(terminal->last);
}

TEST_F(ResizeWhileTyping, TheLineAtTheBottomComesOnTheNewLastRowWithItsWords) {
  ASSERT_NO_FATAL_FAILURE(to_main_menu());
  terminal->keys("1 Enter");
  ASSERT_TRUE(terminal->wait_for([](const Screen& s) { return s.back().starts_with(full_command); }))
      << screen_dump(terminal->last);
  const std::string top = terminal->last[0];
  terminal->keys("/");
  terminal->keys("sav");
  ASSERT_TRUE(shows_bottom(*terminal, 40, "/sav"));
  terminal->resize(100, 30);
  ASSERT_TRUE(terminal->wait_for([&](const Screen& s) { return s.size() == 30 && s.back() == "/sav" && s[0] == top; }))
      << screen_dump(terminal->last);
  // The text drawn again at 100x30 under the line: 27 rows of text.
  int text_rows = 0;
  for (std::size_t r = 0; r + 1 < terminal->last.size(); ++r) text_rows = terminal->last[r].empty() ? text_rows : static_cast<int>(r) + 1;
  EXPECT_GE(text_rows, 24) << screen_dump(terminal->last);
  EXPECT_EQ((Cursor{30, 5}), terminal->cursor());
  // The words go on after the resize and the search takes them whole.
  terminal->keys("e Enter");
  ASSERT_TRUE(terminal->wait_for([](const Screen& s) { return s.size() == 30 && is_command_row(s.back()) && s[0].find("save") != std::string::npos; }))
      << screen_dump(terminal->last);
}

}  // namespace
}  // namespace pendrel::test
