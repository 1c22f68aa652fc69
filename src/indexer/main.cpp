// pendrel-index: writes the index of the Pendrel reader from the manual's text.
#include <csignal>
#include <iostream>
#include <string>
#include <vector>

#include "indexer/index_command.h"

int main(int argc, char** argv) {
  // Past the file size limit a write then fails with EFBIG, as on a full
  // disk, and the index is left as it was; the signal would end the run.
  std::signal(SIGXFSZ, SIG_IGN);
  std::vector<std::string> args(argv + 1, argv + argc);
  return pendrel::indexer::run_index_command(args, std::cout, std::cerr);
}
