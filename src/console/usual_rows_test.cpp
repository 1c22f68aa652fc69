// The usual rows copied straight from a file's buffer show exactly what the
// line-by-line way shows: the same bytes, line ends counted and file place,
// on random texts that cross the read buffer's and the terminal buffer's
// edges, hold every line end and every character that is not simply
// stored, and lines around the row's width.
#include "console/usual_rows.h"

#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "console/input_file.h"
#include "support/session.h"
#include "support/temp_folder.h"

namespace pendrel {
namespace {

struct Random {
  std::uint32_t state;
  std::uint32_t next(std::uint32_t bound) {
    state = state * 1664525u + 1013904223u;
    return (state >> 8) % bound;
  }
};

std::string random_text(Random& r, std::size_t size) {
  static const std::size_t lengths[] = {0,  1,  2,  15, 16,  17,  40,  63,  64,  65,  76, 77,
                                        78, 79, 80, 81, 120, 156, 158, 159, 160, 161, 200};
  static const std::string_view ends[] = {"\r\n", "\r\n", "\r\n", "\n", "\f", "\r", "\r\n\f", "\r\r\n", "\x1a"};
  static const char inside[] = {'\r', '\x1a', '\f', '\t', '\x01', '\xe9', ' '};
  std::string text;
  while (text.size() < size) {
    std::size_t length = lengths[r.next(std::size(lengths))];
    std::string line;
    while (line.size() < length) line += static_cast<char>('a' + r.next(26));
    if (!line.empty() && r.next(6) == 0)
      line[r.next(static_cast<std::uint32_t>(line.size()))] = inside[r.next(std::size(inside))];
    text += line;
    text += ends[r.next(std::size(ends))];
  }
  return text;
}

struct Shown {
  std::string bytes;
  int line_number = 0;
  long long lines = 0;
  std::uint64_t offset = 0;
};

// Pages the whole file as the pager does, screens of `rows` rows at
// `width` columns: a piece of a line (a read into a buffer of 80) padded to
// the width, or longer, as two rows. Through the usual rows when `usual` is
// set, every other piece one by one.
Shown page(const std::string& path, std::size_t width, int rows, bool usual) {
  std::istringstream keys;
  std::ostringstream out;
  Console console = make_console(keys, out);
  InputFile file;
  open_for_reading(file, path);
  Shown shown;
  std::string line(usual_piece, ' ');
  while (!at_file_end(file)) {
    int on_screen = 0;
    while (!at_file_end(file) && on_screen < rows) {
      if (usual) {
        if (UsualRows copied = copy_usual_rows(console, file.input, width, rows - on_screen); copied.lines > 0) {
          EXPECT_LE(copied.lines, copied.rows);
          on_screen += copied.rows;
          shown.lines += copied.lines;
          continue;
        }
      }
      std::string_view text = read_line_view(file, line);
      if (text.size() <= width) {
        write_padded_line(console, text, width);
        on_screen += 1;
      } else {
        write_line(console, text.substr(0, width));
        write_line(console, text.substr(width));
        on_screen += 2;
      }
      ++shown.lines;
    }
    write_text(console, "<screen>");
  }
  shown.offset = file_position(file).offset;
  shown.line_number = console_line_number(console);
  flush_console(console);
  shown.bytes = out.str();
  return shown;
}

// The 16-byte steps and, where the processor has them, the wider ones.
class UsualRowsWidth : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override { allow_wide_usual_rows(GetParam()); }
  void TearDown() override { allow_wide_usual_rows(true); }
};

TEST_P(UsualRowsWidth, ShowWhatTheLineByLineWayShows) {
  test::TempFolder dir;
  Random r{77};
  const struct {
    std::size_t width;
    int rows;
  } ways[] = {{78, 21}, {78, 1}, {78, 2}, {70, 5}, {40, 5}, {1, 3}};
  for (int round = 0; round < 12; ++round) {
    std::string path = (dir / ("text" + std::to_string(round))).string();
    std::string text = random_text(r, round < 4 ? 2000 : 150000 + r.next(50000));
    if (round % 3 == 0) text.resize(text.size() - r.next(90));  // ends anywhere
    test::write_file(path, text);
    for (auto way : ways) {
      Shown expected = page(path, way.width, way.rows, false);
      Shown actual = page(path, way.width, way.rows, true);
      ASSERT_TRUE(test::same_bytes(expected.bytes, actual.bytes)) << "round " << round << ", width " << way.width;
      EXPECT_EQ(actual.line_number, expected.line_number);
      EXPECT_EQ(actual.lines, expected.lines);
      EXPECT_EQ(actual.offset, expected.offset);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(UsualRows, UsualRowsWidth, ::testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "Wide" : "Narrow"; });

// The usual line is copied, the first other one is left where it stands.
TEST(UsualRows, StopBeforeTheFirstLineOfAnotherKind) {
  test::TempFolder dir;
  const struct {
    std::string second;  // the line after two usual ones
    std::string read;    // what reading it then gives
  } cases[] = {
      {"", ""}, {"a\tb", "a\tb"}, {"x\rx", "xx"}, {"\x1ax", "x"}, {"\fx", "x"},
  };
  for (const auto& c : cases) {
    std::string text = "first\r\nsecond\n" + c.second + "\r\n" + std::string(200, 'z') + "\r\n";
    test::write_file(dir / "t", text);
    std::istringstream keys;
    std::ostringstream out;
    Console console = make_console(keys, out);
    InputFile file;
    open_for_reading(file, (dir / "t").string());
    ASSERT_FALSE(at_file_end(file));  // the first read fills the buffer
    UsualRows shown = copy_usual_rows(console, file.input, 78, 21);
    EXPECT_EQ(shown.lines, 2) << c.second;
    EXPECT_EQ(shown.rows, 2) << c.second;
    std::string line(80, ' ');
    EXPECT_EQ(read_line_view(file, line), c.read);
  }
}

}  // namespace
}  // namespace pendrel
