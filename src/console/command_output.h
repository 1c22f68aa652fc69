// The standard output of a command that only prints (pendrel's --show,
// --search, --list and --term, the help and version texts, the report of
// pendrel-check, the index that pendrel-index prints): one buffered writer
// straight to its sink, and how that output ends. A failed write is known
// by the sink's result; a reader of the pipe that went away early is no
// failure, the output simply ends; any other failed write is one line on
// standard error and exit status 2.
#pragma once

#include <cstring>
#include <iosfwd>
#include <string_view>

#include "console/buffered_writer.h"

namespace pendrel {

/// A command's output through one buffered writer over a sink (standard
/// output's descriptor, or a test's string): written a full buffer at a
/// time. After a failed write it takes nothing more.
struct CommandOutput {
  explicit CommandOutput(WriteSink sink);

  BufferedWriter writer;
  int error = 0;  // the errno of the first failed write; 0: none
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

/// Adds one character: a line end after each line, with no copy of a length known only at run time.
inline void put_char(CommandOutput& output, char c) {
  if (char* at = room_for(output.writer, 1)) {
    *at = c;
  } else {
    put_text_past_room(output, std::string_view(&c, 1));
  }
}

/// Adds `number` in decimal digits.
void put_number(CommandOutput& output, long long number);

/// Hands what is held to the sink now: before a report on standard error,
/// so that both keep their order where they go to one place.
void write_held(CommandOutput& output);

/// Writes out what is left and returns the exit status: `status` when all
/// was written or the pipe's reader went away (EPIPE); otherwise 2, after
/// "PROGRAM: cannot write the output: REASON" on `err`.
int finish_command_output(CommandOutput& output, std::ostream& err, std::string_view program, int status);

/// Prints `text` on `out` alone (a help, a version) and ends the output as
/// finish_command_output does with status 0.
int print_text(WriteSink out, std::ostream& err, std::string_view program, std::string_view text);

}  // namespace pendrel
