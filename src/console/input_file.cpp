/*
 * Turns line reading on a descriptor into operations on a named handle. Opening gets a descriptor
 * from the file system in use and ties it to the handle's line input, on which reads, seeks and
 * rewinds then work. Reads that find no line left raise input_ended with the file's name.
 */
#include "console/input_file.h"

#include "console/failure.h"

namespace pendrel {
namespace {

void require_open(const InputFile& file) {
  if (!file.open) fail(FailureKind::file_state);
}

}  // namespace

// Calls the system close directly and ignores its result: close_file can raise, and an exception
// leaving a destructor would end the program.
InputFile::~InputFile() {
  if (open) file_system().close(input.descriptor);
}

void open_for_reading(InputFile& file, std::string_view name) {
  close_file(file);
  std::string path(name);
  int fd = file_system().open_for_reading(path);
  // The handle is filled only after this check, so a refused open leaves it closed.
  if (fd < 0) fail_open(path, -fd);
  file.name = std::move(path);
  reset_input(file.input);
  file.input.descriptor = fd;
  // Points into this same handle, which stays valid because an InputFile cannot be copied.
  file.input.name = &file.name;
  file.open = true;
}

void open_regular_for_reading(InputFile& file, std::string_view name) {
  open_for_reading(file, name);
  if (!file_status(file).regular) {
    close_file(file);
    fail_on_file(FailureKind::file_refused, name, 0);
  }
}

void rewind_for_reading(InputFile& file) {
  require_open(file);
  rewind_input(file.input);
}

void close_file(InputFile& file) {
  if (!file.open) return;
  int fd = file.input.descriptor;
  // Cleared before the system close, so that a failure raised below leaves the handle closed and
  // the destructor does not close the descriptor number again.
  file.open = false;
  reset_input(file.input);
  if (int closed = file_system().close(fd); closed < 0) fail_on_file(FailureKind::file_refused, file.name, -closed);
}

bool file_is_open(const InputFile& file) { return file.open; }

std::size_t read_line(InputFile& file, std::span<char> buffer) {
  require_open(file);
  std::size_t count = take_line(file.input, buffer);
  if (count == no_line_left) fail_on_file(FailureKind::input_ended, file.name, 0);
  return count;
}

std::string_view read_line_view(InputFile& file, std::span<char> buffer) {
  require_open(file);
  const char* text = nullptr;
  std::size_t count = take_line_view(file.input, buffer, text);
  if (count == no_line_left) fail_on_file(FailureKind::input_ended, file.name, 0);
  return {text, count};
}

std::size_t pass_line(InputFile& file, std::size_t size) {
  require_open(file);
  // The LineInput argument selects the overload on the input, so this is no recursion.
  std::size_t count = pass_line(file.input, size);
  if (count == no_line_left) fail_on_file(FailureKind::input_ended, file.name, 0);
  return count;
}

bool at_file_end(InputFile& file) {
  require_open(file);
  return input_at_end(file.input);
}

bool last_read_ended_line(const InputFile& file) { return file.input.after_line_end; }

void skip_rest_of_line(InputFile& file) {
  require_open(file);
  skip_past_line_end(file.input);
}

InputPosition file_position(const InputFile& file) { return input_position(file.input); }

void seek_file(InputFile& file, InputPosition position) {
  require_open(file);
  seek_input(file.input, position);
}

FileStatus file_status(const InputFile& file) {
  require_open(file);
  FileStatus status;
  // A result of -EIO, for example, is reported as error number EIO.
  if (int got = file_system().status(file.input.descriptor, status); got < 0) {
    fail_on_file(FailureKind::file_refused, file.name, -got);
  }
  return status;
}

}  // namespace pendrel
