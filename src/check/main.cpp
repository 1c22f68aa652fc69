// pendrel-check: the data-set checker of the Pendrel reader.
#include <iostream>
#include <string>
#include <vector>

#include "check/check_command.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  return pendrel::check::run_check_command(args, std::cout, std::cerr);
}
