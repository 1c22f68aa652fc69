// The program entry: greets the user, prepares the settings and the index,
// shows the notices, runs the main menu until the user leaves and says
// goodbye. A failure that nothing handles ends the run with a two-line report
// on the console and a hint on the error stream.
#pragma once

#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>

#include "console/buffered_writer.h"
#include "console/console.h"
#include "console/failure.h"

namespace pendrel {

/// Runs the reader on a console of `in` and `terminal`, in the current directory
/// (where "REVuruv" is). Returns the exit status: 0 after the farewell, 1
/// after the report of an unhandled failure, which is followed by a hint on
/// `err`. `manual_dir` is the folder as the user named it when the reader
/// was told to run there (-C), for the hint's file names; empty otherwise.
/// A `save_dir` holds the save file instead of the manual folder, and the
/// farewell's hint on `err` names the file when something was saved.
int run_program(std::istream& in, WriteSink terminal, std::ostream& err, std::string_view manual_dir = {},
                std::string_view save_dir = {});

/// The same on the console of the descriptor `in` (standard input, read
/// directly), with the hint handed to `hints`: the program's own run, which
/// makes no stream.
/// `prepare`, when given, is run on the console before the session starts.
int run_program(int in, WriteSink terminal, WriteSink hints, std::string_view manual_dir = {},
                std::string_view save_dir = {}, const std::function<void(Console&)>& prepare = {});

/// The same on the stream `out` with the hint left out, for whole-session
/// tests of the console.
int run_program(std::istream& in, std::ostream& out);

/// Why a failure on a file came, in words for the user: the system's reason,
/// the detail of a bad line ("value 0 out of range 1..35"), or what ended.
std::string failure_reason(const Failure& failure);

/// "pendrel: NAME, line N: REASON" and a line end, for a failure on a file
/// that the user knows as `shown` (the line left out when not known).
std::string failure_file_line(const Failure& failure, std::string_view shown);

/// For a file whose name (`base_name`, as the reader took it from its
/// setting) begins with a byte-order mark, the line that says where the mark
/// came from: line 1 of the configuration file `configuration`, which an
/// editor began with it. Empty for any other name.
std::string byte_order_mark_line(std::string_view base_name, std::string_view configuration);

/// The one or two lines (each ending with "\n") that follow the report of
/// `failure` on the error stream: the file with the system's reason or its
/// line, and what to do. `save_file` is the configured save file's name
/// (empty before the configuration is read).
std::string failure_hint(const Failure& failure, std::string_view save_file, std::string_view manual_dir);

}  // namespace pendrel
