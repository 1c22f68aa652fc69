#include "console/save_lock.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <set>
#include <string_view>

#include "console/failure.h"
#include "console/file_system.h"

namespace pendrel {
namespace {

// More than a lock file of this reader ever holds: a longer one is read this far.
constexpr std::size_t lock_text_limit = 300;
// Takeovers of a stale lock file in a row, before the reader gives up and
// names the last holder it read.
constexpr int takeover_rounds = 3;

// The lock files this process holds, so that a second save file of one
// process meets its own pid as a holder that runs.
std::set<std::string>& held_here() {
  static std::set<std::string> held;
  return held;
}

// The holder a lock file names.
struct Holder {
  std::string host;
  int pid = 0;  // 0: the file names no reader
};

Holder holder_in(std::string_view text) {
  Holder holder;
  if (!text.ends_with('\n')) return holder;
  text.remove_suffix(1);
  std::size_t blank = text.rfind(' ');
  if (blank == std::string_view::npos || blank == 0 || text.find('\n') != std::string_view::npos) return holder;
  std::string_view digits = text.substr(blank + 1);
  if (digits.empty() || digits.size() > 9 || digits.front() == '0') return holder;
  int pid = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return holder;
    pid = pid * 10 + (c - '0');
  }
  holder.host = std::string(text.substr(0, blank));
  holder.pid = pid;
  return holder;
}

// The text of a lock file, at most lock_text_limit bytes: nullopt when it
// is gone. One that cannot be opened or read gives what was read, with
// `unread` set.
std::optional<std::string> read_lock_file(const std::string& name, bool* unread = nullptr) {
  FileSystem& fs = file_system();
  int fd = fs.open_for_reading(name);
  if (fd == -ENOENT) return std::nullopt;
  std::string text;
  bool failed = fd < 0;
  char buffer[lock_text_limit];
  while (!failed && text.size() < lock_text_limit) {
    long n = fs.read(fd, buffer, lock_text_limit - text.size());
    if (n < 0) failed = true;
    if (n <= 0) break;
    text.append(buffer, static_cast<std::size_t>(n));
  }
  if (fd >= 0) fs.close(fd);
  if (unread) *unread = failed;
  return text;
}

// A holder that can no longer write: a process of this machine that is gone.
// This process's own pid names an earlier process that had it, unless one of
// its own save files holds the lock file.
bool is_gone(const Holder& holder, const std::string& lock_file, const std::string& host) {
  if (holder.pid == 0 || host.empty() || holder.host != host) return false;
  if (holder.pid == ::getpid()) return !held_here().count(lock_file);
  return !file_system().process_runs(holder.pid);
}

std::string named(const Holder& holder, const std::string& lock_file) {
  if (holder.pid == 0) return " (its lock file " + lock_file + " names none: remove it when no reader runs)";
  return " (pid " + std::to_string(holder.pid) + " on " + holder.host + ", says its lock file " + lock_file + ")";
}

[[noreturn]] void refuse(const std::string& name, const std::string& who) {
  Failure refusal{FailureKind::file_refused, {}, SourcePlace::current(), name, EAGAIN};
  refusal.hint = name + " is being written by another reader" + who + "; nothing was written";
  throw refusal;
}

// Makes the lock file with `text`: 0, or -errno (-EEXIST: one is there).
int make_lock_file(const std::string& lock_file, const std::string& text) {
  FileSystem& fs = file_system();
  int fd = fs.create_new_file(lock_file);
  if (fd < 0) return fd;
  long written = fs.write(fd, text.data(), text.size());
  int closed = fs.close(fd);
  int error = written < 0 ? static_cast<int>(written) : closed;
  if (error < 0) fs.remove(lock_file);
  return error < 0 ? error : 0;
}

// The lock file taken: empty; or why saving goes on without one. Refuses
// when another reader holds it.
std::string take_lock_file(SaveLock& lock, const std::string& name) {
  FileSystem& fs = file_system();
  const std::string lock_file = lock_file_name(name);
  const std::string host = fs.host_name();
  const std::string pid = std::to_string(::getpid());
  const std::string text = (host.empty() ? std::string("?") : host) + " " + pid + "\n";
  Holder last;
  for (int round = 0; round < takeover_rounds; ++round) {
    int made = make_lock_file(lock_file, text);
    if (made == 0) {
      lock = {lock_file, text};
      held_here().insert(lock_file);
      return {};
    }
    if (made != -EEXIST) return "the lock file " + lock_file + " cannot be made: " + std::strerror(-made);
    std::optional<std::string> found = read_lock_file(lock_file);
    if (!found) continue;  // gone since: make it again
    last = holder_in(*found);
    if (!is_gone(last, lock_file, host)) refuse(name, named(last, lock_file));
    // A stale lock file is moved aside first: only one reader can move it, and
    // a lock file that another reader has just made in its place goes back.
    const std::string aside = lock_file + "." + (host.empty() ? std::string("?") : host) + "." + pid + "~";
    int moved = fs.rename(lock_file, aside);
    if (moved == -ENOENT) continue;
    if (moved < 0) return "the stale lock file " + lock_file + " cannot be moved: " + std::strerror(-moved);
    std::optional<std::string> taken = read_lock_file(aside);
    if (taken && *taken != *found) {
      fs.rename(aside, lock_file);
      refuse(name, named(holder_in(*taken), lock_file));
    }
    fs.remove(aside);
  }
  refuse(name, named(last, lock_file));
}

}  // namespace

std::string lock_file_name(const std::string& name) {
  return file_system().followed_name(std::string(name.c_str())) + ".lock";
}

std::string lock_for_writing(SaveLock& lock, int fd, const std::string& given) {
  const std::string name(given.c_str());
  int locked = file_system().lock_open_file(fd);
  if (locked == 0) return {};
  if (locked == -EAGAIN) {
    int pid = file_system().lock_holder(name);
    refuse(name, pid > 0 ? " (pid " + std::to_string(pid) + ")" : std::string());
  }
  if (locked != -ENOLCK) fail_on_file(FailureKind::file_refused, name, -locked);
  std::string why = take_lock_file(lock, name);
  if (why.empty()) return {};
  return "saving into " + name + " is not protected against another reader: its file system takes no locks, and " + why;
}

void release_lock(SaveLock& lock) {
  if (lock.file.empty()) return;
  // Left only when it names another reader now: one that took it over.
  bool unread = false;
  std::optional<std::string> text = read_lock_file(lock.file, &unread);
  if (text && (unread || *text == lock.text)) file_system().remove(lock.file);
  held_here().erase(lock.file);
  lock = {};
}

}  // namespace pendrel
