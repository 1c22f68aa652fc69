// The prompt both viewers share, in its two styles, and the catch-up copy of
// the first S, each on a console over strings.
#include "viewer/viewer_rules.h"

#include <array>
#include <string>

#include <gtest/gtest.h>

#include "support/screens.h"
#include "support/session.h"
#include "support/string_console.h"
#include "support/temp_folder.h"

namespace pendrel {
namespace {

using test::bottom;
using test::refused;
const std::string& full = test::full_cmd;
const std::string& short_line = test::short_cmd;

// Each case types "x", which means nothing, then "Display", so it sees two prompts and what is
// written between them. The pager started at 20 moves to the bottom row for its first prompt only:
// by the second the line number has reached 21.
TEST(ViewerPrompt, EachStyleAnswersANonsenseAnswerItsOwnWay) {
  struct {
    const char* name;
    PromptStyle style;
    int line_number;
    bool at_end;
    std::string written;
  } cases[] = {
      {"pager below line 21", PromptStyle::pager, 1, false, bottom + full + refused + bottom + full},
      {"pager from line 21 on", PromptStyle::pager, 21, false, full + refused + full},
      {"pager crosses line 21", PromptStyle::pager, 20, true, bottom + short_line + refused + short_line},
      {"passage at any line", PromptStyle::passage, 30, false, bottom + full + bottom + full},
      {"passage at the end", PromptStyle::passage, 1, true, bottom + short_line + bottom + short_line},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    test::StringConsole screen("x\nDisplay\n", c.line_number);
    EXPECT_EQ(ViewerCommand::display_again, ask_command(screen.console, c.at_end, c.style));
    EXPECT_TRUE(test::same_bytes(c.written, screen.written()));
  }
}

// The empty answer works because a 'c' is put in the buffer before each read and stays there when
// nothing is typed. "?" is no command here, since ask_command leaves the new keys out, and a
// leading blank is not skipped: " e" is refused and the "s" after it answers.
TEST(ViewerPrompt, AnEmptyAnswerIsContinueAndOnlyTheFirstCharacterCounts) {
  struct {
    std::string typed;
    ViewerCommand command;
  } cases[] = {
      {"\n", ViewerCommand::next},     {"exit now\n", ViewerCommand::exit}, {"save\n", ViewerCommand::save},
      {"?\nC\n", ViewerCommand::next}, {" e\ns\n", ViewerCommand::save},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    test::StringConsole screen(c.typed, 1);
    EXPECT_EQ(c.command, ask_command(screen.console, false, PromptStyle::passage));
  }
}

TEST(CatchUpCopy, SavesTheNextLinesAsReadFromWhereTheFileStands) {
  EXPECT_FALSE(copies_lines_read(0));
  EXPECT_FALSE(copies_lines_read(1));
  EXPECT_TRUE(copies_lines_read(2));

  test::TempFolder dir;
  test::write_file(dir / "doc.txt", "one\r\ntwo\r\nthree and more\r\nfour\r\n");
  InputFile file;
  open_for_reading(file, dir.name("doc.txt"));
  // Five characters hold "one" and "two" with their line ends but not the third line. The count of
  // 3 below is thus three reads, not three lines of the file.
  std::array<char, 5> line{};
  read_line(file, line);  // "one": the copy starts after it
  SaveFile save{dir.name("saved.txt"), {}};
  create_for_writing(save.file, save.name);
  save_next_lines(save, file, line, 3);  // "two", then "three and more" in two pieces of 5
  close_file(save.file);
  // "two" has no blanks after it, though the buffer was filled with them: only the characters read
  // are saved. The blank that ends " and " was read, so it stays.
  EXPECT_TRUE(test::same_bytes("two\r\nthree\r\n and \r\n", test::read_file(dir / "saved.txt")));
  std::array<char, 20> rest{};
  EXPECT_EQ(4u, read_line(file, rest));  // "more": the file stands after the copy
}

}  // namespace
}  // namespace pendrel
