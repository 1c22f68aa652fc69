// The line table of a chapter file: passing lines through it leaves the file
// exactly where reading them would (the place, the line-end state, the next
// line read, the failure past the end), and a file that changed is read afresh.
#include "lookup/line_table.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "console/failure.h"
#include "console/input_file.h"
#include "lookup/passage_lines.h"
#include "support/temp_folder.h"

namespace pendrel {
namespace {
namespace fs = std::filesystem;

// What a reader sees once `lines` lines have been passed over: where the file
// stands, and what the next read of a passage line gives.
struct Standing {
  std::optional<FailureKind> failed;  // the pass itself failed
  InputPosition position;
  std::optional<std::string> next;  // nullopt: the next read fails with input_ended

  bool operator==(const Standing& other) const {
    return failed == other.failed && position.offset == other.position.offset &&
           position.after_line_end == other.position.after_line_end && next == other.next;
  }
};

std::ostream& operator<<(std::ostream& out, const Standing& s) {
  out << (s.failed ? "failed " : "") << "at " << s.position.offset << (s.position.after_line_end ? " after LF" : "");
  return out << (s.next ? " next \"" + *s.next + "\"" : " next fails");
}

Standing standing(InputFile& file, const std::function<void()>& pass) {
  Standing s;
  try {
    pass();
  } catch (const Failure& failure) {
    s.failed = failure.kind;
    return s;
  }
  s.position = file_position(file);
  std::array<char, passage_buffer_size> line;
  line.fill(' ');
  try {
    s.next = std::string(line.data(), read_line(file, line));
  } catch (const Failure& failure) {
    if (failure.kind != FailureKind::input_ended) throw;
  }
  return s;
}

// Standing after reading `lines` lines one by one, as the display did before it had a table.
Standing by_reading(const std::string& name, long long lines) {
  InputFile file;
  open_for_reading(file, name);
  return standing(file, [&] { skip_to_start_line(file, static_cast<int>(lines + 1)); });
}

Standing by_table(const std::string& name, long long lines, LineTable& table) {
  InputFile file;
  open_for_reading(file, name);
  return standing(file, [&] { pass_lines_from_start(file, lines, table); });
}

long long lines_in(const std::string& name) {
  InputFile file;
  open_for_reading(file, name);
  long long count = 0;
  while (!at_file_end(file)) {
    pass_line(file, passage_buffer_size);
    ++count;
  }
  return count;
}

std::string repeated(std::string_view piece, std::size_t count) {
  std::string text;
  for (std::size_t i = 0; i < count; ++i) text += piece;
  return text;
}

// Text with every kind of character the line rules treat apart, in random
// runs, long enough to cross the reader's buffer more than once.
std::string mixed_text(std::size_t size, std::uint32_t seed) {
  const std::string_view pieces[] = {
      "\r\n", "\n", "\f", "\n\f", "\n\f\f", "\r", "\x1a", "\f\n", "a", "word ", std::string_view("\0", 1)};
  std::string text;
  while (text.size() < size) {
    seed = seed * 1664525u + 1013904223u;
    std::uint32_t pick = seed >> 24;
    if (pick < 90) {
      text += std::string(pick % 4 == 0 ? 156 : pick % 4 == 1 ? 157 : pick % 4 == 2 ? 155 : pick, 'x');
    } else {
      text += pieces[pick % std::size(pieces)];
    }
  }
  return text;
}

TEST(LineTable, PassesLinesAsReadingThemDoes) {
  struct Case {
    std::string name;
    std::string text;
  };
  const std::vector<Case> cases = {
      {"short lines", "one\r\ntwo\r\n\r\nfour\r\n"},
      {"no final line end", "one\r\ntwo"},
      {"ends with an empty line", "one\r\n\r\n"},
      {"ends with line end and FFs", "one\n\f\f\r\x1a"},
      {"only CR and Ctrl-Z", "\r\x1a\r"},
      {"empty", ""},
      {"pieces of 156", std::string(155, 'a') + "\n" + std::string(156, 'b') + "\n" + std::string(157, 'c') + "\n" +
                            std::string(312, 'd') + "\n" + std::string(313, 'e')},
      {"156 then FF", std::string(156, 'a') + "\f" + std::string(156, 'b') + "\n\fnext\n"},
      {"form feeds", "\fa\f\fb\n\f\fc\f\nd\n\f"},
      {"CR and Ctrl-Z inside lines",
       "a\rb\x1a"
       "c\r\n\x1a\r\nd\x1a"},
      {"footers", repeated("text of a page\r\n", 54) + std::string(30, ' ') + "1\r\n\f" +
                      repeated("text of a page\r\n", 54) + std::string(30, ' ') + "2\f"},
      {"mixed, three buffers long", mixed_text(200000, 7)},
  };
  test::TempFolder dir;
  for (const Case& c : cases) {
    std::string name = dir.name("chap01.doc");
    test::write_file(name, c.text);
    long long lines = lines_in(name);
    LineTable table;
    for (long long k = 0; k <= lines + 2; k += (k < 40 || k + 40 > lines) ? 1 : 37) {
      ASSERT_EQ(by_reading(name, k), by_table(name, k, table)) << c.name << ", " << k << " of " << lines << " lines";
    }
  }
}

TEST(LineTable, EndsWhereAStartLineCanNoLongerFollow) {
  test::TempFolder dir;
  std::string name = dir.name("chap01.doc");
  test::write_file(name, repeated("x\n", 40000));
  LineTable table;
  for (long long k : {32765LL, 32766LL, 32767LL, 39999LL, 40000LL, 40001LL}) {
    ASSERT_EQ(by_reading(name, k), by_table(name, k, table)) << k;
  }
  EXPECT_EQ(table.after.size(), 32766u);
}

// Two files of one size whose lines end in different places: a table of the
// first would put a read of the second in the middle of a line.
TEST(LineTable, AChangedFileIsReadAfresh) {
  const std::string before = "aaaa\nbb\ncccccc\nd\n";
  const std::string after = "aa\nbbbb\nc\ndddddd\n";
  ASSERT_EQ(before.size(), after.size());
  struct Change {
    std::string name;
    std::function<void(const fs::path&)> apply;
  };
  const Change changes[] = {
      {"longer", [&](const fs::path& p) { test::write_file(p, after + "e\n"); }},
      {"replaced by another file",
       [&](const fs::path& p) {
         test::write_file(p.string() + ".new", after);
         fs::rename(p.string() + ".new", p);
       }},
      {"rewritten in place, a later time",
       [&](const fs::path& p) {
         auto time = fs::last_write_time(p);
         test::write_file(p, after);
         fs::last_write_time(p, time + std::chrono::seconds(1));
       }},
  };
  for (const Change& change : changes) {
    test::TempFolder dir;
    std::string name = dir.name("chap01.doc");
    test::write_file(name, before);
    LineTable table;
    ASSERT_EQ(by_reading(name, 2), by_table(name, 2, table)) << change.name;
    change.apply(name);
    for (long long k = 0; k <= 6; ++k) {
      EXPECT_EQ(by_reading(name, k), by_table(name, k, table)) << change.name << ", " << k;
    }
  }
}

}  // namespace
}  // namespace pendrel
