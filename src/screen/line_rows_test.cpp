// The rows of a long line at a terminal: the pieces a line is read in go on
// in one row, broken only at the text width, and the count alone agrees with
// what is written.
#include "screen/line_rows.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/screens.h"
#include "support/session.h"
#include "support/string_console.h"

namespace pendrel::test {
namespace {

struct Piece {
  std::string text;
  bool ends_line = true;
};

struct RowsCase {
  std::string name;
  int columns;
  std::vector<Piece> pieces;
  std::string written;  // the bytes, an open line ended at the end
  int rows;
};

void PrintTo(const RowsCase& c, std::ostream* out) { *out << c.name; }

std::vector<RowsCase> rows_cases() {
  const std::string a80 = chars(80, 'a');
  return {
      {"ShortLinesTakeARowEach", 80, {{"one"}, {""}, {"two"}}, "one\r\n\r\ntwo\r\n", 3},
      {"APieceOfEightyGoesOnWithTheRestOfItsLine", 120, {{a80, false}, {"bcd"}}, a80 + "bcd\r\n", 1},
      {"ALineExactlyEightyEndsWithAnEmptyPiece", 100, {{a80, false}, {""}, {"x"}}, a80 + "\r\nx\r\n", 2},
      {"ALongLineBreaksAtTheWidthOnly", 80, {{a80, false}, {a80}},
       chars(78, 'a') + crlf + chars(78, 'a') + crlf + chars(4, 'a') + crlf, 3},
      {"ARowFilledExactlyBreaksOnlyForMore", 82, {{a80, false}, {"", false}, {"z"}}, a80 + crlf + "z" + crlf, 2},
      {"AnOpenLineIsEndedAtTheEnd", 100, {{"abc", false}}, "abc\r\n", 1},
  };
}

class LineRowsTest : public ::testing::TestWithParam<RowsCase> {};

TEST_P(LineRowsTest, WritesAndCountsTheSameRows) {
  const RowsCase& c = GetParam();
  StringConsole screen("");
  screen.console.screen = {24, c.columns};
  LineRows written, counted;
  int rows = 0, count = 0;
  for (const Piece& p : c.pieces) {
    rows += write_piece_rows(screen.console, written, p.text, p.ends_line);
    count += count_piece_rows(counted, p.text.size(), p.ends_line, c.columns - 2);
  }
  end_open_line(screen.console, written);
  EXPECT_TRUE(same_bytes(c.written, screen.written()));
  EXPECT_EQ(c.rows, rows);
  EXPECT_EQ(c.rows, count);
}

INSTANTIATE_TEST_SUITE_P(Pieces, LineRowsTest, ::testing::ValuesIn(rows_cases()),
                         [](const auto& info) { return info.param.name; });

TEST(LineRows, MarkedCharactersAreInReverseVideoOnEveryRowTheyTake) {
  StringConsole screen("");
  screen.console.screen = {24, 8};  // six columns of text
  LineRows line;
  const Marked marked[] = {{1, 3}, {4, 8}};
  EXPECT_EQ(2, write_piece_rows(screen.console, line, "abcdefghij", true, marked));
  EXPECT_TRUE(same_bytes("a\x1b[7mbc\x1b[27md\x1b[7mef\x1b[27m\r\n\x1b[7mgh\x1b[27mij\r\n", screen.written()));
}

}  // namespace
}  // namespace pendrel::test
