/*
 * Swaps a file's content by a read, up to two whole-file writes and a rename, in that order, so
 * that `name` itself is only read before the last step. The helpers share one convention: a
 * file-system call reports an error as a negative errno value, which they negate and raise as a
 * Failure. Each helper closes its own descriptor, and replace_index_file clears up the temporary
 * file.
 */
#include "indexer/index_file_writing.h"

#include <cerrno>
#include <optional>

#include "console/failure.h"
#include "console/file_system.h"

namespace pendrel::indexer {
namespace {

/// The whole file, or nullopt when there is none of that name.
std::optional<std::string> old_content(const std::string& name) {
  FileSystem& files = file_system();
  int fd = files.open_for_reading(name);
  // A first index has no predecessor: nullopt makes the caller skip the backup. Other open errors
  // stop here, before anything is written.
  if (fd == -ENOENT) return std::nullopt;
  if (fd < 0) fail_open(name, -fd);
  std::string content;
  char buffer[1 << 16];
  for (;;) {
    long n = files.read(fd, buffer, sizeof buffer);
    if (n < 0) {
      files.close(fd);
      fail_on_file(FailureKind::file_refused, name, static_cast<int>(-n));
    }
    if (n == 0) break;
    content.append(buffer, static_cast<std::size_t>(n));
  }
  if (int closed = files.close(fd); closed < 0) fail_on_file(FailureKind::file_refused, name, -closed);
  return content;
}

/// Creates `name` holding `text`, on the disk when this returns. On a failure
/// the file is removed again.
void write_whole_file(const std::string& name, std::string_view text) {
  FileSystem& files = file_system();
  int fd = files.create(name);
  if (fd < 0) fail_open(name, -fd);
  int error = 0;
  if (long n = files.write(fd, text.data(), text.size()); n < 0) error = static_cast<int>(-n);
  // The first error is the one reported, but close runs whatever happened.
  if (error == 0) error = -files.sync(fd);
  int closed = files.close(fd);
  if (error == 0) error = -closed;
  if (error != 0) {
    files.remove(name);
    fail_on_file(FailureKind::file_refused, name, error);
  }
}

}  // namespace

std::string temporary_name(const std::string& name) { return name + ".new~"; }

std::string backup_name(const std::string& name) { return name + "~"; }

void replace_index_file(const std::string& name, std::string_view text) {
  FileSystem& files = file_system();
  std::optional<std::string> old = old_content(name);
  const std::string temporary = temporary_name(name);
  write_whole_file(temporary, text);
  try {
    // When the backup fails, write_whole_file removes at most the backup itself, so the catch has
    // to remove the temporary file.
    if (old) write_whole_file(backup_name(name), *old);
  } catch (const Failure&) {
    files.remove(temporary);
    throw;
  }
  if (int renamed = files.rename(temporary, name); renamed < 0) {
    files.remove(temporary);
    fail_on_file(FailureKind::file_refused, name, -renamed);
  }
}

}  // namespace pendrel::indexer
