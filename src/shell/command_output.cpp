/*
 * Carries a command's text through a buffered writer to a stream and turns the outcome into an
 * exit status. The sink reports a failed write as a negative error number; the first error noted
 * is kept in CommandOutput and stops the writer, and finishing reads it from there.
 */
#include "shell/command_output.h"

#include <cerrno>
#include <cstring>
#include <ostream>

namespace pendrel {
namespace {

constexpr int write_failed = 2;

// The sink of a command's stream: the system's error number of a failed write.
WriteSink command_sink(std::ostream& out) {
  return [&out](const char* data, std::size_t size) -> long {
    // Cleared so that an older error is not taken for the cause of this write's failure.
    errno = 0;
    out.write(data, static_cast<std::streamsize>(size));
    int error = output_error(out);
    return error != 0 ? -error : static_cast<long>(size);
  };
}

void note_error(CommandOutput& output, int error) {
  if (error == 0) return;
  output.error = error;
  stop_writer(output.writer);
}

}  // namespace

int output_error(const std::ostream& out) {
  if (out) return 0;
  // EIO stands in when errno is 0, as a result of 0 would mean success.
  return errno != 0 ? errno : EIO;
}

int finish_output(std::ostream& out, std::ostream& err, int status, int error_number) {
  if (error_number == 0) {
    errno = 0;
    out.flush();
    error_number = output_error(out);
  }
  // A closed pipe keeps the given status, so a 1 stays 1.
  if (error_number == 0 || error_number == EPIPE) return status;
  err << "pendrel: cannot write the output: " << std::strerror(error_number) << '\n';
  return write_failed;
}

CommandOutput::CommandOutput(std::ostream& stream) : out(stream), writer(make_writer(command_sink(stream))) {}

void put_text_past_room(CommandOutput& output, std::string_view text) {
  if (output.error == 0) note_error(output, write_bytes(output.writer, text));
}

int finish_command_output(CommandOutput& output, std::ostream& err, int status) {
  if (output.error == 0) note_error(output, write_out(output.writer));
  return finish_output(output.out, err, status, output.error);
}

}  // namespace pendrel
