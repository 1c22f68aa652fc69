#include "indexer/index_file_writing.h"

#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <optional>
#include <utility>

#include "console/failure.h"
#include "console/file_system.h"

namespace pendrel::indexer {
namespace {

/// Names tried for a file made beside the index before giving up.
constexpr int most_attempts = 100;

std::string folder_of(const std::string& name) {
  std::string folder = std::filesystem::path(name).parent_path().string();
  return folder.empty() ? "." : folder;
}

/// The whole file.
std::string content_of(const std::string& name) {
  FileSystem& files = file_system();
  int fd = files.open_for_reading(name);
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

/// Makes a file of a name that no file has, beside `name`, holding `text`
/// with these permissions (< 0: as any new file), on the disk when this
/// returns; its name. On a failure it is removed again.
std::string write_new_file(const std::string& name, std::string_view what, std::string_view text, int permissions) {
  FileSystem& files = file_system();
  std::string made;
  int fd = -EEXIST;
  for (int attempt = 1; attempt <= most_attempts && fd == -EEXIST; ++attempt) {
    made = unique_name(name, what, attempt);
    fd = files.create_new_file(made);
  }
  if (fd < 0) fail_open(made, -fd);
  int error = permissions < 0 ? 0 : -files.set_permissions(fd, static_cast<unsigned>(permissions));
  if (long n = error ? 0 : files.write(fd, text.data(), text.size()); n < 0) error = static_cast<int>(-n);
  if (error == 0) error = -files.sync(fd);
  int closed = files.close(fd);
  if (error == 0) error = -closed;
  if (error != 0) {
    files.remove(made);
    fail_on_file(FailureKind::file_refused, made, error);
  }
  return made;
}

/// A system that has no second names for a file.
bool no_links_here(int error) {
  return error == EPERM || error == EOPNOTSUPP || error == EMLINK || error == ENOSYS || error == EXDEV;
}

/// Gives the old index a second name beside it, of a name that no file has;
/// where files take no second name, a copy made anew. That name.
std::string keep_old_index(const std::string& name, int permissions) {
  FileSystem& files = file_system();
  std::string kept;
  int linked = -EEXIST;
  for (int attempt = 1; attempt <= most_attempts && linked == -EEXIST; ++attempt) {
    kept = unique_name(name, "old", attempt);
    linked = files.link(name, kept);
  }
  if (linked == 0) return kept;
  if (!no_links_here(-linked)) fail_on_file(FailureKind::file_refused, kept, -linked);
  return write_new_file(name, "old", content_of(name), permissions);
}

}  // namespace

IndexLock::IndexLock(IndexLock&& other) noexcept : fd(std::exchange(other.fd, -1)), error(other.error) {}

IndexLock::~IndexLock() {
  if (fd >= 0) file_system().close(fd);
}

IndexLock lock_index_folder(const std::string& name) {
  IndexLock lock;
  int fd = file_system().lock_folder(folder_of(name));
  if (fd < 0) {
    lock.error = -fd;
  } else {
    lock.fd = fd;
  }
  return lock;
}

std::string unique_name(const std::string& name, std::string_view what, int attempt) {
  return name + "." + std::to_string(::getpid()) + "-" + std::to_string(attempt) + "." + std::string(what) + "~";
}

std::string backup_name(const std::string& name) { return name + "~"; }

IndexReplaced replace_index_file(const std::string& name, std::string_view text) {
  FileSystem& files = file_system();
  FileStatus old{};
  int found = files.identify(name, old);
  if (found < 0 && found != -ENOENT) fail_on_file(FailureKind::file_refused, name, -found);
  if (found == 0 && !old.regular) fail_on_file(FailureKind::file_refused, name, EINVAL);
  const bool replacing = found == 0;
  const int permissions = replacing ? static_cast<int>(old.permissions) : -1;

  const std::string temporary = write_new_file(name, "new", text, permissions);
  std::string kept;
  if (replacing) {
    try {
      kept = keep_old_index(name, permissions);
    } catch (const Failure&) {
      files.remove(temporary);
      throw;
    }
  }
  if (int renamed = files.rename(temporary, name); renamed < 0) {
    files.remove(temporary);
    if (!kept.empty()) files.remove(kept);
    fail_on_file(FailureKind::file_refused, name, -renamed);
  }
  // The new index is in place: what follows cannot take it back.
  IndexReplaced replaced;
  if (!kept.empty()) {
    replaced.kept_as = backup_name(name);
    if (int renamed = files.rename(kept, replaced.kept_as); renamed < 0) {
      replaced.kept_as = kept;
      replaced.keep_error = -renamed;
    }
  }
  replaced.sync_error = -files.sync_folder(folder_of(name));
  return replaced;
}

}  // namespace pendrel::indexer
