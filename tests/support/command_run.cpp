/*
 * Hands a command two in-memory streams, then returns its status with the text each stream
 * collected.
 */
#include "support/command_run.h"

#include <sstream>

namespace pendrel::test {

CommandRun run_on_strings(const std::function<int(std::ostream& out, std::ostream& err)>& command) {
  std::ostringstream out, err;
  CommandRun run;
  run.status = command(out, err);
  run.out = out.str();
  run.err = err.str();
  return run;
}

}  // namespace pendrel::test
