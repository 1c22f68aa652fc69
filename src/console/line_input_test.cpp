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

#include "console/concat.h"
#include "console/failure.h"
#include "console/input_file.h"
#include "support/session.h"

namespace pendrel {
namespace {
namespace fs = std::filesystem;

struct Step {
  enum Kind { read, at_end, skip, ended } kind;
  std::string text;   // read: the line expected
  bool flag = false;  // at_end: the answer expected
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
      {"full buffer: the rest of the line is the next read",
       "abcdef\n",
       4,
       {read("abcd"), at_end(false), read("ef"), ended()}},
      {"full buffer twice", "abcdefghij\nk\n", 4, {read("abcd"), read("efgh"), read("ij"), read("k"), ended()}},
      {"exactly N characters leave their line end",
       "abcd\nx\n",
       4,
       {read("abcd"), at_end(false), read(""), read("x"), ended()}},
      {"exactly N characters as the last line: its line end reads as an empty line",
       "abcd\n",
       4,
       {read("abcd"), at_end(true), read(""), ended()}},
      {"exactly N characters without a line end", "abcd", 4, {read("abcd"), ended()}},
      {"exactly N characters, CR LF", "ab\r\n", 2, {read("ab"), at_end(true), read(""), ended()}},
      {"CR and Ctrl-Z are skipped",
       "a\rb\x1a"
       "c\r\nd\r\n",
       4,
       {read("abc"), read("d"), ended()}},
      {"CR and Ctrl-Z do not fill the buffer",
       "\r\ra\x1a\x1a"
       "b\r\n",
       2,
       {read("ab"), at_end(true), read(""), ended()}},
      {"Ctrl-Z at the end of a DOS file", "ab\r\n\x1a", 4, {read("ab"), at_end(true), ended()}},
      {"nothing but CR and Ctrl-Z", "\r\x1a\r", 4, {at_end(true), ended()}},
      {"FF ends a line", "ab\fcd", 4, {read("ab"), read("cd"), ended()}},
      {"FF after LF adds nothing", "ab\n\fcd\n", 4, {read("ab"), read("cd"), ended()}},
      {"FFs after FF add nothing", "ab\f\f\fcd\n", 4, {read("ab"), read("cd"), ended()}},
      {"FF after LF with CR and Ctrl-Z between adds nothing",
       "ab\r\n\r\x1a\fcd\n",
       4,
       {read("ab"), read("cd"), ended()}},
      {"FF at the start of the file ends an empty line", "\fab\n", 4, {at_end(false), read(""), read("ab"), ended()}},
      {"FFs at the start of the file: one empty line", "\f\f\fab\n", 4, {read(""), read("ab"), ended()}},
      {"FF after a full-buffer stop ends an empty line",
       "abcd\fef\n",
       4,
       {read("abcd"), read(""), read("ef"), ended()}},
      {"FF after a full-buffer stop on a later line",
       "ab\ncdef\fgh\n",
       4,
       {read("ab"), read("cdef"), read(""), read("gh"), ended()}},
      {"FF after a full-buffer stop at the end",
       "ab\ncdef\f",
       4,
       {read("ab"), read("cdef"), at_end(true), read(""), ended()}},
      {"FF LF is two line ends", "ab\f\ncd\n", 4, {read("ab"), read(""), read("cd"), ended()}},
      {"LF LF is two line ends", "ab\n\ncd\n", 4, {read("ab"), read(""), read("cd"), ended()}},
      {"last line without line end", "ab\ncd", 4, {read("ab"), at_end(false), read("cd"), at_end(true), ended()}},
      {"empty text", "", 4, {at_end(true), ended()}},
      {"one final line end", "\n", 4, {at_end(true), read(""), ended()}},
      {"one final line end and the FFs it takes", "\n\f\f", 4, {at_end(true), read(""), ended()}},
      {"one FF alone", "\f", 4, {at_end(true), read(""), ended()}},
      {"FF then LF: two line ends are not the end",
       "\f\n",
       4,
       {at_end(false), read(""), at_end(true), read(""), ended()}},
      {"two line ends are not the end", "\n\n", 4, {at_end(false), read(""), at_end(true), read(""), ended()}},
      {"a file ending with an empty line ends before it", "ab\n\n", 4, {read("ab"), at_end(true), read(""), ended()}},
      {"line end then FFs and CRs at the end", "ab\n\f\f\r", 4, {read("ab"), at_end(true), ended()}},
      {"line end then FF LF at the end", "ab\n\f\n", 4, {read("ab"), at_end(true), read(""), ended()}},
      {"line end then text after FFs", "ab\n\f\fc", 4, {read("ab"), at_end(false), read("c"), ended()}},
      {"tab is an ordinary character", "\ta\t\n", 4, {read("\ta\t"), ended()}},
      {"skip after a whole line discards the next one", "ab\ncd\nef\n", 4, {read("ab"), skip(), read("ef"), ended()}},
      {"skip after a full-buffer stop discards the rest of that line",
       "abcdef\nxy\n",
       4,
       {read("abcd"), skip(), read("xy"), ended()}},
      {"skip after exactly N characters takes only their line end",
       "abcd\nxy\n",
       4,
       {read("abcd"), skip(), read("xy"), ended()}},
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

// Every script on a file, read through buffers of a few bytes as well as the
// real one, so that every line end, CR, Ctrl-Z and FF also meets a buffer edge;
// each read is done once by copying and once as a view into the file's buffer.
TEST(LineInput, FileScripts) {
  test::TempFolder dir;
  int n = 0;
  for (const Script& script : scripts()) {
    fs::path path = dir / ("case" + std::to_string(n++));
    test::write_file(path, script.text);
    for (std::size_t chunk : {std::size_t{1}, std::size_t{2}, std::size_t{3}, std::size_t{5}, line_input_chunk}) {
      for (bool view : {false, true}) {
        SCOPED_TRACE(describe(script) + ", read " + std::to_string(chunk) + " bytes at a time" +
                     (view ? ", as views" : ""));
        InputFile file;
        open_for_reading(file, path.string());
        file.input.chunk = chunk;
        int step_number = 0;
        for (const Step& step : script.steps) {
          SCOPED_TRACE("step " + std::to_string(++step_number));
          std::string buffer(script.buffer, '#');
          switch (step.kind) {
            case Step::read: {
              if (view) {
                EXPECT_EQ(read_line_view(file, buffer), step.text);
              } else {
                std::size_t count = read_line(file, buffer);
                EXPECT_EQ(buffer.substr(0, count), step.text);
              }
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
  }
}

// Texts laid across the 64 KB edge of the reading buffer: a byte of interest
// at the last place of the first buffer or the first of the second.
TEST(LineInput, LinesAcrossTheBufferEdge) {
  const std::size_t edge = line_input_chunk;
  const std::string before_edge(edge - 1, 'a');  // the next byte is the buffer's last
  const std::string long_line(edge + 10, 'b');
  const std::string form_feeds(edge + 100, '\f');
  struct Case {
    std::string_view name;
    std::string text;
    std::size_t buffer;
    std::vector<std::string> lines;  // every line read until the end
  };
  const Case cases[] = {
      {"CR on the edge, LF after it", before_edge + "\r\nx\n", edge, {before_edge, "x"}},
      {"LF on the edge", before_edge + "\nx\n", edge, {before_edge, "x"}},
      {"Ctrl-Z on the edge",
       before_edge + "\x1a"
                     "c\n",
       edge + 1,
       {before_edge + "c"}},
      {"LF on the edge, FF after it, taken with it", before_edge + "\n\fx\n", edge, {before_edge, "x"}},
      {"FF on the edge after a full buffer ends an empty line",
       std::string(edge, 'a') + "\fx\n",
       edge,
       {std::string(edge, 'a'), "", "x"}},
      {"a line longer than the buffer is read on across the edge", long_line + "\nx\n", edge + 100, {long_line, "x"}},
      {"a long line in pieces of 156", long_line + "\n", 156, {}},
      {"a last line end after a full buffer, with more FFs than the buffer holds",
       "abcd\n" + form_feeds,
       4,
       {"abcd", ""}},
      {"a line end after a full buffer, more FFs than the buffer holds, then text",
       "abcd\n" + form_feeds + "cd\n",
       4,
       {"abcd", "", "cd"}},
  };
  test::TempFolder dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> expected = c.lines;
    if (expected.empty()) {  // pieces of the long line, then the empty line its line end leaves after the last full one
      for (std::size_t at = 0; at < long_line.size(); at += c.buffer)
        expected.push_back(long_line.substr(at, c.buffer));
    }
    test::write_file(dir / "text", c.text);
    InputFile file;
    open_for_reading(file, (dir / "text").string());
    std::string buffer(c.buffer, '#');
    std::vector<std::string> lines;
    while (!at_file_end(file)) lines.emplace_back(buffer.data(), read_line(file, buffer));
    // A final line end that at_file_end counts as the end still reads as an empty line.
    if (!at_file_end(file)) ADD_FAILURE() << "at_file_end changed its answer";
    try {
      lines.emplace_back(buffer.data(), read_line(file, buffer));
      EXPECT_EQ(lines.back(), "");
      read_line(file, buffer);
      ADD_FAILURE() << "a second read after the end";
    } catch (const Failure& failure) {
      EXPECT_EQ(failure.kind, FailureKind::input_ended);
    }
    EXPECT_EQ(lines, expected);
  }
}

// Lines of every length up to past a pager's buffer and past twice the
// scan's block, each ended by LF, CR LF or FF, some holding a tab (a control
// character that is no line end) or a CR at some place: the scan for the line
// end finds it wherever it stands and however much of the file is held, and
// never looks past what is held, through a copy and through a view.
TEST(LineInput, EveryLineLengthFindsItsLineEnd) {
  const std::string_view ends[] = {"\n", "\r\n", "\f"};
  std::string text;
  std::vector<std::string> lines;  // as written, without CR
  for (std::size_t length = 0; length <= 100; ++length) {
    for (std::size_t kind = 0; kind < 3; ++kind) {
      std::string line;
      for (std::size_t i = 0; i < length; ++i) line += static_cast<char>('a' + (i + kind) % 26);
      std::string written = line;
      if (length > 0 && kind == 1) line[(length * 7) % length] = written[(length * 7) % length] = '\t';
      // One char by iterator: GCC 12 at -O3 warns falsely (-Wrestrict) on insert(pos, "\r").
      if (length > 0 && kind == 2)
        written.insert(written.begin() + static_cast<std::ptrdiff_t>((length * 5) % length), '\r');
      text += written;
      text += length == 0 ? "\n" : ends[(length + kind) % 3];  // an FF right after a line end would add nothing
      lines.push_back(line);
    }
  }
  text += "end\n";
  lines.push_back("end");
  test::TempFolder dir;
  test::write_file(dir / "text", text);
  for (std::size_t size : {std::size_t{80}, std::size_t{156}}) {
    // A line of N or more characters comes in pieces of N; one of a multiple of N leaves its line end behind.
    std::vector<std::string> expected;
    for (const std::string& line : lines) {
      for (std::size_t at = 0; at < line.size(); at += size) expected.push_back(line.substr(at, size));
      if (line.size() % size == 0) expected.emplace_back();
    }
    // Reads of a few odd sizes leave every count of bytes held behind a line's start.
    for (std::size_t chunk : {std::size_t{37}, std::size_t{101}, line_input_chunk}) {
      for (bool view : {false, true}) {
        SCOPED_TRACE("buffer " + std::to_string(size) + ", read " + std::to_string(chunk) + " bytes at a time" +
                     (view ? ", as views" : ""));
        InputFile file;
        open_for_reading(file, (dir / "text").string());
        file.input.chunk = chunk;
        std::string buffer(size, '#');
        std::vector<std::string> got;
        while (!at_file_end(file)) {
          got.emplace_back(view ? std::string(read_line_view(file, buffer))
                                : std::string(buffer.data(), read_line(file, buffer)));
        }
        EXPECT_EQ(got, expected);
      }
    }
  }
}

// Reading again from a position taken before any read gives the same lines,
// whether the place is still in the buffer or has to be sought; passing over
// a line takes the same characters as reading it.
TEST(LineInput, PositionsReadAgainTheSameLines) {
  std::string text;
  for (int i = 0; i < 40; ++i) text += "line " + std::to_string(i) + (i % 7 == 3 ? "\r\n\f" : i % 5 == 1 ? "\f" : "\n");
  text += concat("\n", std::string(300, '\f'), "tail\n");
  test::TempFolder dir;
  test::write_file(dir / "text", text);
  for (std::size_t chunk : {std::size_t{3}, std::size_t{64}, line_input_chunk}) {
    SCOPED_TRACE("read " + std::to_string(chunk) + " bytes at a time");
    InputFile file;
    open_for_reading(file, (dir / "text").string());
    file.input.chunk = chunk;
    std::vector<std::pair<InputPosition, std::string>> seen;
    std::string buffer(6, '#');
    for (;;) {
      bool ended = at_file_end(file);  // may look far ahead; the position stays where the next read starts
      InputPosition at = file_position(file);
      if (ended) break;
      seen.emplace_back(at, std::string(buffer.data(), read_line(file, buffer)));
    }
    ASSERT_GT(seen.size(), 40u);
    for (std::size_t k = seen.size(); k-- > 0;) {
      seek_file(file, seen[k].first);
      EXPECT_EQ(std::string(buffer.data(), read_line(file, buffer)), seen[k].second) << "line " << k;
      seek_file(file, seen[k].first);
      EXPECT_EQ(pass_line(file, buffer.size()), seen[k].second.size()) << "line " << k;
      at_file_end(file);  // passes what counts as nothing, as before the next position was taken
      if (k + 1 < seen.size()) {
        EXPECT_EQ(file_position(file).offset, seen[k + 1].first.offset) << "line " << k;
      }
    }
  }
}

// Positions taken in a pass of reads alone hold in a pass that asks
// at_file_end before every read, which may drop from the buffer what a line
// end takes with it (FFs, CRs) to look further: after each read, going to the
// place the first pass had there reads the same next line.
TEST(LineInput, PositionsHoldAfterTheEndWasAskedFor) {
  const std::string text =
      "a\n\n\f\fb\n\r\r\n\f\r\x1a"
      "c\n\n\f\n\f\fd\n\n\f";
  test::TempFolder dir;
  test::write_file(dir / "text", text);
  for (std::size_t chunk = 1; chunk <= 8; ++chunk) {
    SCOPED_TRACE("read " + std::to_string(chunk) + " bytes at a time");
    InputFile file;
    open_for_reading(file, (dir / "text").string());
    file.input.chunk = chunk;
    std::string buffer(4, '#');
    std::vector<std::pair<InputPosition, std::string>> seen;
    for (;;) {
      InputPosition at = file_position(file);
      try {
        seen.emplace_back(at, std::string(buffer.data(), read_line(file, buffer)));
      } catch (const Failure& failure) {
        ASSERT_EQ(failure.kind, FailureKind::input_ended);
        break;
      }
    }
    rewind_for_reading(file);
    for (std::size_t k = 0; k < seen.size(); ++k) {
      if (k > 0) seek_file(file, seen[k].first);
      at_file_end(file);
      EXPECT_EQ(std::string(buffer.data(), read_line(file, buffer)), seen[k].second) << "line " << k;
    }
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
        std::size_t count = take_line(in, buffer);
        ASSERT_NE(count, no_line_left);
        EXPECT_EQ(buffer.substr(0, count), step.text);
      } else if (step.kind == Step::skip) {
        skip_past_line_end(in);
      } else if (step.kind == Step::ended) {
        EXPECT_EQ(take_line(in, buffer), no_line_left);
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
  EXPECT_EQ(take_line(in, four), no_line_left);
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
