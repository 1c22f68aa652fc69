#include "console/console.h"

#include <cerrno>
#include <istream>
#include <ostream>

#include "console/failure.h"

namespace pendrel {
namespace {

void count_line_end(Console& console) {
  if (console.line_number < console_line_limit) ++console.line_number;
}

void flush_save_file(Console& console) {
  if (console.flush_before_read && file_is_open(*console.flush_before_read)) flush_file(*console.flush_before_read);
}

// Hands `text` to the terminal stream; marks the console failed when it
// refuses and raises file_refused.
void hand_out(Console& console, std::string_view text) {
  if (text.empty()) return;
  errno = 0;
  console.out->write(text.data(), static_cast<std::streamsize>(text.size()));
  console.out->flush();
  if (!*console.out) {
    console.output_failed = true;
    console.output_error = errno;
    console.pending.clear();
    fail(FailureKind::file_refused);
  }
}

// The save file first, so what was saved is out before the terminal can fail.
void write_out(Console& console) {
  flush_save_file(console);
  hand_out(console, console.pending);
  console.pending.clear();
}

}  // namespace

Console make_console(std::istream& in, std::ostream& out) {
  Console console;
  console.input.stream = &in;
  console.out = &out;
  console.pending.reserve(console_output_limit);
  return console;
}

void write_text(Console& console, std::string_view text) {
  if (console.output_failed) return;
  if (console.pending.size() + text.size() <= console_output_limit) {
    console.pending += text;
    return;
  }
  write_out(console);
  if (text.size() < console_output_limit) {
    console.pending.append(text);
  } else {
    hand_out(console, text);  // a long text goes out at once
  }
}

void write_line(Console& console, std::string_view text) {
  write_text(console, text);
  write_text(console, "\r\n");
  count_line_end(console);
}

void write_line_ends(Console& console, int count) {
  for (int i = 0; i < count; ++i) write_line(console, "");
}

std::size_t read_line(Console& console, std::span<char> buffer) {
  flush_save_file(console);
  if (!line_waiting(console.input)) flush_console(console);
  auto count = take_line(console.input, buffer);
  if (!count) fail(FailureKind::input_ended);
  return *count;
}

int console_line_number(const Console& console) { return console.line_number; }

void flush_console(Console& console) {
  if (console.output_failed) {
    flush_save_file(console);
    return;
  }
  write_out(console);
}

bool console_output_failed(const Console& console) { return console.output_failed; }

}  // namespace pendrel
