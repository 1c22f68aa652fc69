#include "console/console.h"

#include <istream>
#include <ostream>

#include "console/failure.h"

namespace pendrel {
namespace {

void count_line_end(Console& console) {
  if (console.line_number < console_line_limit) ++console.line_number;
}

}  // namespace

Console make_console(std::istream& in, std::ostream& out) {
  Console console;
  console.input.stream = &in;
  console.out = &out;
  return console;
}

void write_text(Console& console, std::string_view text) { console.out->write(text.data(), static_cast<std::streamsize>(text.size())); }

void write_line(Console& console, std::string_view text) {
  write_text(console, text);
  write_text(console, "\r\n");
  count_line_end(console);
}

void write_line_ends(Console& console, int count) {
  for (int i = 0; i < count; ++i) write_line(console, "");
}

std::size_t read_line(Console& console, std::span<char> buffer) {
  flush_console(console);
  if (console.flush_before_read && file_is_open(*console.flush_before_read)) {
    flush_file(*console.flush_before_read);
  }
  auto count = take_line(console.input, buffer);
  if (!count) fail(FailureKind::input_ended);
  return *count;
}

int console_line_number(const Console& console) { return console.line_number; }

void flush_console(Console& console) { console.out->flush(); }

}  // namespace pendrel
