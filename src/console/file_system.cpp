#include "console/file_system.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace pendrel {
namespace {

// Refuses what cannot be read or written as a text file without waiting on
// another process: FIFOs, sockets and folders. Then the descriptor blocks as usual.
int accept_only_files(int fd) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    int error = errno;
    ::close(fd);
    return -error;
  }
  if (S_ISDIR(st.st_mode) || S_ISFIFO(st.st_mode) || S_ISSOCK(st.st_mode)) {
    ::close(fd);
    return S_ISDIR(st.st_mode) ? -EISDIR : -ENXIO;
  }
  int flags = ::fcntl(fd, F_GETFL);
  if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) < 0) {
    int error = errno;
    ::close(fd);
    return -error;
  }
  return fd;
}

int open_with(const std::string& name, int flags) {
  int fd;
  do {
    fd = ::open(name.c_str(), flags | O_NONBLOCK | O_CLOEXEC, 0666);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return -errno;
  return accept_only_files(fd);
}

long read_some(int fd, char* data, std::size_t size) {
  for (;;) {
    ssize_t n = ::read(fd, data, size);
    if (n >= 0) return static_cast<long>(n);
    if (errno != EINTR) return -errno;
  }
}

long write_all(int fd, const char* data, std::size_t size) {
  std::size_t done = 0;
  while (done < size) {
    ssize_t n = ::write(fd, data + done, size - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return -errno;
    if (n == 0) return -EIO;
    done += static_cast<std::size_t>(n);
  }
  return static_cast<long>(size);
}

int seek_to(int fd, std::uint64_t offset) { return ::lseek(fd, static_cast<off_t>(offset), SEEK_SET) < 0 ? -errno : 0; }

int status_of(int fd, FileStatus& status) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) return -errno;
  status.device = static_cast<std::uint64_t>(st.st_dev);
  status.inode = static_cast<std::uint64_t>(st.st_ino);
  status.size = static_cast<std::uint64_t>(st.st_size);
  status.modified_ns = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
  return 0;
}

int close_descriptor(int fd) {
  // A close interrupted by a signal has released the descriptor all the same.
  return ::close(fd) != 0 && errno != EINTR ? -errno : 0;
}

}  // namespace

FileSystem real_file_system() {
  FileSystem real;
  real.open_for_reading = [](const std::string& name) { return open_with(name, O_RDONLY); };
  real.create = [](const std::string& name) { return open_with(name, O_WRONLY | O_CREAT | O_TRUNC); };
  real.read = read_some;
  real.write = write_all;
  real.seek = seek_to;
  real.status = status_of;
  real.close = close_descriptor;
  return real;
}

FileSystem& file_system() {
  static FileSystem in_use = real_file_system();
  return in_use;
}

FileSystemSwap::FileSystemSwap(FileSystem replacement)
    : previous_(std::exchange(file_system(), std::move(replacement))) {}

FileSystemSwap::~FileSystemSwap() { file_system() = std::move(previous_); }

}  // namespace pendrel
