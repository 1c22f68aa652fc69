// Screen control: the escape sequences and the listing of a menu text file.
#include "screen/screen.h"

#include <filesystem>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "console/failure.h"
#include "support/failures.h"
#include "support/screen_bytes.h"
#include "support/session.h"

namespace pendrel {
namespace {
namespace fs = std::filesystem;

// Lists files from a temporary folder to a console over string streams. in and out stand before
// console because members are initialised in the order of their declaration and make_console is
// given both.
class Screen : public ::testing::Test {
 protected:
  std::string list(std::string_view content) {
    test::write_file(dir / "menu", content);
    list_text_file(console, (dir / "menu").string());
    flush_console(console);
    return out.str();
  }
  test::TempFolder dir;
  std::istringstream in;
  std::ostringstream out;
  Console console = make_console(in, out);
};

std::string row(std::string_view text) {
  std::string line(text);
  line.resize(78, ' ');
  return line + "\r\n";
}

TEST_F(Screen, EscapeSequences) {
  clear_screen(console);
  EXPECT_EQ(console_line_number(console), 1);
  move_to_prompt_line(console);
  EXPECT_EQ(console_line_number(console), 1);  // no line end: the prompt goes on row 24
  flush_console(console);
  EXPECT_TRUE(test::same_bytes(test::clear + test::prompt_row, out.str()));
}

// The listing reads into 80 characters: 79 and their line end are taken in one read, and the 79th
// is cut. Exactly 80 fill the buffer, so the line end is read by itself and gives an empty row,
// unless the file ends there.
TEST_F(Screen, ListsEveryLineAt78Columns) {
  struct Case {
    std::string_view name;
    std::string content;
    std::string shown;
  };
  const std::string a78(78, 'a');
  const Case cases[] = {
      {"short lines and an empty one", "one\n\ntwo\n", row("one") + row("") + row("two")},
      {"79 characters", a78 + "b\nx\n", row(a78) + row("x")},
      {"80 characters: the line end left behind reads as an empty line", a78 + "bb\nx\n",
       row(a78) + row("") + row("x")},
      {"80 characters as the last line", a78 + "bb\n", row(a78)},
      {"100 characters: from the 81st on, the next line", a78 + "bb" + std::string(20, 'c') + "\n",
       row(a78) + row(std::string(20, 'c'))},
      {"a last line without a line end", "one\ntwo", row("one") + row("two")},
      {"a file ending with an empty line", "one\n\n", row("one")},
      {"CR LF lines", "one\r\ntwo\r\n", row("one") + row("two")},
      {"empty file", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // out keeps what earlier cases wrote and list returns all of it, so it is emptied first.
    out.str("");
    EXPECT_TRUE(test::same_bytes(c.shown, list(c.content)));
  }
}

TEST_F(Screen, ListingLeavesNoFileOpen) {
  // Iterating the folder takes a descriptor itself, but both counts include it.
  auto open_descriptors = [] {
    return std::distance(fs::directory_iterator("/proc/self/fd"), fs::directory_iterator{});
  };
  if (!fs::exists("/proc/self/fd")) GTEST_SKIP() << "no /proc/self/fd";
  test::write_file(dir / "menu", "one\ntwo\n");
  // One listing before the first count keeps anything opened just once out of the comparison; one
  // descriptor left behind per listing would then raise the count by 200.
  list_text_file(console, (dir / "menu").string());
  auto before = open_descriptors();
  for (int i = 0; i < 200; ++i) list_text_file(console, (dir / "menu").string());
  EXPECT_EQ(open_descriptors(), before);
}

TEST_F(Screen, MissingMenuFileIsNotCaught) {
  // The file is opened before any row is written, so the failure comes out of list_text_file with
  // no output made.
  EXPECT_EQ(test::caught([&] { list_text_file(console, (dir / "absent").string()); }).kind, FailureKind::missing_file);
  EXPECT_EQ(out.str(), "");
}

}  // namespace
}  // namespace pendrel
