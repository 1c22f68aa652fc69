// Runs one shell command line for a test and keeps what it wrote to its
// standard output (the command line says where standard error goes) and how
// it ended. The caller owns the command line and its quoting.
#pragma once

#include <string>

namespace pendrel::test {

struct ShellRun {
  int status = -1;     // the exit status, or -1 when the shell was not run or did not exit
  std::string output;  // everything read from the command's standard output
};

/// Runs `command` with /bin/sh and reads its output to the end.
ShellRun run_shell(const std::string& command);

/// The output of `command` alone.
inline std::string shell_output(const std::string& command) { return run_shell(command).output; }

}  // namespace pendrel::test
