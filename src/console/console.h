// The console: one input stream of typed lines and one output stream to the
// terminal. Counts the line ends written, and before every read flushes the
// terminal and the save file, so a prompt shows and nothing saved is lost.
#pragma once

#include <cstddef>
#include <iosfwd>
#include <span>
#include <string_view>

#include "console/line_input.h"
#include "console/output_file.h"

namespace pendrel {

/// The line number stops here and never fails.
inline constexpr int console_line_limit = 32767;

/// The console of one run. The streams must outlive it; `flush_before_read`,
/// when set, is flushed before every read and must outlive it too.
struct Console {
  LineInput input;
  std::ostream* out = nullptr;
  int line_number = 1;
  OutputFile* flush_before_read = nullptr;
};

Console make_console(std::istream& in, std::ostream& out);

void write_text(Console& console, std::string_view text);
void write_line(Console& console, std::string_view text);
void write_line_ends(Console& console, int count);

/// Flushes output (and the save file), then reads one typed line into
/// `buffer`; returns the count stored. input_ended when the input has ended.
std::size_t read_line(Console& console, std::span<char> buffer);

/// 1 at start, plus one for every line end written, at most 32767.
int console_line_number(const Console& console);

/// Hands pending terminal output to the system.
void flush_console(Console& console);

}  // namespace pendrel
