// A console over string streams, for testing one unit directly: what is
// typed comes from a string, what is written is collected, and the console
// line number starts where the test puts it.
#pragma once

#include <sstream>
#include <string>
#include <string_view>

#include "console/console.h"

namespace pendrel::test {

/// Holds the streams and the console over them; must not move while in use.
struct StringConsole {
  explicit StringConsole(std::string_view typed, int line_number = 1);
  StringConsole(const StringConsole&) = delete;
  StringConsole& operator=(const StringConsole&) = delete;

  /// Every byte written so far (the console's held output written out first).
  std::string written();
  /// What was typed and not yet read.
  std::string unread();

  std::istringstream in;
  std::ostringstream out;
  Console console;
};

}  // namespace pendrel::test
