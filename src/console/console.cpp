#include "console/console.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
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
    console.pending_size = 0;
    console.pending_capacity = 0;  // every later write takes the slow way, which writes nothing
    fail(FailureKind::file_refused);
  }
}

// The save file first, so what was saved is out before the terminal can fail.
void write_out(Console& console) {
  flush_save_file(console);
  std::size_t size = console.pending_size;
  console.pending_size = 0;
  hand_out(console, std::string_view(console.pending.get(), size));
}

// True when `size` more bytes fit in the buffer, after writing it out if
// they did not fit behind what it holds; false for more than the buffer takes.
bool make_room(Console& console, std::size_t size) {
  if (console.pending_size + size <= console.pending_capacity) return true;
  if (!console.pending) {
    console.pending = std::make_unique_for_overwrite<char[]>(console_output_limit);
    console.pending_capacity = console_output_limit;
  }
  if (console.pending_size + size <= console.pending_capacity) return true;
  write_out(console);
  return size <= console.pending_capacity;
}

// Copies into the buffer; make_room said the bytes fit.
void append(Console& console, std::string_view text) {
  std::memcpy(console.pending.get() + console.pending_size, text.data(), text.size());
  console.pending_size += text.size();
}

constexpr std::string_view line_end = "\r\n";

// Where `size` more bytes go when they fit behind what the buffer holds (it
// then holds them), else nullptr: the one test of the usual write.
char* room_for(Console& console, std::size_t size) {
  if (console.pending_size + size > console.pending_capacity) return nullptr;
  char* at = console.pending.get() + console.pending_size;
  console.pending_size += size;
  return at;
}

// The text, then blanks up to `width`: the blanks over the whole width and
// the text copied over them, a fill of the same size every time.
void put_padded(char* at, std::string_view text, std::size_t width) {
  std::memset(at, ' ', width);
  std::memcpy(at, text.data(), text.size());
}

// write_line and write_padded_line when the buffer lacks room or the
// terminal has failed.
void write_line_slowly(Console& console, std::string_view text) {
  if (!console.output_failed) {
    if (make_room(console, text.size() + line_end.size())) {
      append(console, text);
      append(console, line_end);
    } else {
      hand_out(console, text);  // a long text goes out at once; the buffer is empty now
      append(console, line_end);
    }
  }
  count_line_end(console);
}

void write_padded_line_slowly(Console& console, std::string_view text, std::size_t width) {
  std::size_t blanks = text.size() < width ? width - text.size() : 0;
  if (console.output_failed || !make_room(console, text.size() + blanks + line_end.size())) {
    // Wider than the buffer: in pieces.
    write_text(console, text);
    constexpr std::string_view some_blanks = "                                ";
    for (; blanks > 0; blanks -= std::min(blanks, some_blanks.size())) {
      write_text(console, some_blanks.substr(0, blanks));
    }
    write_line(console, "");
    return;
  }
  char* at = room_for(console, text.size() + blanks + line_end.size());
  put_padded(at, text, width);
  std::memcpy(at + text.size() + blanks, line_end.data(), line_end.size());
  count_line_end(console);
}

}  // namespace

Console make_console(std::istream& in, std::ostream& out) {
  Console console;
  console.input.stream = &in;
  console.out = &out;
  return console;
}

void write_text(Console& console, std::string_view text) {
  if (console.output_failed) return;
  if (make_room(console, text.size())) {
    append(console, text);
  } else {
    hand_out(console, text);  // a long text goes out at once
  }
}

void write_line(Console& console, std::string_view text) {
  char* at = room_for(console, text.size() + line_end.size());
  if (!at) return write_line_slowly(console, text);
  std::memcpy(at, text.data(), text.size());
  std::memcpy(at + text.size(), line_end.data(), line_end.size());
  count_line_end(console);
}

void write_line_ends(Console& console, int count) {
  for (int i = 0; i < count; ++i) write_line(console, "");
}

void write_padded_line(Console& console, std::string_view text, std::size_t width) {
  std::size_t shown = std::max(text.size(), width);
  char* at = room_for(console, shown + line_end.size());
  if (!at) return write_padded_line_slowly(console, text, width);
  put_padded(at, text, width);
  std::memcpy(at + shown, line_end.data(), line_end.size());
  count_line_end(console);
}

std::size_t read_line(Console& console, std::span<char> buffer) {
  flush_save_file(console);
  if (!line_waiting(console.input)) flush_console(console);
  std::size_t count = take_line(console.input, buffer);
  if (count == no_line_left) fail(FailureKind::input_ended);
  return count;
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
