// The lock that keeps two readers from writing one save file at once: the
// system's lock of the open file where its file system takes locks, else a
// lock file beside it (NAME.lock, made only where no file of that name is,
// holding this machine's name and the pid), which a later reader takes over
// only from a process of this machine that is gone. Owns the lock file while
// it is held, and its removal.
#pragma once

#include <string>

namespace pendrel {

/// The lock file a reader holds; empty while it holds none.
struct SaveLock {
  std::string file;  // the lock file's name
  std::string text;  // what it holds: "HOST PID\n"
};

/// The lock file of the file that `name` leads to: beside it, after every link.
std::string lock_file_name(const std::string& name);

/// Locks the open file `fd`, named `name`, against another reader's create:
/// file_refused (EAGAIN), with a hint that names the holder, when another
/// reader holds it. Returns empty, or the warning that saving goes on without
/// a lock when neither the system's lock nor a lock file can be had.
std::string lock_for_writing(SaveLock& lock, int fd, const std::string& name);

/// Lets the lock file go: removed when it still holds this reader's text.
void release_lock(SaveLock& lock);

}  // namespace pendrel
