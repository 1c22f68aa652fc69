#include "shell/command_output.h"

#include <cerrno>
#include <cstring>
#include <ostream>

namespace pendrel {
namespace {

constexpr int write_failed = 2;

}  // namespace

int output_error(const std::ostream& out) {
  if (out) return 0;
  return errno != 0 ? errno : EIO;
}

int finish_output(std::ostream& out, std::ostream& err, int status, int error_number) {
  if (error_number == 0) {
    errno = 0;
    out.flush();
    error_number = output_error(out);
  }
  if (error_number == 0 || error_number == EPIPE) return status;
  err << "pendrel: cannot write the output: " << std::strerror(error_number) << '\n';
  return write_failed;
}

}  // namespace pendrel
