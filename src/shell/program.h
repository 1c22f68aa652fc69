// The program entry: greets the user, prepares the settings and the index,
// shows the notices, runs the main menu until the user leaves and says
// goodbye. A failure that nothing handles ends the run with a two-line report.
#pragma once

#include <iosfwd>

namespace pendrel {

/// Runs the reader on a console of these streams, in the current directory
/// (where "REVuruv" is). Returns the exit status: 0 after the farewell, 1
/// after the report of an unhandled failure.
int run_program(std::istream& in, std::ostream& out);

}  // namespace pendrel
