// How a program's printed output on a stream ends, for every program of the
// package: a failed write is known by the system's error number taken as it
// fails; a reader of the pipe that went away early is no failure, the output
// simply ends; any other failed write is one line on standard error and
// exit status 2.
#pragma once

#include <iosfwd>
#include <string_view>

namespace pendrel {

/// The system's error number of a failed write to `out`, taken as soon as
/// the write fails (0 while `out` is good).
int output_error(const std::ostream& out);

/// Flushes `out` and returns the exit status: `status` when all was written
/// or the pipe's reader went away (EPIPE); otherwise 2, after
/// "PROGRAM: cannot write the output: REASON" on `err`. `error_number` is
/// output_error() of an earlier failed write, 0 for none.
int finish_stream_output(std::ostream& out, std::ostream& err, std::string_view program, int status,
                         int error_number = 0);

}  // namespace pendrel
