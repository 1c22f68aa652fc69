// pendrel-index: writes the index of the Pendrel reader from the manual's text.
#include <iostream>
#include <string>
#include <vector>

#include "indexer/index_command.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  return pendrel::indexer::run_index_command(args, std::cout, std::cerr);
}
