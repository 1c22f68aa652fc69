// Pendrel: a console reader for the Ada language reference manual.
// main() only wires the standard streams to the reader.
#include <iostream>

#include "shell/program.h"

int main() {
  std::ios::sync_with_stdio(false);
  return pendrel::run_program(std::cin, std::cout);
}
