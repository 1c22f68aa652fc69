// The index line read at a glance: it takes every plain line, takes no line
// that the full checks would read otherwise, and leaves every other line to them.
#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "catalogue/catalogue.h"
#include "catalogue/reference_index.h"
#include "console/failure.h"
#include "support/first_edition_keys.h"
#include "support/index_line.h"

namespace pendrel {
namespace {

using test::index_line;

// The plain reading of a line as the index file's buffer holds it.
std::optional<IndexEntry> plain_reading(const std::array<char, index_line_size>& line) {
  return read_plain_index_line(first_edition(), std::string_view(line.data(), line.size()));
}

// The full checks' reading of a line: an entry, or nullopt when they fail.
std::optional<IndexEntry> checked(const std::array<char, index_line_size>& line) {
  try {
    return parse_index_line(first_edition(), line);
  } catch (const Failure&) {
    return std::nullopt;
  }
}

TEST(PlainIndexLine, TakesPlainLines) {
  std::vector<test::ListedLine> cases = test::plainly_listed_lines();
  cases.insert(cases.end(),
               {
                   {"C14S7P3 0000000000032767", 2391, 32767},
                   {std::string(59, ' ').replace(0, 2, "C3") + "7", 215, 7},
                   {"C3" + std::string(55, ' ') + "12345", 215, 123},  // only the line's first 60 characters count
               });
  for (const test::ListedLine& c : cases) {
    auto line = index_line(c.line);
    std::optional<IndexEntry> entry = plain_reading(line);
    ASSERT_TRUE(entry.has_value()) << c.line;
    EXPECT_EQ(entry->position, c.position) << c.line;
    EXPECT_EQ(entry->start_line, c.start_line) << c.line;
    EXPECT_EQ(checked(line)->start_line, c.start_line) << c.line;
    // As the loader hands it over: only the characters read, no blanks after them.
    std::optional<IndexEntry> as_read =
        read_plain_index_line(first_edition(), std::string_view(c.line).substr(0, index_line_size));
    ASSERT_TRUE(as_read.has_value()) << c.line;
    EXPECT_EQ(as_read->position, c.position) << c.line;
    EXPECT_EQ(as_read->start_line, c.start_line) << c.line;
  }
}

TEST(PlainIndexLine, LeavesEveryOtherLineToTheFullChecks) {
  const std::string_view lines[] = {
      "",               // no key
      " C1 5",          // a blank before the key
      "C15 5",          // no such reference
      "C3S5V4P9",       // no value: the key's digits are the last
      "C3S5V4P9 -412",  // a sign: the full checks read it
      "C3S5V4P9 +412",
      "C3S5V4P9 x412",  // no blank right before the digits
      "C3S5V4P9 0",     // out of range
      "C3S5V4P9 32768",
      "C3S5V4P9 100000",
      "C3S5V4P9 99999999999999999999",
      "C3S5V4P9C3S5V4P9 412",  // longer than any key
      "CCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCC",
  };
  for (std::string_view text : lines) {
    EXPECT_FALSE(plain_reading(index_line(text)).has_value()) << text;
  }
  // The plain reading of "C3S5V4P9 +412" would be right, but the sign is the full checks' business.
  EXPECT_EQ(checked(index_line("C3S5V4P9 +412"))->start_line, 412);
}

TEST(PlainIndexLine, TakesEveryKeyOfTheCatalogue) {
  for (int p = 0; p < catalogue_size; ++p) {
    std::string key = key_text(p);
    std::optional<IndexEntry> entry = plain_reading(index_line(key + "  " + std::to_string(p + 1)));
    ASSERT_TRUE(entry.has_value()) << key;
    EXPECT_EQ(entry->position, p);
    EXPECT_EQ(entry->start_line, p + 1);
  }
}

// Random lines made of the pieces that index lines hold: what the plain
// reading takes, the full checks read the same.
TEST(PlainIndexLine, AgreesWithTheFullChecksOnRandomLines) {
  const std::string_view pieces[] = {"C",     "c",  "S",  "s",  "V",  "v",  "P",       "p",   "1", "3",
                                     "14",    "0",  "9",  " ",  "  ", "-",  "+",       "x",   ":", "32767",
                                     "32768", "00", "C3", "S5", "V4", "P9", "C14S7P3", "412", "\t"};
  std::uint32_t seed = 2024;
  auto next = [&seed] { return (seed = seed * 1103515245u + 12345u) >> 8; };
  int taken = 0;
  for (int i = 0; i < 200000; ++i) {
    std::string text = i % 2 ? "" : key_text(static_cast<int>(next() % catalogue_size)) + " ";
    std::size_t count = next() % 8;
    for (std::size_t k = 0; k < count; ++k) text += pieces[next() % std::size(pieces)];
    auto line = index_line(text);
    std::optional<IndexEntry> plain = plain_reading(line);
    if (!plain) continue;
    ++taken;
    std::optional<IndexEntry> full = checked(line);
    ASSERT_TRUE(full.has_value()) << '"' << text << '"';
    EXPECT_EQ(plain->position, full->position) << text;
    EXPECT_EQ(plain->start_line, full->start_line) << text;
  }
  EXPECT_GT(taken, 5000);  // the plain reading is not just always declining
}

}  // namespace
}  // namespace pendrel
