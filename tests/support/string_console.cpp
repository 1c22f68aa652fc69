#include "support/string_console.h"

namespace pendrel::test {

StringConsole::StringConsole(std::string_view typed, int line_number)
    : in(std::string(typed)), console(make_console(in, out)) {
  console.line_number = line_number;
}

}  // namespace pendrel::test
