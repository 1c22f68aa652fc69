// The line reading rules, played as scripts of reads on a text file and on a
// console stream: full-buffer spills, CR and Ctrl-Z, form feeds, the file end.
#include "console/line_input.h"

#include <filesystem>
#include <initializer_list>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "console/failure.h"
#include "console/input_file.h"
#include "support/session.h"

namespace pendrel {
namespace {
namespace fs = std::filesystem;

struct Step {
  enum Kind { read, at_end, skip, ended } kind;
  std::string text;  // read: the line expected
  bool flag = false; // at_end: the answer expected
};

Step read(std::string text) { return {Step::read, std::move(text)}; }
Step at_end(bool flag) { return {Step::at_end, {}, flag}; }
Step skip() { return {Step::skip, {}}; }
// The next read fails with input_ended (for a file, at_file_end is true first).
Step ended() { return {Step::ended, {}}; }

struct Script {
  std::string_view name;
  std::string text;
  std::size_t buffer;
  std::vector<Step> steps;
};

const std::vector<Script>& scripts() {
  static const std::vector<Script> all = {
      {"plain lines", "ab\ncd\n", 4, {at_end(false), read("ab"), at_end(false), read("cd"), ended()}},
      {"full buffer: the rest of the line is the next read", "abcdef\n", 4, {read("abcd"), at_end(false), read("ef"), ended()}},
      {"full buffer twice", "abcdefghij\nk\n", 4, {read("abcd"), read("efgh"), read("ij"), read("k"), ended()}},
      {"exactly N characters leave their line end", "abcd\nx\n", 4, {read("abcd"), at_end(false), read(""), read("x"), ended()}},
      {"exactly N characters as the last line: its line end reads as an empty line", "abcd\n", 4,
       {read("abcd"), at_end(true), read(""), ended()}},
      {"exactly N characters without a line end", "abcd", 4, {read("abcd"), ended()}},
      {"exactly N characters, CR LF", "ab\r\n", 2, {read("ab"), at_end(true), read(""), ended()}},
      {"CR and Ctrl-Z are skipped", "a\rb\x1a" "c\r\nd\r\n", 4, {read("abc"), read("d"), ended()}},
      {"CR and Ctrl-Z do not fill the buffer", "\r\ra\x1a\x1a" "b\r\n", 2, {read("ab"), at_end(true), read(""), ended()}},
      {"Ctrl-Z at the end of a DOS file", "ab\r\n\x1a", 4, {read("ab"), at_end(true), ended()}},
      {"nothing but CR and Ctrl-Z", "\r\x1a\r", 4, {at_end(true), ended()}},
      {"FF ends a line", "ab\fcd", 4, {read("ab"), read("cd"), ended()}},
      {"FF after LF adds nothing", "ab\n\fcd\n", 4, {read("ab"), read("cd"), ended()}},
      {"FFs after FF add nothing", "ab\f\f\fcd\n", 4, {read("ab"), read("cd"), ended()}},
      {"FF after LF with CR and Ctrl-Z between adds nothing", "ab\r\n\r\x1a\fcd\n", 4, {read("ab"), read("cd"), ended()}},
      {"FF at the start of the file ends an empty line", "\fab\n", 4, {at_end(false), read(""), read("ab"), ended()}},
      {"FFs at the start of the file: one empty line", "\f\f\fab\n", 4, {read(""), read("ab"), ended()}},
      {"FF after a full-buffer stop ends an empty line", "abcd\fef\n", 4, {read("abcd"), read(""), read("ef"), ended()}},
      {"FF after a full-buffer stop on a later line", "ab\ncdef\fgh\n", 4, {read("ab"), read("cdef"), read(""), read("gh"), ended()}},
      {"FF after a full-buffer stop at the end", "ab\ncdef\f", 4, {read("ab"), read("cdef"), at_end(true), read(""), ended()}},
      {"FF LF is two line ends", "ab\f\ncd\n", 4, {read("ab"), read(""), read("cd"), ended()}},
      {"LF LF is two line ends", "ab\n\ncd\n", 4, {read("ab"), read(""), read("cd"), ended()}},
      {"last line without line end", "ab\ncd", 4, {read("ab"), at_end(false), read("cd"), at_end(true), ended()}},
      {"empty text", "", 4, {at_end(true), ended()}},
      {"one final line end", "\n", 4, {at_end(true), read(""), ended()}},
      {"one final line end and the FFs it takes", "\n\f\f", 4, {at_end(true), read(""), ended()}},
      {"one FF alone", "\f", 4, {at_end(true), read(""), ended()}},
      {"FF then LF: two line ends are not the end", "\f\n", 4, {at_end(false), read(""), at_end(true), read(""), ended()}},
      {"two line ends are not the end", "\n\n", 4, {at_end(false), read(""), at_end(true), read(""), ended()}},
      {"a file ending with an empty line ends before it", "ab\n\n", 4, {read("ab"), at_end(true), read(""), ended()}},
      {"line end then FFs and CRs at the end", "ab\n\f\f\r", 4, {read("ab"), at_end(true), ended()}},
      {"line end then FF LF at the end", "ab\n\f\n", 4, {read("ab"), at_end(true), read(""), ended()}},
      {"line end then text after FFs", "ab\n\f\fc", 4, {read("ab"), at_end(false), read("c"), ended()}},
      {"tab is an ordinary character", "\ta\t\n", 4, {read("\ta\t"), ended()}},
      {"skip after a whole line discards the next one", "ab\ncd\nef\n", 4, {read("ab"), skip(), read("ef"), ended()}},
      {"skip after a full-buffer stop discards the rest of that line", "abcdef\nxy\n", 4, {read("abcd"), skip(), read("xy"), ended()}},
      {"skip after exactly N characters takes only their line end", "abcd\nxy\n", 4, {read("abcd"), skip(), read("xy"), ended()}},
      {"skip meeting the end without a line end", "ab\ncd", 4, {read("ab"), skip(), at_end(true), ended()}},
      {"skip over a line ending in FF", "ab\ncd\fef\n", 4, {read("ab"), skip(), read("ef"), ended()}},
      {"skip over a line ending in FFs", "ab\ncd\f\fef\n", 4, {read("ab"), skip(), read("ef"), ended()}},
      {"skip passes the FF taken with the line end", "ab\n\fcd\nef\n", 4, {read("ab"), skip(), read("ef"), ended()}},
      {"skip at the start takes an empty line of FF", "\fab\ncd\n", 4, {skip(), read("ab"), read("cd"), ended()}},
      {"skip at the very end", "ab\n", 4, {read("ab"), skip(), at_end(true), ended()}},
  };
  return all;
}

std::string describe(const Script& script) {
  return std::string(script.name) + " [" + test::visible(script.text) + "], buffer " + std::to_string(script.buffer);
}

TEST(LineInput, FileScripts) {
  test::TempFolder dir;
  int n = 0;
  for (const Script& script : scripts()) {
    SCOPED_TRACE(describe(script));
    fs::path path = dir / ("case" + std::to_string(n++));
    test::write_file(path, script.text);
    InputFile file;
    open_for_reading(file, path.string());
    int step_number = 0;
    for (const Step& step : script.steps) {
      SCOPED_TRACE("step " + std::to_string(++step_number));
      std::string buffer(script.buffer, '#');
      switch (step.kind) {
        case Step::read: {
          std::size_t count = read_line(file, buffer);
          EXPECT_EQ(buffer.substr(0, count), step.text);
          break;
        }
        case Step::at_end: EXPECT_EQ(at_file_end(file), step.flag); break;
        case Step::skip: skip_rest_of_line(file); break;
        case Step::ended: {
          EXPECT_TRUE(at_file_end(file));
          try {
            std::size_t count = read_line(file, buffer);
            ADD_FAILURE() << "read \"" << test::visible(buffer.substr(0, count)) << "\" after the end";
          } catch (const Failure& failure) {
            EXPECT_EQ(failure.kind, FailureKind::input_ended);
          }
          break;
        }
      }
    }
    close_file(file);
  }
}

// The console reads by the same rules from a stream.
TEST(LineInput, ConsoleStreamScripts) {
  for (const Script& script : scripts()) {
    SCOPED_TRACE(describe(script));
    std::istringstream stream(script.text);
    LineInput in;
    in.stream = &stream;
    for (const Step& step : script.steps) {
      std::string buffer(script.buffer, '#');
      if (step.kind == Step::read) {
        auto count = take_line(in, buffer);
        ASSERT_TRUE(count.has_value());
        EXPECT_EQ(buffer.substr(0, *count), step.text);
      } else if (step.kind == Step::skip) {
        skip_past_line_end(in);
      } else if (step.kind == Step::ended) {
        EXPECT_FALSE(take_line(in, buffer).has_value());
      }
    }
  }
}

TEST(LineInput, PositionsAfterTheCountKeepTheirContents) {
  LineInput in = text_input("ab\n\nabcdef\n");
  std::string buffer = "xyzwvu";
  ASSERT_EQ(take_line(in, buffer), 2u);
  EXPECT_EQ(buffer, "abzwvu");
  ASSERT_EQ(take_line(in, buffer), 0u);  // an empty line stores nothing
  EXPECT_EQ(buffer, "abzwvu");
  std::span<char> four(buffer.data(), 4);
  ASSERT_EQ(take_line(in, four), 4u);
  EXPECT_EQ(buffer, "abcdvu");  // the buffer is 4 long: positions 5 and 6 are not touched
  ASSERT_EQ(take_line(in, four), 2u);
  EXPECT_EQ(buffer, "efcdvu");
  EXPECT_FALSE(take_line(in, four).has_value());
  EXPECT_EQ(buffer, "efcdvu");
}

TEST(LineInput, RewindStartsAgainBeforeAnyLineEnd) {
  // After a rewind an FF at the start ends an empty line again, even though
  // the last read ended on a line end.
  LineInput in = text_input("\fab\n");
  std::string buffer(4, ' ');
  ASSERT_EQ(take_line(in, buffer), 0u);
  ASSERT_EQ(take_line(in, buffer), 2u);
  rewind_input(in);
  EXPECT_FALSE(input_at_end(in));
  EXPECT_EQ(take_line(in, buffer), 0u);
  EXPECT_EQ(take_line(in, buffer), 2u);
  EXPECT_TRUE(input_at_end(in));
}

}  // namespace
}  // namespace pendrel
