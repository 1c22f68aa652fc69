// The console: what a read looks at, what is written out before it, the line
// number, and the end of the input.
#include "console/console.h"

#include <cerrno>
#include <filesystem>
#include <functional>
#include <istream>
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

}  // namespace
}  // namespace pendrel
