// Pendrel: a console reader for the Ada language reference manual.
// main() only hands the arguments to the reader, which reads and writes the
// standard descriptors itself: no standard stream is made, so that a session
// does not pay for the library's locales.
#include <csignal>
#include <string_view>
#include <vector>

#include "shell/command_line.h"

int main(int argc, char** argv) {
  std::signal(SIGPIPE, SIG_IGN);  // a closed terminal pipe is a failed write, reported, not a signal
  std::vector<std::string_view> args(argv + 1, argv + argc);
  return pendrel::run_command_line(args);
}
