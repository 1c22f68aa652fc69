#include "console/console.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <istream>

#include "console/failure.h"

namespace pendrel {
namespace {

constexpr std::string_view line_end = "\r\n";

void count_line_end(int& line_number) {
  if (line_number < console_line_limit) ++line_number;
}

// The text, then blanks up to `width`: the blanks over the whole width and
// the text copied over them, a fill of the same size every time.
void put_padded(char* at, std::string_view text, std::size_t width) {
  std::memset(at, ' ', width);
  std::memcpy(at, text.data(), text.size());
}

}  // namespace

// The ways of writing that the usual write does not take: when the buffer
// lacks room, the before-wait hook runs first, so what was saved is out
// before the terminal can fail.
struct ConsoleWrites {
  // A console writing to `terminal`, its input not yet set.
  static Console made(WriteSink terminal, int line_number) {
    Console console;
    console.terminal_ = make_writer(std::move(terminal));
    console.line_number_ = line_number;
    return console;
  }

  static void run_before_wait(Console& console) {
    if (console.before_wait_) console.before_wait_();
  }

  // Marks the console failed: nothing more is written. file_refused.
  [[noreturn]] static void terminal_failed(Console& console, int error) {
    console.output_error_ = error;
    stop_writer(console.terminal_);  // every later write takes the slow way, which writes nothing
    fail(FailureKind::file_refused);
  }

  // Holds `text` behind what the terminal holds, writing out first when it does not fit.
  static void put(Console& console, std::string_view text) {
    if (int error = write_bytes(console.terminal_, text)) terminal_failed(console, error);
  }

  static void write_line_slowly(Console& console, std::string_view text) {
    if (!console_output_failed(console)) {
      run_before_wait(console);
      put(console, text);
      put(console, line_end);
    }
    count_line_end(console.line_number_);
  }

  static void write_padded_line_slowly(Console& console, std::string_view text, std::size_t width) {
    std::size_t blanks = text.size() < width ? width - text.size() : 0;
    std::size_t size = text.size() + blanks + line_end.size();
    if (console_output_failed(console) || size > writer_capacity) {
      // Wider than the buffer: in pieces.
      write_text(console, text);
      constexpr std::string_view some_blanks = "                                ";
      for (; blanks > 0; blanks -= std::min(blanks, some_blanks.size())) {
        write_text(console, some_blanks.substr(0, blanks));
      }
      write_line(console, "");
      return;
    }
    flush_console(console);
    char* at = room_for(console.terminal_, size);  // the buffer is empty now
    put_padded(at, text, width);
    std::memcpy(at + text.size() + blanks, line_end.data(), line_end.size());
    count_line_end(console.line_number_);
  }
};

Console make_console(std::istream& in, WriteSink terminal, int line_number) {
  Console console = ConsoleWrites::made(std::move(terminal), line_number);
  console.input.stream = &in;
  return console;
}

Console make_console(int in, WriteSink terminal, int line_number) {
  Console console = ConsoleWrites::made(std::move(terminal), line_number);
  console.input.console_descriptor = in;
  return console;
}

Console make_console(std::istream& in, std::ostream& out) { return make_console(in, stream_sink(out)); }

void set_before_wait(Console& console, std::function<void()> hook) { console.before_wait_ = std::move(hook); }

void write_text(Console& console, std::string_view text) {
  if (console.kept) [[unlikely]]
    keep_written(console, text);
  if (char* at = room_for(console.terminal_, text.size())) {
    std::memcpy(at, text.data(), text.size());
    return;
  }
  if (console_output_failed(console)) return;
  ConsoleWrites::run_before_wait(console);
  ConsoleWrites::put(console, text);
}

void write_line(Console& console, std::string_view text) {
  if (console.kept) [[unlikely]] {
    keep_written(console, text);
    keep_written(console, line_end);
  }
  char* at = room_for(console.terminal_, text.size() + line_end.size());
  if (!at) return ConsoleWrites::write_line_slowly(console, text);
  std::memcpy(at, text.data(), text.size());
  std::memcpy(at + text.size(), line_end.data(), line_end.size());
  count_line_end(console.line_number_);
}

void write_line_ends(Console& console, int count) {
  for (int i = 0; i < count; ++i) write_line(console, "");
}

void write_padded_line(Console& console, std::string_view text, std::size_t width) {
  if (console.at_terminal) return write_line(console, text);
  // The usual row, a short text in the 78 columns of the specified screen: a
  // fixed-size copy of blanks and line end, then the text over them.
  constexpr std::size_t usual_width = text_width(specified_screen);
  if (width == usual_width && text.size() <= usual_width) {
    static constexpr auto blank_row = [] {
      std::array<char, usual_width + 2> row{};
      row.fill(' ');
      row[usual_width] = '\r';
      row[usual_width + 1] = '\n';
      return row;
    }();
    if (char* at = room_for(console.terminal_, blank_row.size())) {
      std::memcpy(at, blank_row.data(), blank_row.size());
      std::memcpy(at, text.data(), text.size());
      count_line_end(console.line_number_);
      return;
    }
  }
  std::size_t shown = std::max(text.size(), width);
  char* at = room_for(console.terminal_, shown + line_end.size());
  if (!at) return ConsoleWrites::write_padded_line_slowly(console, text, width);
  put_padded(at, text, width);
  std::memcpy(at + shown, line_end.data(), line_end.size());
  count_line_end(console.line_number_);
}

void give_back_blanks(Console& console, std::uint64_t count, bool line_end) {
  console.given_blanks_ = count;
  console.given_line_end_ = line_end;
}

void give_back_text(Console& console, std::string text, bool line_end) {
  console.given_text_ = std::move(text);
  console.given_text_line_end_ = line_end;
}

namespace {

// The next read from blanks given back: a full buffer leaves the rest, and
// the line end, for the read after it.
std::size_t take_given_blanks(std::uint64_t& blanks, bool& line_end, LineInput& input, std::span<char> buffer) {
  std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(blanks, buffer.size()));
  std::fill_n(buffer.begin(), n, ' ');
  blanks -= n;
  if (n == buffer.size()) {
    input.after_line_end = false;
  } else {
    input.after_line_end = line_end;
    line_end = false;
  }
  return n;
}

}  // namespace

std::size_t read_line(Console& console, std::span<char> buffer) {
  ConsoleWrites::run_before_wait(console);
  // Blanks given back are typed already; without a line end after them the
  // input ended there, and the read after them meets that end.
  if (console.given_blanks_ > 0 || console.given_line_end_) {
    return take_given_blanks(console.given_blanks_, console.given_line_end_, console.input, buffer);
  }
  if (!console.given_text_.empty() || console.given_text_line_end_) {
    std::size_t n = std::min(console.given_text_.size(), buffer.size());
    std::copy_n(console.given_text_.begin(), n, buffer.begin());
    console.given_text_.erase(0, n);
    // A full buffer leaves the rest, and the line end, for the read after it.
    if (n == buffer.size()) {
      console.input.after_line_end = false;
      return n;
    }
    if (console.given_text_line_end_) {
      console.given_text_line_end_ = false;
      console.input.after_line_end = true;
      return n;
    }
    // The typed line goes on in the input: the read goes on with it.
    std::size_t more = take_line(console.input, buffer.subspan(n));
    if (more == no_line_left) return n;
    return n + more;
  }
  if (!line_waiting(console.input)) flush_console(console);
  std::size_t count = take_line(console.input, buffer);
  // A failed read of the terminal ends the input as its end does, with the reason.
  if (count == no_line_left) fail_on_file(FailureKind::input_ended, {}, console.input.read_error);
  return count;
}

int console_line_number(const Console& console) { return console.line_number_; }

void flush_console(Console& console) {
  ConsoleWrites::run_before_wait(console);
  if (console_output_failed(console)) return;
  if (int error = write_out(console.terminal_)) ConsoleWrites::terminal_failed(console, error);
}

bool console_output_failed(const Console& console) { return console_output_error(console) != 0; }

int console_output_error(const Console& console) { return console.output_error_; }

}  // namespace pendrel
