/*
 * Turns a stream's failed state into an error number, and that into an exit status.
 */
#include "console/stream_end.h"

#include <cerrno>
#include <cstring>
#include <ostream>

namespace pendrel {

int output_error(const std::ostream& out) {
  if (out) return 0;
  return errno != 0 ? errno : EIO;
}

int finish_stream_output(std::ostream& out, std::ostream& err, std::string_view program, int status,
                         int error_number) {
  if (error_number == 0) {
    // Cleared so that an older error is not blamed on this flush; 0 after a failure gives EIO.
    errno = 0;
    out.flush();
    error_number = output_error(out);
  }
  if (error_number == 0 || error_number == EPIPE) return status;
  err << program << ": cannot write the output: " << std::strerror(error_number) << '\n';
  return 2;
}

}  // namespace pendrel
