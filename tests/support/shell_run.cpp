/*
 * Drains a popen pipe before closing it, then reads the exit status.
 */
#include "support/shell_run.h"

#include <sys/wait.h>

#include <cstdio>

namespace pendrel::test {

ShellRun run_shell(const std::string& command) {
  ShellRun run;
  std::FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return run;
  char chunk[4096];
  while (std::size_t got = std::fread(chunk, 1, sizeof chunk, pipe)) run.output.append(chunk, got);
  int status = pclose(pipe);
  // WEXITSTATUS means something only after a normal exit, so a signal's end gives -1.
  run.status = status != -1 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

}  // namespace pendrel::test
