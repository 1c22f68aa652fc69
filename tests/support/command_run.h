// One command of the tools (--show, --search, --list, pendrel-index) run
// in-process on string streams, for the tests that check what it prints.
#pragma once

#include <functional>
#include <iosfwd>
#include <string>

namespace pendrel::test {

/// What a command gave: its exit status and both streams.
struct CommandRun {
  int status = -1;
  std::string out;
  std::string err;
};

/// Runs `command` with string streams as its standard output and error.
CommandRun run_on_strings(const std::function<int(std::ostream& out, std::ostream& err)>& command);

}  // namespace pendrel::test
