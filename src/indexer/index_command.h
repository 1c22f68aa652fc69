// The pendrel-index command line: [-C DIR] [--write] [--help] [--version].
// Finds every reference in the chapter files of the manual in DIR (the
// current folder when none is given) and prints the index, or writes it.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "console/buffered_writer.h"

namespace pendrel::indexer {

/// Runs the command with its arguments (without the program name); the
/// index printed, the help and the version go to `out`. Returns
/// the exit status: 0 every reference found, 1 some missing (the index is
/// still printed or written), 2 a file cannot be read or written, the index
/// printed cannot be written to `out` (a pipe's reader that went away early
/// is no failure), or a wrong argument.
int run_index_command(const std::vector<std::string>& args, const WriteSink& out, std::ostream& err);

}  // namespace pendrel::indexer
