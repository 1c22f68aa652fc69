#include "shell/command_output.h"

#include <cerrno>
#include <cstring>
#include <ostream>

namespace pendrel {
namespace {

constexpr int write_failed = 2;

void write_bytes(CommandOutput& output, const char* bytes, std::size_t size) {
  if (output.error != 0 || size == 0) return;
  errno = 0;
  output.out.write(bytes, static_cast<std::streamsize>(size));
  output.error = output_error(output.out);
}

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

void write_out(CommandOutput& output) {
  write_bytes(output, output.data.get(), output.used);
  output.used = 0;
}

void put_text_past_room(CommandOutput& output, std::string_view text) {
  write_out(output);
  if (text.size() >= CommandOutput::capacity) {
    write_bytes(output, text.data(), text.size());
  } else if (output.error == 0) {
    std::memcpy(output.data.get(), text.data(), text.size());
    output.used = text.size();
  }
}

int finish_command_output(CommandOutput& output, std::ostream& err, int status) {
  write_out(output);
  return finish_output(output.out, err, status, output.error);
}

}  // namespace pendrel
