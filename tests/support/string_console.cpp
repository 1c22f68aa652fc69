#include "support/string_console.h"

namespace pendrel::test {

StringConsole::StringConsole(std::string_view typed, int line_number)
    : in(std::string(typed)), console(make_console(in, stream_sink(out), line_number)) {}

std::string StringConsole::written() {
  flush_console(console);
  return out.str();
}

std::string StringConsole::unread() {
  // What the console took from the stream and has not read yet comes first.
  const LineInput& held = console.input;
  std::string taken = held.buffer ? std::string(held.buffer.get() + held.begin, held.end - held.begin) : std::string();
  in.clear();
  std::streamoff at = in.tellg();
  return taken + (at < 0 ? std::string() : in.str().substr(static_cast<std::size_t>(at)));
}

}  // namespace pendrel::test
