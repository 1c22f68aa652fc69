// Text files open for reading. A file is read whole when it is opened and
// then served line by line from memory, so rewinding costs no second read.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "console/line_input.h"

namespace pendrel {

/// A text file handle for reading: closed until opened; the handle owns the text.
struct InputFile {
  std::string name;
  LineInput input;
  bool open = false;
};

/// Opens an existing file: missing_file when it or its folder does not exist,
/// file_refused when the system refuses it (no permission, a folder).
void open_for_reading(InputFile& file, std::string_view name);

/// Back to the first line. file_state when the file is not open.
void rewind_for_reading(InputFile& file);

void close_file(InputFile& file);
bool file_is_open(const InputFile& file);

/// Reads one line into `buffer` (see take_line) and returns the count stored;
/// input_ended when nothing is left, file_state when the file is not open.
std::size_t read_line(InputFile& file, std::span<char> buffer);

/// True when nothing but a final line end is left. file_state when not open.
bool at_file_end(InputFile& file);

/// True when the last read took a line end; false after a read that stopped on
/// a full buffer, so the next read continues the same file line.
bool last_read_ended_line(const InputFile& file);

/// Discards the file up to and including the next line end.
void skip_rest_of_line(InputFile& file);

}  // namespace pendrel
