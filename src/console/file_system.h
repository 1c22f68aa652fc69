// The file system as the reader sees it: the few operations it does on files
// (open for reading, create under a lock, read, write, seek, status, close,
// the identity and lock of a file by its name, and what the save file's lock
// needs: a lock of an open file, a file made only where none is, the machine
// and its processes; what the index writer needs: a file's mode, a second
// name, a folder's lock and sync) behind one set of functions. The program
// uses the real one; a test can put another in its place (files in memory,
// an operation that fails) for the whole run.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace pendrel {

/// What the reader asks of an open file: enough to tell whether it is still
/// the same file with the same content.
struct FileStatus {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  std::uint64_t size = 0;
  std::int64_t modified_ns = 0;
  bool regular = true;  // false: a device (a FIFO or a socket does not open)
  unsigned permissions = 0644;  // the mode's permission bits
};

/// Every function returns a descriptor, a count or 0 on success and -errno on
/// failure. Names are used exactly as given (relative to the current folder).
struct FileSystem {
  /// Opens an existing file without ever blocking; a FIFO, a socket or a
  /// folder is refused (-ENXIO, -EISDIR); a character device is allowed.
  std::function<int(const std::string& name)> open_for_reading;
  /// Creates the file for writing, emptying one that exists; refuses what
  /// open_for_reading refuses. A plain file is locked before it is emptied,
  /// until it is closed: -EAGAIN, the file untouched, when another holds it.
  std::function<int(const std::string& name)> create;
  /// What create would meet, creating, emptying and locking nothing: 0 when
  /// it would succeed, else its -errno (-EAGAIN: another holds the lock).
  std::function<int(const std::string& name)> probe_create;
  /// The process that holds the lock create takes on the named file: its
  /// pid; 0 when none does or it cannot be told.
  std::function<int(const std::string& name)> lock_holder;
  /// The file that a name leads to after every symbolic link, without
  /// opening it: device and inode tell two names of one file.
  std::function<int(const std::string& name, FileStatus& status)> identify;
  /// Reads at most `size` bytes; 0 at the end of the file.
  std::function<long(int fd, char* data, std::size_t size)> read;
  /// Writes all `size` bytes (returns `size`) or fails.
  std::function<long(int fd, const char* data, std::size_t size)> write;
  /// Moves the read position to `offset` bytes from the start.
  std::function<int(int fd, std::uint64_t offset)> seek;
  std::function<int(int fd, FileStatus& status)> status;
  std::function<int(int fd)> close;
  /// Hands what was written to the file to the disk (fsync).
  std::function<int(int fd)> sync;
  /// Gives the file `from` the name `to`, replacing a file of that name at once.
  std::function<int(const std::string& from, const std::string& to)> rename;
  /// Removes the file's name.
  std::function<int(const std::string& name)> remove;

  // The save file's lock.
  /// Opens for writing without emptying, making a missing file; refuses what
  /// open_for_reading refuses and, like it, allows a character device.
  std::function<int(const std::string& name)> open_to_write;
  /// A write lock over the whole file, held by this open file until it is
  /// closed, so that no other close drops it (an open-file-description lock
  /// where the system has one): 0; -EAGAIN when another holds a lock on the
  /// file; -ENOLCK when its file system takes no locks.
  std::function<int(int fd)> lock_open_file;
  /// Empties the open file.
  std::function<int(int fd)> empty;
  /// Makes a file for writing where no name is yet, following no link
  /// (O_EXCL): its descriptor; -EEXIST when the name is taken.
  std::function<int(const std::string& name)> create_new_file;
  /// The name that a create of `name` makes: every symbolic link followed in
  /// turn, up to a name that is none.
  std::function<std::string(const std::string& name)> followed_name;
  /// This machine's name; empty when it cannot be told.
  std::function<std::string()> host_name;
  /// Whether a process of that pid runs on this machine.
  std::function<bool(int pid)> process_runs;

  // Replacing a file by another of the same mode, by names only.
  /// Gives the open file these permission bits, whatever the umask.
  std::function<int(int fd, unsigned permissions)> set_permissions;
  /// Gives the file `from` the second name `to`, which must not exist yet
  /// (-EEXIST); a symbolic link `from` is linked itself, not followed.
  std::function<int(const std::string& from, const std::string& to)> link;
  /// Takes the writers' lock of a folder without waiting: a descriptor that
  /// holds it until closed; -EAGAIN when another holds it.
  std::function<int(const std::string& folder)> lock_folder;
  /// Hands the folder's names (after a rename or a link) to the disk.
  std::function<int(const std::string& folder)> sync_folder;
};

/// The system's write of all `size` bytes to `fd`, resumed after a signal:
/// returns `size`, or -errno when the write fails.
long write_to_descriptor(int fd, const char* data, std::size_t size);

/// The operating system's files.
FileSystem real_file_system();

/// The file system in use, program-wide: the real one unless swapped.
FileSystem& file_system();

/// Puts another file system in use while it lives, then restores the one
/// before. For tests and fuzzing.
class FileSystemSwap {
 public:
  explicit FileSystemSwap(FileSystem replacement);
  ~FileSystemSwap();
  FileSystemSwap(const FileSystemSwap&) = delete;
  FileSystemSwap& operator=(const FileSystemSwap&) = delete;

 private:
  FileSystem previous_;
};

}  // namespace pendrel
