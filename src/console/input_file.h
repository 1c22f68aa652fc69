// Text files open for reading. A file is read as it is used, through its
// handle's one buffer, so a file of any size takes the same memory; a rewind
// goes back to the start without reading again what the buffer still holds.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "console/file_system.h"
#include "console/line_input.h"

namespace pendrel {

/// A text file handle for reading: closed until opened. Closed, quietly, when
/// it goes out of scope, so an unhandled failure leaves no file open.
struct InputFile {
  std::string name;
  LineInput input;
  bool open = false;

  InputFile() = default;
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;
  ~InputFile();
};

/// Opens an existing file: missing_file when it or its folder does not exist,
/// file_refused when the system refuses it (no permission, a folder, a FIFO
/// or a socket; never waits on one).
void open_for_reading(InputFile& file, std::string_view name);

/// Opens a file that is read as far as it goes (a document paged or searched,
/// a chapter file) as open_for_reading does, and refuses one that is no
/// regular file, since a device may never end: file_refused, naming it,
/// before anything is read.
void open_regular_for_reading(InputFile& file, std::string_view name);

/// Back to the first line. file_state when the file is not open.
void rewind_for_reading(InputFile& file);

/// Closes the file; file_refused when the system reports a failure on closing
/// (the handle is closed all the same). Nothing when it is not open.
void close_file(InputFile& file);
bool file_is_open(const InputFile& file);

/// Reads one line into `buffer` (see take_line) and returns the count stored;
/// input_ended when nothing is left, file_state when the file is not open.
std::size_t read_line(InputFile& file, std::span<char> buffer);

/// Reads one line as read_line does, without copying it when the file's
/// buffer holds it whole: the view points there (valid until the next
/// operation on the file) or into `buffer`, which serves as scratch.
std::string_view read_line_view(InputFile& file, std::span<char> buffer);

/// As read_line into a buffer of `size` characters, storing nothing.
std::size_t pass_line(InputFile& file, std::size_t size);

/// True when nothing but a final line end is left. file_state when not open.
bool at_file_end(InputFile& file);

/// True when the last read took a line end; false after a read that stopped on
/// a full buffer, so the next read continues the same file line.
bool last_read_ended_line(const InputFile& file);

/// Discards the file up to and including the next line end.
void skip_rest_of_line(InputFile& file);

/// Where the next read starts, to come back to with seek_file.
InputPosition file_position(const InputFile& file);

/// Reads on from a position taken from this file. file_state when not open.
void seek_file(InputFile& file, InputPosition position);

/// The open file's device, inode, size and modification time; file_refused
/// when the system cannot tell.
FileStatus file_status(const InputFile& file);

}  // namespace pendrel
