// pendrel-index: writes the index of the Pendrel reader from the manual's text.
#include <unistd.h>

#include <csignal>
#include <iostream>
#include <string>
#include <vector>

#include "indexer/index_command.h"

int main(int argc, char** argv) {
  // Past the file size limit a write then fails with EFBIG, as on a full
  // disk, and the index is left as it was; the signal would end the run.
  std::signal(SIGXFSZ, SIG_IGN);
  // A reader of the pipe that went away early is a failed write, which ends
  // the printed index quietly, not a signal.
  std::signal(SIGPIPE, SIG_IGN);
  std::vector<std::string> args(argv + 1, argv + argc);
  return pendrel::indexer::run_index_command(args, pendrel::descriptor_sink(STDOUT_FILENO), std::cerr);
}
