// How the command-line lookups (--show, --search) write and end their output
// on standard output: through one 64 KB buffer, written out when full; a
// reader of the pipe that went away early is no failure, the output simply
// ends; any other failed write (standard output closed, a full disk) is
// reported on standard error and gives status 2.
#pragma once

#include <cstddef>
#include <cstring>
#include <iosfwd>
#include <memory>
#include <string_view>

namespace pendrel {

/// The system's error number of a failed write to `out`, taken as soon as
/// the write fails (0 while `out` is good).
int output_error(const std::ostream& out);

/// Flushes `out` and returns the command's exit status: `status` when all was
/// written or the pipe's reader went away (EPIPE); otherwise, with a report
/// on `err`, 2. `error_number` is output_error() of an earlier failed write.
int finish_output(std::ostream& out, std::ostream& err, int status, int error_number = 0);

/// A command's output gathered into one buffer and written to `out` a full
/// buffer at a time. After a failed write it takes nothing more.
struct CommandOutput {
  static constexpr std::size_t capacity = 1 << 16;

  explicit CommandOutput(std::ostream& stream) : out(stream), data(new char[capacity]) {}

  std::ostream& out;
  std::unique_ptr<char[]> data;
  std::size_t used = 0;
  int error = 0;  // output_error() of the first failed write; 0: none
};

/// Writes what the buffer holds to its stream (not flushing the stream).
void write_out(CommandOutput& output);

/// Adds `text` to the output when the buffer is full or the text larger than it.
void put_text_past_room(CommandOutput& output, std::string_view text);

/// Adds `text` to the output.
inline void put_text(CommandOutput& output, std::string_view text) {
  if (text.size() > CommandOutput::capacity - output.used) return put_text_past_room(output, text);
  std::memcpy(output.data.get() + output.used, text.data(), text.size());
  output.used += text.size();
}

/// Writes out what is left and returns the command's exit status as finish_output does.
int finish_command_output(CommandOutput& output, std::ostream& err, int status);

}  // namespace pendrel
