#include "console/file_system.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <utility>

namespace pendrel {
namespace {

// Refuses what cannot be read or written as a text file without waiting on
// another process: FIFOs, sockets and folders. Then the descriptor blocks as
// usual. `mode` gets the file's type.
int accept_only_files(int fd, mode_t* mode = nullptr) {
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
  if (mode) *mode = st.st_mode;
  return fd;
}

int open_with(const std::string& name, int flags, mode_t* mode = nullptr) {
  int fd;
  do {
    fd = ::open(name.c_str(), flags | O_NONBLOCK | O_CLOEXEC, 0666);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return -errno;
  return accept_only_files(fd, mode);
}

/// A write lock over the whole file.
struct flock whole_file_lock() {
  struct flock lock {};
  lock.l_type = F_WRLCK;
  lock.l_whence = SEEK_SET;
  return lock;
}

bool held_by_another(int error) { return error == EAGAIN || error == EACCES; }

// The save lock covers the bytes up to a far offset, held by the open file;
// beyond it, a record lock of the process only tells its pid to one who asks
// (a lock of an open file names no process). A close elsewhere that drops the
// record lock costs only the naming.
constexpr off_t pid_lock_start = off_t{1} << 62;

// Opens without emptying, takes the lock, then empties: a file that another
// reader is writing is left as it is. A file system without locks still
// takes the file; a device is neither locked nor emptied.
int create_locked(const std::string& name) {
  mode_t mode = 0;
  int fd = open_with(name, O_WRONLY | O_CREAT, &mode);
  if (fd < 0 || !S_ISREG(mode)) return fd;
  struct flock lock = whole_file_lock();
  if (::fcntl(fd, F_SETLK, &lock) != 0 && held_by_another(errno)) {
    ::close(fd);
    return -EAGAIN;
  }
  if (::ftruncate(fd, 0) != 0) {
    int error = errno;
    ::close(fd);
    return -error;
  }
  return fd;
}

// The name as create would follow it: every symbolic link in turn, up to the
// name that create would make.
std::string last_link_target(std::string path) {
  for (int hops = 0; hops < 40; ++hops) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) break;
    std::string target(4096, '\0');
    ssize_t n = ::readlink(path.c_str(), target.data(), target.size());
    if (n <= 0) break;
    target.resize(static_cast<std::size_t>(n));
    auto slash = path.rfind('/');
    path = target.starts_with("/") || slash == std::string::npos ? target : path.substr(0, slash + 1) + target;
  }
  return path;
}

int probe(const std::string& name) {
  int fd;
  do {
    fd = ::open(name.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0 && errno == ENOENT) {
    // Nothing there yet: create makes it when its folder takes a new file.
    std::string made = last_link_target(name);
    auto slash = made.rfind('/');
    std::string folder = slash == std::string::npos ? "." : made.substr(0, slash + 1);
    return ::access(folder.c_str(), W_OK | X_OK) != 0 ? -errno : 0;
  }
  if (fd < 0) return -errno;
  mode_t mode = 0;
  fd = accept_only_files(fd, &mode);
  if (fd < 0) return fd;
  int result = 0;
  struct flock lock = whole_file_lock();
  if (S_ISREG(mode) && ::fcntl(fd, F_GETLK, &lock) == 0 && lock.l_type != F_UNLCK) result = -EAGAIN;
  // A device that refuses every write (/dev/full) refuses an empty one too.
  if (result == 0 && ::write(fd, "", 0) < 0) result = -errno;
  ::close(fd);
  return result;
}

// The pid of a record lock over the bytes from `start` on; 0 for none, or
// for a lock of an open file, which names no process.
int holder_from(int fd, off_t start) {
  struct flock lock = whole_file_lock();
  lock.l_start = start;
  return ::fcntl(fd, F_GETLK, &lock) == 0 && lock.l_type != F_UNLCK && lock.l_pid > 0 ? static_cast<int>(lock.l_pid)
                                                                                      : 0;
}

int holder_of_lock(const std::string& name) {
  int fd = ::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) fd = ::open(name.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return 0;
  int pid = holder_from(fd, pid_lock_start);
  if (pid == 0) pid = holder_from(fd, 0);
  ::close(fd);
  return pid;
}

long read_some(int fd, char* data, std::size_t size) {
  for (;;) {
    ssize_t n = ::read(fd, data, size);
    if (n >= 0) return static_cast<long>(n);
    if (errno != EINTR) return -errno;
  }
}

int seek_to(int fd, std::uint64_t offset) { return ::lseek(fd, static_cast<off_t>(offset), SEEK_SET) < 0 ? -errno : 0; }

void fill_status(const struct stat& st, FileStatus& status) {
  status.device = static_cast<std::uint64_t>(st.st_dev);
  status.inode = static_cast<std::uint64_t>(st.st_ino);
  status.size = static_cast<std::uint64_t>(st.st_size);
  status.modified_ns = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
  status.regular = S_ISREG(st.st_mode);
  status.permissions = static_cast<unsigned>(st.st_mode & 07777);
}

int status_of(int fd, FileStatus& status) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) return -errno;
  fill_status(st, status);
  return 0;
}

int identify_by_name(const std::string& name, FileStatus& status) {
  struct stat st {};
  if (::stat(name.c_str(), &st) != 0) return -errno;
  fill_status(st, status);
  return 0;
}

int lock_refusal(int error) {
  if (held_by_another(error)) return -EAGAIN;
  // A file system that takes no locks says so in one of these ways.
  if (error == ENOLCK || error == EINVAL || error == EOPNOTSUPP) return -ENOLCK;
  return -error;
}

int lock_whole_open_file(int fd) {
#ifdef F_OFD_SETLK
  struct flock lock = whole_file_lock();
  lock.l_len = pid_lock_start;
  if (::fcntl(fd, F_OFD_SETLK, &lock) == 0) {
    struct flock naming = whole_file_lock();
    naming.l_start = pid_lock_start;
    ::fcntl(fd, F_SETLK, &naming);  // the pid's naming only: its failure leaves the lock whole
    return 0;
  }
  // A kernel without locks of open files refuses the command itself.
  if (errno != EINVAL) return lock_refusal(errno);
#endif
  struct flock record = whole_file_lock();
  return ::fcntl(fd, F_SETLK, &record) == 0 ? 0 : lock_refusal(errno);
}

int empty_open_file(int fd) {
  int result;
  do {
    result = ::ftruncate(fd, 0);
  } while (result != 0 && errno == EINTR);
  return result != 0 ? -errno : 0;
}

int create_where_none_is(const std::string& name) {
  int fd;
  do {
    fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  } while (fd < 0 && errno == EINTR);
  return fd < 0 ? -errno : fd;
}

std::string this_host() {
  char name[HOST_NAME_MAX + 1] = {};
  if (::gethostname(name, sizeof name - 1) != 0) return {};
  return name;
}

bool runs(int pid) { return pid > 0 && (::kill(pid, 0) == 0 || errno == EPERM); }

int close_descriptor(int fd) {
  // A close interrupted by a signal has released the descriptor all the same.
  return ::close(fd) != 0 && errno != EINTR ? -errno : 0;
}

int sync_descriptor(int fd) {
  int result;
  do {
    result = ::fsync(fd);
  } while (result != 0 && errno == EINTR);
  return result != 0 ? -errno : 0;
}

int open_folder(const std::string& folder) {
  int fd;
  do {
    fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  } while (fd < 0 && errno == EINTR);
  return fd < 0 ? -errno : fd;
}

// flock, since a folder opens only for reading and a record lock for writing
// needs a descriptor open for writing.
int lock_whole_folder(const std::string& folder) {
  int fd = open_folder(folder);
  if (fd < 0) return fd;
  int result;
  do {
    result = ::flock(fd, LOCK_EX | LOCK_NB);
  } while (result != 0 && errno == EINTR);
  if (result != 0) {
    int error = errno == EWOULDBLOCK ? EAGAIN : errno;
    ::close(fd);
    return -error;
  }
  return fd;
}

int sync_whole_folder(const std::string& folder) {
  int fd = open_folder(folder);
  if (fd < 0) return fd;
  int result = sync_descriptor(fd);
  ::close(fd);
  return result;
}

}  // namespace

long write_to_descriptor(int fd, const char* data, std::size_t size) {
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

FileSystem real_file_system() {
  FileSystem real;
  real.open_for_reading = [](const std::string& name) { return open_with(name, O_RDONLY); };
  real.create = create_locked;
  real.probe_create = probe;
  real.lock_holder = holder_of_lock;
  real.identify = identify_by_name;
  real.read = read_some;
  real.write = write_to_descriptor;
  real.seek = seek_to;
  real.status = status_of;
  real.close = close_descriptor;
  real.sync = sync_descriptor;
  real.rename = [](const std::string& from, const std::string& to) {
    return ::rename(from.c_str(), to.c_str()) != 0 ? -errno : 0;
  };
  real.remove = [](const std::string& name) { return ::unlink(name.c_str()) != 0 ? -errno : 0; };
  real.open_to_write = [](const std::string& name) { return open_with(name, O_WRONLY | O_CREAT); };
  real.lock_open_file = lock_whole_open_file;
  real.empty = empty_open_file;
  real.create_new_file = create_where_none_is;
  real.followed_name = last_link_target;
  real.host_name = this_host;
  real.process_runs = runs;
  real.set_permissions = [](int fd, unsigned permissions) {
    return ::fchmod(fd, static_cast<mode_t>(permissions)) != 0 ? -errno : 0;
  };
  real.link = [](const std::string& from, const std::string& to) {
    return ::linkat(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), 0) != 0 ? -errno : 0;
  };
  real.lock_folder = lock_whole_folder;
  real.sync_folder = sync_whole_folder;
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
