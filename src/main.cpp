// Pendrel: a console reader for the Ada language reference manual.
// main() only hands the arguments to the reader, which reads and writes the
// standard descriptors itself: no standard stream is made, so that a session
// does not pay for the library's locales.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <string_view>
#include <vector>

#include "shell/command_line.h"

namespace {

// A standard descriptor that is closed is taken by /dev/null, opened the
// wrong way round (input for writing, output and error for reading): it
// still fails as a closed one does, with EBADF, but no file the reader opens
// can take its number, so a data file is never read as the keyboard and the
// terminal's bytes never go into the save file.
void hold_closed_standard_descriptors() {
  for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
    if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    int held = open("/dev/null", (fd == STDIN_FILENO ? O_WRONLY : O_RDONLY) | O_CLOEXEC);
    if (held >= 0 && held != fd) {
      dup2(held, fd);
      close(held);
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  hold_closed_standard_descriptors();
  std::signal(SIGPIPE, SIG_IGN);  // a closed terminal pipe is a failed write, reported, not a signal
  std::vector<std::string_view> args(argv + 1, argv + argc);
  return pendrel::run_command_line(args);
}
