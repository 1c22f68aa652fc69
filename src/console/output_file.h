// Text files open for writing: the save file. Lines end with CR LF. Written
// text is held in the file's buffered writer until flush_file, which the
// console's before-wait hook calls before every read and before it writes the
// terminal, so ending the program at any prompt, or on a failed terminal,
// loses nothing that was written. A full buffer is written out at once, so
// memory stays small. A created file is locked against another reader's
// create until it is closed.
#pragma once

#include <string>
#include <string_view>

#include "console/buffered_writer.h"
#include "console/save_lock.h"

namespace pendrel {

/// A text file handle for writing: closed until created. Closed on destruction.
struct OutputFile {
  std::string name;
  int descriptor = -1;    // in file_system()
  BufferedWriter writer;  // over the descriptor: what is written, until it is handed to the system
  SaveLock lock;          // the lock file held while the file is open, where the system takes no locks

  OutputFile() = default;
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;
  ~OutputFile();
};

/// Creates the file, emptying one of that name once it holds its lock:
/// missing_file when its folder does not exist, file_refused when the system
/// refuses it (also a FIFO, a socket or a folder, without waiting on one) or
/// another reader holds its lock (EAGAIN, the file untouched). A device is
/// neither locked nor emptied. Returns empty, or the warning that the file is
/// written without a lock.
std::string create_for_writing(OutputFile& file, std::string_view name);

/// file_state when the file is not open; file_refused when text written out
/// on the way fails to reach the file.
void write_text(OutputFile& file, std::string_view text);
void write_line(OutputFile& file, std::string_view text);
void write_line_ends(OutputFile& file, int count);

/// Hands everything written to the system: file_refused when a write fails
/// (a full disk); file_state when the file is not open.
void flush_file(OutputFile& file);

/// Flushes and closes, letting its lock go; a failed flush is file_refused,
/// and the file is closed all the same.
void close_file(OutputFile& file);

/// Closes without raising: what cannot be written any more is dropped.
void close_quietly(OutputFile& file);

bool file_is_open(const OutputFile& file);

/// flush_file when the file is open; nothing when it is not.
void flush_if_open(OutputFile& file);

}  // namespace pendrel
