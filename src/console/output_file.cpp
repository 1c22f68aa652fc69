/*
 * Takes a handle from closed to open and back, with `descriptor` as the state that the functions
 * test: below zero is closed. Creating sets it only once opening, locking and emptying have
 * succeeded. Text then passes through `writer`, and closing hands over what is left before it lets
 * the descriptor and the lock go.
 */
#include "console/output_file.h"

#include "console/failure.h"
#include "console/file_system.h"

namespace pendrel {
namespace {

constexpr std::string_view line_end = "\r\n";

void require_open(const OutputFile& file) {
  if (file.descriptor < 0) fail(FailureKind::file_state);
}

// Holds `text`, writing out a full buffer: file_refused when that fails.
void put(OutputFile& file, std::string_view text) {
  if (int error = write_bytes(file.writer, text)) fail_on_file(FailureKind::file_refused, file.name, error);
}

}  // namespace

OutputFile::~OutputFile() { close_quietly(*this); }

std::string create_for_writing(OutputFile& file, std::string_view name) {
  // A file still open in this handle is closed first; a failure of its last write is dropped.
  close_quietly(file);
  FileSystem& fs = file_system();
  std::string path(name);
  int fd = fs.open_to_write(path);
  if (fd < 0) fail_open(path, -fd);
  std::string warning;
  try {
    FileStatus status;
    if (int got = fs.status(fd, status); got < 0) fail_open(path, -got);
    if (status.regular) {
      // Locked before emptied, so a refused lock leaves the holder's text whole.
      warning = lock_for_writing(file.lock, fd, path);
      if (int emptied = fs.empty(fd); emptied < 0) fail_open(path, -emptied);
    }
  } catch (const Failure&) {
    // `file.descriptor` is not set yet, so no later close would let these go.
    fs.close(fd);
    release_lock(file.lock);
    throw;
  }
  file.name = std::move(path);
  file.descriptor = fd;
  file.writer = make_writer([fd](const char* data, std::size_t size) { return file_system().write(fd, data, size); });
  return warning;
}

void write_text(OutputFile& file, std::string_view text) {
  require_open(file);
  put(file, text);
}

void write_line(OutputFile& file, std::string_view text) {
  require_open(file);
  put(file, text);
  put(file, line_end);
}

void write_line_ends(OutputFile& file, int count) {
  require_open(file);
  for (int i = 0; i < count; ++i) put(file, line_end);
}

void flush_file(OutputFile& file) {
  require_open(file);
  if (int error = write_out(file.writer)) fail_on_file(FailureKind::file_refused, file.name, error);
}

void close_file(OutputFile& file) {
  if (file.descriptor < 0) return;
  int error = write_out(file.writer);
  int closed = file_system().close(file.descriptor);
  // Set before a failure is raised, so that the destructor's close returns at once.
  file.descriptor = -1;
  release_lock(file.lock);
  // The first error wins: a write's 28 is kept over a close's -5.
  if (!error && closed < 0) error = -closed;
  if (error) fail_on_file(FailureKind::file_refused, file.name, error);
}

void close_quietly(OutputFile& file) {
  try {
    close_file(file);
  } catch (const Failure&) {
    // Nothing more can be kept: the system refused the last write.
  }
}

bool file_is_open(const OutputFile& file) { return file.descriptor >= 0; }

void flush_if_open(OutputFile& file) {
  if (file_is_open(file)) flush_file(file);
}

}  // namespace pendrel
