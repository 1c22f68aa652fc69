// How the command-line lookups (--show, --search) end their output on
// standard output: a reader of the pipe that went away early is no failure,
// the output simply ends; any other failed write (standard output closed, a
// full disk) is reported on standard error and gives status 2.
#pragma once

#include <iosfwd>

namespace pendrel {

/// The system's error number of a failed write to `out`, taken as soon as
/// the write fails (0 while `out` is good).
int output_error(const std::ostream& out);

/// Flushes `out` and returns the command's exit status: `status` when all was
/// written or the pipe's reader went away (EPIPE); otherwise, with a report
/// on `err`, 2. `error_number` is output_error() of an earlier failed write.
int finish_output(std::ostream& out, std::ostream& err, int status, int error_number = 0);

}  // namespace pendrel
