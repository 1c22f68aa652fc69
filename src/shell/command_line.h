// The command line of pendrel: the few options it takes, parsed from the
// arguments, and the run they ask for (the reader itself, a passage printed
// by --show, a --search, a list, a --term, the editions there are, a help
// text, the version, or a usage error). With no arguments the reader starts as it
// always has, in the current folder.
#pragma once

#include <iosfwd>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "console/buffered_writer.h"
#include "console/screen_size.h"

namespace pendrel {

/// What the arguments ask for.
enum class CommandAction { read, show, search, list, term, editions, help, version, usage_error };

struct CommandLine {
  CommandAction action = CommandAction::read;
  std::string manual_dir;             // -C DIR, --manual=DIR: the folder to run in; empty for the current one
  std::string edition;                // --edition YEAR: the edition to read instead of a folder; empty for none
  std::string error;                  // usage_error: what is wrong, naming the argument
  std::vector<std::string> operands;  // show, list: the references; search, term: the words (every argument after the option)
  ScreenSize screen{0, 0};            // --screen=ROWSxCOLUMNS: the size a terminal is drawn at; 0 rows: its own
  bool line_keys = false;             // --line-keys: answers ended by RETURN at a terminal too
};

/// Parses the arguments after the program name. Help and version end the
/// parse at once; the first wrong argument makes a usage error.
CommandLine parse_command_line(std::span<const std::string_view> args);

/// The size in a --screen value, "ROWSxCOLUMNS" (rows and columns 1 to
/// 9999); 0 rows when the text is no such size.
ScreenSize parse_screen_size(std::string_view text);

/// The short usage and option list that --help prints.
std::string_view usage_text();

/// Runs what the arguments ask for: the help or the version on `out`, a
/// usage error on `err` (status 2), or the reader on the console of `in`
/// and `terminal` (`out` when none is given) in the manual folder, with its
/// hints on `err`. Returns the exit status.
int run_command_line(std::span<const std::string_view> args, std::istream& in, std::ostream& out, std::ostream& err,
                     WriteSink terminal = {});

/// The same on the program's standard descriptors. The reader reads
/// descriptor 0 and writes 1, its hints on 2, and makes no stream; the other
/// runs write on streams over 1 and 2, made only when one of them is asked for.
int run_command_line(std::span<const std::string_view> args);

}  // namespace pendrel
