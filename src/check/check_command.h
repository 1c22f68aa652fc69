// The pendrel-check command line: [--help] [--version] [DIR]. Checks the data
// set in DIR (the current folder when none is given) and reports it.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace pendrel::check {

/// Runs the command with its arguments (without the program name). Returns
/// the exit status: 0 no errors, 1 errors found, 2 it cannot start.
int run_check_command(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace pendrel::check
