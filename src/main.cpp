// Pendrel: a console reader for the Ada language reference manual.
// main() only wires the arguments and the standard streams to the reader.
#include <unistd.h>

#include <csignal>
#include <iostream>
#include <string_view>
#include <vector>

#include "shell/command_line.h"

int main(int argc, char** argv) {
  std::signal(SIGPIPE, SIG_IGN);  // a closed terminal pipe is a failed write, reported, not a signal
  std::ios::sync_with_stdio(false);
  std::vector<std::string_view> args(argv + 1, argv + argc);
  // The reader writes the terminal itself, so that a failed write tells its reason.
  return pendrel::run_command_line(args, std::cin, std::cout, std::cerr, pendrel::descriptor_sink(STDOUT_FILENO));
}
