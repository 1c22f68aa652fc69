// pendrel-check: the data-set checker of the Pendrel reader.
#include <unistd.h>

#include <csignal>
#include <iostream>
#include <string>
#include <vector>

#include "check/check_command.h"

int main(int argc, char** argv) {
  // A reader of the pipe that went away early is a failed write, which ends
  // the report quietly, not a signal.
  std::signal(SIGPIPE, SIG_IGN);
  std::vector<std::string> args(argv + 1, argv + argc);
  return pendrel::check::run_check_command(args, pendrel::descriptor_sink(STDOUT_FILENO), std::cerr);
}
