// The console: one input stream of typed lines and one output stream to the
// terminal. Counts the line ends written and holds what is written in one
// buffer. The save file is written out before the terminal every time, and
// the terminal before every read that would wait, so a prompt shows while
// the user types and nothing saved is lost, whatever ends the run.
#pragma once

#include <cstddef>
#include <iosfwd>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "console/line_input.h"
#include "console/output_file.h"

namespace pendrel {

/// The line number stops here and never fails.
inline constexpr int console_line_limit = 32767;

/// Terminal output held before it is written out.
inline constexpr std::size_t console_output_limit = 1 << 16;

/// The console of one run. The streams must outlive it; `flush_before_read`,
/// when set, is flushed before every read and before every write to the
/// terminal, and must outlive it too.
struct Console {
  LineInput input;
  std::ostream* out = nullptr;
  std::unique_ptr<char[]> pending;   // written, not yet handed to `out`
  std::size_t pending_size = 0;      // bytes held in `pending`
  std::size_t pending_capacity = 0;  // bytes allocated there: console_output_limit once written to
  int line_number = 1;
  OutputFile* flush_before_read = nullptr;
  bool output_failed = false;  // a write to `out` failed: nothing more is written
  int output_error = 0;        // the errno seen when it failed, 0 when none was set
};

Console make_console(std::istream& in, std::ostream& out);

/// Writes to the terminal: held, and written out when the buffer is full.
/// A failed terminal write is file_refused; from then on writing does nothing.
void write_text(Console& console, std::string_view text);
void write_line(Console& console, std::string_view text);
void write_line_ends(Console& console, int count);

/// Writes the text, then blanks up to `width` columns, then one line end.
void write_padded_line(Console& console, std::string_view text, std::size_t width);

/// Writes out the save file, then the terminal unless a typed line is
/// already waiting, then reads one typed line into `buffer`; returns the
/// count stored. input_ended when the input has ended.
std::size_t read_line(Console& console, std::span<char> buffer);

/// 1 at start, plus one for every line end written, at most 32767.
int console_line_number(const Console& console);

/// Writes out the save file, then hands pending terminal output to the
/// system. file_refused when either write fails.
void flush_console(Console& console);

/// True once a write to the terminal has failed.
bool console_output_failed(const Console& console);

}  // namespace pendrel
