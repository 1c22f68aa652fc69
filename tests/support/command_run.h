// One command of the tools (--show, --search, --list, pendrel-index) run
// in-process on strings, for the tests that check what it prints: its
// standard output a stream or a sink that appends to a string.
#pragma once

#include <functional>
#include <iosfwd>
#include <string>

#include "console/buffered_writer.h"

namespace pendrel::test {

/// What a command gave: its exit status and both streams.
struct CommandRun {
  int status = -1;
  std::string out;
  std::string err;
};

/// Runs `command` with string streams as its standard output and error.
CommandRun run_on_strings(const std::function<int(std::ostream& out, std::ostream& err)>& command);

/// A sink that appends every byte written to `bytes`, which must outlive it.
WriteSink string_sink(std::string& bytes);

/// Runs `command` with a string sink as its standard output and a string
/// stream as its standard error.
CommandRun run_on_sink(const std::function<int(WriteSink out, std::ostream& err)>& command);

}  // namespace pendrel::test
