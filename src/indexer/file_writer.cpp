/*
 * Collects bytes in one buffer and passes them to the file when it fills, when more room is asked
 * for, or at the end. A writer is opened, filled by put, by room_for followed by took, or by
 * copy_whole_file, and then finished. These paths share held, written and last.
 */
#include "indexer/file_writer.h"

#include <sys/sendfile.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "console/failure.h"
#include "console/file_system.h"

namespace pendrel::indexer {
namespace {

void write_held(FileWriter& file) {
  if (file.held == 0) return;
  long n = file_system().write(file.fd, file.buffer.get(), file.held);
  if (n < 0) fail_on_file(FailureKind::file_refused, file.name, static_cast<int>(-n));
  // Reached after a successful write, so a refused one leaves the bytes counted as held.
  file.held = 0;
}

}  // namespace

FileWriter::~FileWriter() {
  if (fd >= 0) file_system().close(fd);
}

void open_new_file(FileWriter& file, const std::string& name) {
  file.name = name;
  int fd = file_system().create_new_file(name);
  if (fd < 0) fail_on_file(FailureKind::file_refused, name, -fd);
  file.fd = fd;
  if (!file.buffer) file.buffer = std::make_unique_for_overwrite<char[]>(file_writer_buffer);
  file.held = 0;
  file.written = 0;
  file.last = 0;
}

void put(FileWriter& file, std::string_view bytes) {
  if (bytes.empty()) return;
  file.written += static_cast<long long>(bytes.size());
  file.last = bytes.back();
  while (!bytes.empty()) {
    // A full buffer waits until more bytes come: exactly 65536 bytes put stay held until the next
    // call that writes.
    if (file.held == file_writer_buffer) write_held(file);
    std::size_t n = std::min(bytes.size(), file_writer_buffer - file.held);
    std::memcpy(file.buffer.get() + file.held, bytes.data(), n);
    file.held += n;
    bytes.remove_prefix(n);
  }
}

char* room_for(FileWriter& file, std::size_t size) {
  if (file_writer_buffer - file.held < size) write_held(file);
  return file.buffer.get() + file.held;
}

void took(FileWriter& file, std::size_t size) {
  if (size == 0) return;
  file.last = file.buffer[file.held + size - 1];
  file.held += size;
  file.written += static_cast<long long>(size);
}

void finish_file(FileWriter& file) {
  write_held(file);
  int fd = file.fd;
  // Cleared before the close, so that the destructor does not close the same descriptor again when
  // a failed close is raised.
  file.fd = -1;
  if (int closed = file_system().close(fd); closed < 0) fail_on_file(FailureKind::file_refused, file.name, -closed);
}

void copy_whole_file(FileWriter& file, int fd, const std::string& name) {
  FileSystem& files = file_system();
  // The kernel writes straight to the descriptor; bytes still held would otherwise land after the
  // copy.
  write_held(file);
  struct stat status {};
  if (::fstat(fd, &status) == 0) {
    if (int set = files.set_permissions(file.fd, status.st_mode & 07777); set < 0)
      fail_on_file(FailureKind::file_refused, file.name, -set);
  }
  // The kernel copies from the start of the file, whatever the place read.
  off_t offset = 0;
  for (;;) {
    ssize_t n = ::sendfile(file.fd, fd, &offset, 1 << 30);
    if (n > 0) {
      file.written += n;
      continue;
    }
    if (n == 0) {
      if (offset > 0) {
        // The copied bytes never pass through the buffer, so the last one is read back; an empty
        // source leaves `last` as it was.
        char last = 0;
        if (::pread(fd, &last, 1, offset - 1) == 1) file.last = last;
      }
      return;
    }
    if (errno == EINTR) continue;
    // Falling back is possible while nothing is copied; later it would put the start of the source
    // in twice.
    if (offset != 0 || (errno != EINVAL && errno != ENOSYS && errno != EBADF)) {
      fail_on_file(FailureKind::file_refused, name, errno);
    }
    break;
  }
  // No kernel copy between these two: through the buffer.
  if (int sought = files.seek(fd, 0); sought < 0) fail_on_file(FailureKind::file_refused, name, -sought);
  for (;;) {
    // Asking for the whole buffer makes room_for write out whatever is held, so the read can fill
    // all of it.
    char* room = room_for(file, file_writer_buffer);
    long n = files.read(fd, room, file_writer_buffer - file.held);
    if (n < 0) fail_on_file(FailureKind::file_refused, name, static_cast<int>(-n));
    if (n == 0) return;
    took(file, static_cast<std::size_t>(n));
  }
}

}  // namespace pendrel::indexer
