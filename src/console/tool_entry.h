// What pendrel-check and pendrel-index do alike around their own work: the
// version text, refusing a wrong argument or a folder that is not one, and
// turning a stop that nothing else caught into one line and status 2. The help and the version
// are printed with print_text (console/command_output.h).
#pragma once

#include <exception>
#include <iosfwd>
#include <new>
#include <ostream>
#include <string>
#include <string_view>

#include "console/failure.h"

namespace pendrel {

/// "PROGRAM (Pendrel) VERSION" and a line end, then the copyright and licence lines.
std::string tool_version_text(std::string_view program, std::string_view version);

/// Status 2, after "PROGRAM: WHAT", the usage line `usage` and "Try
/// 'PROGRAM --help' for more." on `err`: an argument that is wrong.
int refuse_arguments(std::string_view program, std::string_view usage, std::string_view what, std::ostream& err);

/// True, after "PROGRAM: no such folder "DIR"" or "PROGRAM: "DIR" is not a
/// folder" on `err`, when `dir` is not a folder to work in.
bool refuse_non_folder(std::string_view program, const std::string& dir, std::ostream& err);

/// Runs `work` and returns its status. A failure or a library exception that
/// it lets through ends it with status 2 after "PROGRAM: STOPPED on KIND
/// TEXT" (TEXT what `failure_text` says of the failure) or "PROGRAM:
/// STOPPED: WHAT" on `err`: never std::terminate, out of memory included.
template <typename Work, typename FailureText>
int run_tool_work(std::string_view program, std::string_view stopped, std::ostream& err, FailureText failure_text,
                  Work work) {
  try {
    return work();
  } catch (const Failure& failure) {
    err << program << ": " << stopped << " on " << failure_name(failure.kind) << " " << failure_text(failure) << "\n";
  } catch (const std::exception& exception) {
    bool memory = dynamic_cast<const std::bad_alloc*>(&exception) != nullptr;
    err << program << ": " << stopped << ": " << (memory ? "no memory left" : exception.what()) << "\n";
  }
  return 2;
}

}  // namespace pendrel
