// How the command-line lookups (--show, --search) write and end their output
// on standard output: through one buffered writer of 64 KB; a
// reader of the pipe that went away early is no failure, the output simply
// ends; any other failed write (standard output closed, a full disk) is
// reported on standard error and gives status 2.
#pragma once

#include <cstring>
#include <iosfwd>
#include <string_view>

#include "console/buffered_writer.h"
#include "console/stream_end.h"

namespace pendrel {

/// finish_stream_output for pendrel: "pendrel: cannot write the output: ...".
int finish_output(std::ostream& out, std::ostream& err, int status, int error_number = 0);

/// A command's output through one buffered writer over `out`: written a full
/// buffer at a time. After a failed write it takes nothing more.
struct CommandOutput {
  explicit CommandOutput(std::ostream& stream);

  std::ostream& out;
  BufferedWriter writer;
  int error = 0;  // output_error() of the first failed write; 0: none
};

/// Adds `text` to the output when it does not fit behind what is held.
void put_text_past_room(CommandOutput& output, std::string_view text);

/// Adds `text` to the output.
inline void put_text(CommandOutput& output, std::string_view text) {
  if (text.empty()) return;  // an empty view may hold no pointer, which memcpy must not get
  if (char* at = room_for(output.writer, text.size())) {
    std::memcpy(at, text.data(), text.size());
  } else {
    put_text_past_room(output, text);
  }
}

/// Writes out what is left and returns the command's exit status as finish_output does.
int finish_command_output(CommandOutput& output, std::ostream& err, int status);

}  // namespace pendrel
