// The console: what a read looks at, what is written out before it, the line
// number, and the end of the input.
#include "console/console.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <istream>
#include <optional>
#include <ostream>
#include <sstream>
#include <streambuf>
#include <string>
#include <system_error>
#include <vector>

#include <gtest/gtest.h>

#include "console/failure.h"
#include "console/output_file.h"
#include "support/failures.h"
#include "support/session.h"
#include "support/temp_folder.h"

namespace pendrel {
namespace {
namespace fs = std::filesystem;

// Keyboard input as a terminal delivers it: one typed line per refill of the
// buffer. Counts the refills, so a test sees how far the reader has looked.
class TypedLines : public std::streambuf {
 public:
  explicit TypedLines(std::vector<std::string> lines) : lines_(std::move(lines)) {}
  std::size_t lines_taken() const { return next_; }
  bool asked_past_the_last() const { return asked_past_; }
  std::function<void()> on_refill;  // runs whenever the reader asks for more

 protected:
  int_type underflow() override {
    if (on_refill) on_refill();
    if (next_ == lines_.size()) {
      asked_past_ = true;
      return traits_type::eof();
    }
    current_ = lines_[next_++];
    setg(current_.data(), current_.data(), current_.data() + current_.size());
    return traits_type::to_int_type(current_[0]);
  }

 private:
  std::vector<std::string> lines_;
  std::string current_;
  std::size_t next_ = 0;
  bool asked_past_ = false;
};

// Output held back until the stream is flushed, like a terminal behind a buffer.
class HeldOutput : public std::streambuf {
 public:
  std::string held, delivered;

 protected:
  int_type overflow(int_type c) override {
    if (!traits_type::eq_int_type(c, traits_type::eof())) held += traits_type::to_char_type(c);
    return traits_type::not_eof(c);
  }
  std::streamsize xsputn(const char* s, std::streamsize n) override {
    held.append(s, static_cast<std::size_t>(n));
    return n;
  }
  int sync() override {
    delivered += held;
    held.clear();
    return 0;
  }
};

std::string read_into(Console& console, std::size_t size) {
  std::string buffer(size, '#');
  std::size_t count = read_line(console, buffer);
  return buffer.substr(0, count);
}

TEST(Console, ReadTakesNothingAfterTheLineEnd) {
  // The input holds exactly one typed line: reading it must not ask for more,
  // or the program would wait for a line the user has not typed.
  TypedLines keyboard({"7\n"});
  std::istream in(&keyboard);
  std::ostringstream out;
  Console console = make_console(in, out);
  EXPECT_EQ(read_into(console, 4), "7");
  EXPECT_FALSE(keyboard.asked_past_the_last());
  EXPECT_EQ(keyboard.lines_taken(), 1u);
}

TEST(Console, ReadStoppedByAFullBufferTakesNothingMore) {
  TypedLines keyboard({"1abc"});
  std::istream in(&keyboard);
  std::ostringstream out;
  Console console = make_console(in, out);
  EXPECT_EQ(read_into(console, 4), "1abc");
  EXPECT_FALSE(keyboard.asked_past_the_last());
}

TEST(Console, EachReadTakesOnlyItsOwnLine) {
  // An FF after a line end belongs to that line end, but the reader finds that
  // out only at the next read, when the next line has been typed anyway.
  TypedLines keyboard({"1abcd\n", "\fx\n", "\n", "y\n"});
  std::istream in(&keyboard);
  std::ostringstream out;
  Console console = make_console(in, out);
  EXPECT_EQ(read_into(console, 4), "1abc");
  EXPECT_EQ(keyboard.lines_taken(), 1u);
  EXPECT_EQ(read_into(console, 10), "d");  // the fifth character, still pending
  EXPECT_EQ(keyboard.lines_taken(), 1u);
  EXPECT_EQ(read_into(console, 10), "x");
  EXPECT_EQ(keyboard.lines_taken(), 2u);
  EXPECT_EQ(read_into(console, 10), "");
  EXPECT_EQ(keyboard.lines_taken(), 3u);
  EXPECT_EQ(read_into(console, 10), "y");
  EXPECT_EQ(keyboard.lines_taken(), 4u);
  EXPECT_FALSE(keyboard.asked_past_the_last());
  EXPECT_EQ(test::caught([&] { read_into(console, 10); }).kind, FailureKind::input_ended);
}

TEST(Console, EmptyLineLeavesTheBufferAsItWas) {
  std::istringstream in("\n");
  std::ostringstream out;
  Console console = make_console(in, out);
  std::string buffer = "c#########";
  EXPECT_EQ(read_line(console, buffer), 0u);
  EXPECT_EQ(buffer, "c#########");
}

TEST(Console, InputEndsOnlyWhenNothingIsLeft) {
  std::istringstream in(
      "\r\x1a"
      "a\r\n\r\x1a");
  std::ostringstream out;
  Console console = make_console(in, out);
  EXPECT_EQ(read_into(console, 4), "a");
  Failure failure = test::caught([&] { read_into(console, 4); });
  EXPECT_EQ(failure.kind, FailureKind::input_ended);
  EXPECT_EQ(report_second_line(failure), "");
}

// Blanks given back read as the same blanks typed: every read, of whatever
// size, takes the same characters and ends the line in the same place; then
// the input goes on (or ends) where it stood.
TEST(Console, BlanksGivenBackReadAsTheSameBlanksTyped) {
  struct Case {
    std::uint64_t blanks;
    bool line_end;
    std::string after;  // typed after the rest of the line
  };
  const Case cases[] = {{0, true, "x\n"}, {10, true, "x\n"}, {23, true, "\fx\n"}, {7, false, ""}, {20, false, ""}};
  for (const Case& c : cases) {
    for (std::size_t size : {std::size_t{1}, std::size_t{10}, std::size_t{64}}) {
      SCOPED_TRACE(std::to_string(c.blanks) + (c.line_end ? " and a line end" : " at the end") + ", reads of " +
                   std::to_string(size));
      std::istringstream typed_in(std::string(c.blanks, ' ') + (c.line_end ? "\n" : "") + c.after);
      std::istringstream given_in(c.after);
      std::ostringstream out;
      Console typed = make_console(typed_in, out);
      Console given = make_console(given_in, out);
      typed.input.after_line_end = given.input.after_line_end = true;  // as after the line's first answer
      give_back_blanks(given, c.blanks, c.line_end);
      for (int read = 0;; ++read) {
        ASSERT_LT(read, 100);
        Failure typed_end, given_end;
        std::string from_typed, from_given;
        bool typed_ended = false, given_ended = false;
        try {
          from_typed = read_into(typed, size);
        } catch (const Failure& failure) {
          typed_ended = true;
          typed_end = failure;
        }
        try {
          from_given = read_into(given, size);
        } catch (const Failure& failure) {
          given_ended = true;
          given_end = failure;
        }
        ASSERT_EQ(typed_ended, given_ended) << "read " << read;
        if (typed_ended) {
          EXPECT_EQ(given_end.kind, FailureKind::input_ended);
          break;
        }
        ASSERT_EQ(from_typed, from_given) << "read " << read;
        ASSERT_EQ(typed.input.after_line_end, given.input.after_line_end) << "read " << read;
      }
    }
  }
}

// Text given back reads as the same text typed: a line read ahead and given
// back whole, or its first characters given back while the rest of the line
// is still to be read; every read, of whatever size, takes the same
// characters and ends the line in the same place.
TEST(Console, TextGivenBackReadsAsTheSameTextTyped) {
  struct Case {
    std::string text;
    bool line_end;
    std::string rest;   // the rest of the line, not read ahead (no line end given back)
    std::string after;  // typed after the line
  };
  const Case cases[] = {
      {"", true, "", "x\n"},
      {"abc", true, "", "x\n"},
      {"abcdefghij", true, "", "\fx\n"},
      {"abc", false, "defgh\n", "x\n"},
      {"abcdefghijk", false, "lmnop\n", ""},
      {"abc", false, "", ""},
  };
  for (const Case& c : cases) {
    for (std::size_t size : {std::size_t{1}, std::size_t{2}, std::size_t{5}, std::size_t{10}, std::size_t{64}}) {
      SCOPED_TRACE(c.text + (c.line_end ? " and a line end" : " then " + c.rest) + ", reads of " +
                   std::to_string(size));
      std::istringstream typed_in(c.text + (c.line_end ? "\n" : c.rest) + c.after);
      std::istringstream given_in((c.line_end ? "" : c.rest) + c.after);
      std::ostringstream out;
      Console typed = make_console(typed_in, out);
      Console given = make_console(given_in, out);
      give_back_text(given, c.text, c.line_end);
      for (int read = 0;; ++read) {
        ASSERT_LT(read, 100);
        std::optional<std::string> from_typed, from_given;
        try {
          from_typed = read_into(typed, size);
        } catch (const Failure& failure) {
          EXPECT_EQ(failure.kind, FailureKind::input_ended);
        }
        try {
          from_given = read_into(given, size);
        } catch (const Failure& failure) {
          EXPECT_EQ(failure.kind, FailureKind::input_ended);
        }
        ASSERT_EQ(from_typed, from_given) << "read " << read;
        if (!from_typed) break;
        ASSERT_EQ(typed.input.after_line_end, given.input.after_line_end) << "read " << read;
      }
    }
  }
}

// A stream whose read fails as the system's file buffer fails on a folder or a
// terminal gone away: the typed lines before it are read, then the input ends.
class FailingInput : public std::streambuf {
 public:
  explicit FailingInput(std::string text) : text_(std::move(text)) {}

 protected:
  int_type underflow() override {
    if (given_) throw std::ios_base::failure("read failed", std::error_code(EIO, std::system_category()));
    given_ = true;
    setg(text_.data(), text_.data(), text_.data() + text_.size());
    return traits_type::to_int_type(text_[0]);
  }

 private:
  std::string text_;
  bool given_ = false;
};

TEST(Console, AFailedReadEndsTheInputWithItsReason) {
  FailingInput source("1\n");
  std::istream in(&source);
  std::ostringstream out;
  Console console = make_console(in, out);
  EXPECT_EQ(read_into(console, 4), "1");
  Failure failure = test::caught([&] { read_into(console, 4); });
  EXPECT_EQ(failure.kind, FailureKind::input_ended);
  EXPECT_EQ(failure.error_number, EIO);
  EXPECT_EQ(failure.file, "");
  EXPECT_EQ(report_second_line(failure), "");
}

TEST(Console, PromptAndSaveFileAreWrittenOutBeforeTheRead) {
  test::TempFolder dir;
  fs::path saved = dir / "saved.txt";
  OutputFile save;
  create_for_writing(save, saved.string());

  HeldOutput terminal;
  std::ostream out(&terminal);
  TypedLines keyboard({"7\n"});
  std::istream in(&keyboard);
  Console console = make_console(in, out);
  set_before_wait(console, [&save] { flush_if_open(save); });

  std::string shown_at_read, saved_at_read;
  keyboard.on_refill = [&] {
    shown_at_read = terminal.delivered;
    saved_at_read = test::read_file(saved);
  };
  write_line(console, "Menu");
  write_text(console, "Choose: ");
  write_line(save, "a saved line");
  write_text(save, "no line end yet");
  EXPECT_EQ(read_into(console, 4), "7");
  EXPECT_EQ(shown_at_read, "Menu\r\nChoose: ");
  EXPECT_EQ(saved_at_read, "a saved line\r\nno line end yet");
  close_file(save);
}

// Typed ahead: a read that finds its line already waiting does not stop to
// write the terminal out; the one that would wait does, and the bytes are
// the same in the end.
TEST(Console, TheTerminalIsWrittenOutWhenAReadWouldWait) {
  HeldOutput terminal;
  std::ostream out(&terminal);
  TypedLines keyboard({"1\n2\n", "3\n"});
  std::istream in(&keyboard);
  Console console = make_console(in, out);
  std::vector<std::string> shown_at_refill;
  keyboard.on_refill = [&] { shown_at_refill.push_back(terminal.delivered); };
  write_text(console, "first: ");
  EXPECT_EQ(read_into(console, 4), "1");
  write_text(console, "second: ");
  EXPECT_EQ(read_into(console, 4), "2");  // waiting already: nothing written out
  EXPECT_EQ(terminal.delivered, "first: ");
  write_text(console, "third: ");
  EXPECT_EQ(read_into(console, 4), "3");
  EXPECT_EQ(shown_at_refill, (std::vector<std::string>{"first: ", "first: second: third: "}));
}

// A terminal that refuses every write from the first on.
class BrokenTerminal : public std::streambuf {
 public:
  int writes = 0;

 protected:
  int_type overflow(int_type) override {
    ++writes;
    return traits_type::eof();
  }
  std::streamsize xsputn(const char*, std::streamsize) override {
    ++writes;
    errno = EIO;
    return 0;
  }
};

TEST(Console, AFailedTerminalWriteEndsWritingAfterTheSaveFile) {
  test::TempFolder dir;
  OutputFile save;
  create_for_writing(save, dir.name("saved.txt"));
  BrokenTerminal terminal;
  std::ostream out(&terminal);
  std::istringstream in("");
  Console console = make_console(in, out);
  set_before_wait(console, [&save] { flush_if_open(save); });
  write_text(console, "prompt: ");
  write_line(save, "saved");
  EXPECT_EQ(test::caught([&] { read_into(console, 4); }).kind, FailureKind::file_refused);
  EXPECT_TRUE(console_output_failed(console));
  EXPECT_EQ(console_output_error(console), EIO);
  EXPECT_EQ(test::read_file(dir / "saved.txt"), "saved\r\n") << "the save file is written out first";
  int writes = terminal.writes;
  write_line(console, std::string(2 * writer_capacity, 'x'));  // would fill the buffer twice over
  flush_console(console);
  EXPECT_EQ(terminal.writes, writes) << "the terminal was written after its write failed";
  close_file(save);
}

TEST(Console, ClosedSaveFileIsNotFlushedBeforeARead) {
  OutputFile save;  // never created
  std::istringstream in("x\n");
  std::ostringstream out;
  Console console = make_console(in, out);
  set_before_wait(console, [&save] { flush_if_open(save); });
  EXPECT_EQ(read_into(console, 4), "x");
}

TEST(Console, LineNumberCountsLineEndsUpToItsLimit) {
  std::istringstream in;
  std::ostringstream out;
  Console console = make_console(in, out);
  EXPECT_EQ(console_line_number(console), 1);
  write_text(console, "no line end");
  EXPECT_EQ(console_line_number(console), 1);
  write_line(console, "one");
  EXPECT_EQ(console_line_number(console), 2);
  write_line_ends(console, 3);
  EXPECT_EQ(console_line_number(console), 5);
  write_line_ends(console, 0);
  EXPECT_EQ(console_line_number(console), 5);
  write_line_ends(console, 40000);
  EXPECT_EQ(console_line_number(console), console_line_limit);
  write_line(console, "more");
  EXPECT_EQ(console_line_number(console), 32767);
  flush_console(console);
  EXPECT_EQ(out.str().substr(0, 22), "no line endone\r\n\r\n\r\n\r\n");
  EXPECT_EQ(out.str().size(), 11 + 5 + 2 * 40003 + 6);
}

// The console of a descriptor reads as the console of a stream: the same
// lines, the same end, the same reason for a failed read.
struct ReadOutcome {
  std::vector<std::string> lines;  // each read's characters, in order
  int end_error = -1;              // the errno of the input_ended that closed the reads
};

ReadOutcome read_all(Console& console, std::size_t size) {
  ReadOutcome outcome;
  for (;;) {
    std::string buffer(size, '#');
    try {
      outcome.lines.push_back(buffer.substr(0, read_line(console, buffer)));
    } catch (const Failure& failure) {
      EXPECT_EQ(failure.kind, FailureKind::input_ended);
      outcome.end_error = failure.error_number;
      return outcome;
    }
  }
}

void expect_same_reads(const ReadOutcome& expected, const ReadOutcome& actual) {
  EXPECT_EQ(expected.end_error, actual.end_error);
  if (expected.lines == actual.lines) return;
  ASSERT_EQ(expected.lines.size(), actual.lines.size());
  for (std::size_t i = 0; i < expected.lines.size(); ++i) {
    EXPECT_TRUE(test::same_bytes(expected.lines[i], actual.lines[i])) << "read " << i;
  }
}

// A pipe whose write end the test holds: what is written is what the
// keyboard has typed so far. Its read end does not wait: a read of it when
// nothing was typed fails at once (EAGAIN), where a terminal would wait.
struct Keyboard {
  Keyboard() {
    int ends[2];
    EXPECT_EQ(pipe(ends), 0);
    read_end = ends[0];
    write_end = ends[1];
    EXPECT_EQ(fcntl(read_end, F_SETFL, O_NONBLOCK), 0);
  }
  ~Keyboard() {
    close(read_end);
    if (write_end >= 0) close(write_end);
  }
  Keyboard(const Keyboard&) = delete;
  Keyboard& operator=(const Keyboard&) = delete;
  void type(std::string_view keys) const {
    ASSERT_EQ(write(write_end, keys.data(), keys.size()), static_cast<ssize_t>(keys.size()));
  }
  void close_keys() {
    close(write_end);
    write_end = -1;
  }

  int read_end = -1;
  int write_end = -1;
};

TEST(ConsoleDescriptor, ReadsAsTheStreamDoes) {
  std::string long_line(70000, 'w');
  std::string many_lines;
  for (int i = 0; i < 4000; ++i) {
    many_lines += std::string(static_cast<std::size_t>(i % 40), static_cast<char>('a' + i % 26)) + "\r\n";
  }
  struct Case {
    std::string_view name;
    std::string keys;
    std::vector<std::size_t> sizes;  // of the line buffer
  };
  const Case cases[] = {
      {"nothing", "", {4}},
      {"one line", "7\n", {1, 4}},
      {"a line longer than the buffer", "1abcd\n\fx\n\ny\n", {4, 80}},
      {"CR, Ctrl-Z and FFs", "a\r\nb\x1a\rc\n\f\f\n\r\f\nlast without end", {1, 4, 80}},
      {"a line longer than a read", long_line + "\nafter\n", {100, 80000}},
      {"lines over many reads", many_lines, {4, 80}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (std::size_t size : c.sizes) {
      SCOPED_TRACE(size);
      std::istringstream in(c.keys);
      std::ostringstream out;
      Console from_stream = make_console(in, out);
      ReadOutcome expected = read_all(from_stream, size);

      test::TempFolder dir;
      test::write_file(dir / "keys", c.keys);
      int fd = open((dir / "keys").c_str(), O_RDONLY | O_CLOEXEC);
      ASSERT_GE(fd, 0);
      std::string terminal;
      Console from_descriptor = make_console(fd, [&terminal](const char* data, std::size_t n) {
        terminal.append(data, n);
        return static_cast<long>(n);
      });
      ReadOutcome actual = read_all(from_descriptor, size);
      close(fd);
      expect_same_reads(expected, actual);
      EXPECT_EQ(actual.end_error, 0);
    }
  }
}

TEST(ConsoleDescriptor, EachReadTakesOnlyWhatWasTyped) {
  // The keyboard holds only the lines typed so far: a console that asked for
  // more than one read of the descriptor gives would find nothing there (and
  // wait forever on a terminal).
  Keyboard keyboard;
  std::ostringstream out;
  Console console = make_console(keyboard.read_end, stream_sink(out));
  keyboard.type("1abcd\n");
  EXPECT_EQ(read_into(console, 4), "1abc");
  EXPECT_EQ(read_into(console, 10), "d");
  keyboard.type("\fx\n");
  EXPECT_EQ(read_into(console, 10), "x");
  keyboard.type("\n");
  EXPECT_EQ(read_into(console, 10), "");
  keyboard.type("y");
  keyboard.type("z\r\n");
  EXPECT_EQ(read_into(console, 10), "yz");
  keyboard.close_keys();
  Failure failure = test::caught([&] { read_into(console, 10); });
  EXPECT_EQ(failure.kind, FailureKind::input_ended);
  EXPECT_EQ(failure.error_number, 0);
}

TEST(ConsoleDescriptor, AFailedReadEndsTheInputWithItsReason) {
  // A folder as the input reads as it does through the system's file buffer.
  test::TempFolder dir;
  std::ifstream folder_stream(dir.path());
  ASSERT_TRUE(folder_stream.is_open());
  std::ostringstream out;
  Console from_stream = make_console(folder_stream, out);
  ReadOutcome expected = read_all(from_stream, 10);
  EXPECT_EQ(expected.end_error, EISDIR);

  int folder = open(dir.path().c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(folder, 0);
  Console from_folder = make_console(folder, stream_sink(out));
  expect_same_reads(expected, read_all(from_folder, 10));
  close(folder);

  // A descriptor that is not open, as a closed standard input.
  int closed = dup(STDERR_FILENO);
  ASSERT_GE(closed, 0);
  close(closed);
  Console from_closed = make_console(closed, stream_sink(out));
  Failure failure = test::caught([&] { read_into(from_closed, 10); });
  EXPECT_EQ(failure.kind, FailureKind::input_ended);
  EXPECT_EQ(failure.error_number, EBADF);
  EXPECT_EQ(report_second_line(failure), "");
  // The input stays ended: the read is not made again.
  EXPECT_EQ(test::caught([&] { read_into(from_closed, 10); }).error_number, EBADF);
}

}  // namespace
}  // namespace pendrel
