// The pendrel-check command line: [--help] [--version] [DIR]. Checks the data
// set in DIR (the current folder when none is given) and reports it.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "console/buffered_writer.h"

namespace pendrel::check {

/// Runs the command with its arguments (without the program name), its
/// report written to `out`. Returns the exit status: 0 no errors, 1 errors
/// found, 2 it cannot start or its report cannot be written.
int run_check_command(const std::vector<std::string>& args, const WriteSink& out, std::ostream& err);

}  // namespace pendrel::check
