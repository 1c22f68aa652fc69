/*
 * Carries the slow path of a command's output and its ending. The first failed write is stored and
 * stops the writer, so later text finds no room in the buffer, arrives at put_text_past_room and
 * is dropped there.
 */
#include "console/command_output.h"

#include <cerrno>
#include <charconv>
#include <ostream>
#include <utility>

namespace pendrel {
namespace {

// Callers test that no error is stored before they write, which keeps the first errno from being
// replaced.
void note_error(CommandOutput& output, int error) {
  if (error == 0) return;
  output.error = error;
  stop_writer(output.writer);
}

}  // namespace

CommandOutput::CommandOutput(WriteSink sink) : writer(make_writer(std::move(sink))) {}

void put_text_past_room(CommandOutput& output, std::string_view text) {
  if (output.error == 0) note_error(output, write_bytes(output.writer, text));
}

void put_number(CommandOutput& output, long long number) {
  // The longest value, the lowest 64-bit number, takes 20 characters with its sign, so the
  // conversion does not run out of room.
  char digits[24];
  std::to_chars_result end = std::to_chars(digits, digits + sizeof digits, number);
  put_text(output, std::string_view(digits, static_cast<std::size_t>(end.ptr - digits)));
}

void write_held(CommandOutput& output) {
  if (output.error == 0) note_error(output, write_out(output.writer));
}

int finish_command_output(CommandOutput& output, std::ostream& err, std::string_view program, int status) {
  // The last bytes go out before the error is looked at, since this write may be the first to
  // fail.
  write_held(output);
  if (output.error == 0 || output.error == EPIPE) return status;
  err << program << ": cannot write the output: " << std::strerror(output.error) << '\n';
  return 2;
}

int print_text(WriteSink out, std::ostream& err, std::string_view program, std::string_view text) {
  CommandOutput output(std::move(out));
  put_text(output, text);
  return finish_command_output(output, err, program, 0);
}

}  // namespace pendrel
