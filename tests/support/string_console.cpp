#include "support/string_console.h"

namespace pendrel::test {

StringConsole::StringConsole(std::string_view typed, int line_number)
    : in(std::string(typed)), console(make_console(in, out)) {
  console.line_number = line_number;
}

std::string StringConsole::unread() {
  in.clear();
  std::streamoff at = in.tellg();
  return at < 0 ? std::string() : in.str().substr(static_cast<std::size_t>(at));
}

}  // namespace pendrel::test
