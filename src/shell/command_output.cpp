/*
 * Ties a command's output stream to a buffered writer and holds the first write error until the
 * end. Text goes from the writer through the sink to the stream; an error is stored and stops the
 * writer, so later text is dropped. finish_command_output has to come last, as it writes out what
 * is still held.
 */
#include "shell/command_output.h"

#include <cerrno>
#include <ostream>

namespace pendrel {
namespace {

// The sink of a command's stream: the system's error number of a failed write.
WriteSink command_sink(std::ostream& out) {
  // A failed write is returned as the negated error number, so ENOSPC, 28 on Linux, comes back as
  // -28.
  return [&out](const char* data, std::size_t size) -> long {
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

int finish_output(std::ostream& out, std::ostream& err, int status, int error_number) {
  return finish_stream_output(out, err, "pendrel", status, error_number);
}

CommandOutput::CommandOutput(std::ostream& stream) : out(stream), writer(make_writer(command_sink(stream))) {}

void put_text_past_room(CommandOutput& output, std::string_view text) {
  if (output.error == 0) note_error(output, write_bytes(output.writer, text));
}

int finish_command_output(CommandOutput& output, std::ostream& err, int status) {
  // Skipped after an earlier failure, so the first error is the one reported.
  if (output.error == 0) note_error(output, write_out(output.writer));
  return finish_output(output.out, err, status, output.error);
}

}  // namespace pendrel
