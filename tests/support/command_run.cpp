/*
 * Runs a command in-process and gathers its exit status and output in a CommandRun: the stream
 * form copies both strings after the command returns, while the sink form appends to run.out as
 * each write arrives.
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

WriteSink string_sink(std::string& bytes) {
  return [&bytes](const char* data, std::size_t size) {
    bytes.append(data, size);
    return static_cast<long>(size);
  };
}

CommandRun run_on_sink(const std::function<int(WriteSink out, std::ostream& err)>& command) {
  std::ostringstream err;
  CommandRun run;
  run.status = command(string_sink(run.out), err);
  run.err = err.str();
  return run;
}

}  // namespace pendrel::test
