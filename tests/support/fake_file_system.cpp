/*
 * Answers file system calls from maps in memory. interface() fills a FileSystem with lambdas that
 * share one FakeFileSystem through `this`: a file's bytes live in `files` under a normalized name,
 * and a descriptor is an entry in `open` that holds a name and a position, not the bytes. The file
 * and folder operations first pass through fails_now, which logs and counts them, and only then
 * look at refusals, locks and content. Failures come back as negated errno values, with
 * lock_holder the exception. files_under is separate and reads a real folder from the disk.
 */
#include "support/fake_file_system.h"

#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <sstream>

namespace pendrel::test {
namespace {

// Counts an operation; true when this is the one that fails.
bool fails_now(FakeFileSystem& fake, const std::string& what) {
  // The hook runs before the count, so it can still set fail_at for this very operation. The test
  // is for equality: with fail_at 3 the third operation fails and the fourth goes through again.
  if (fake.before_each) fake.before_each();
  fake.log.push_back(what);
  return ++fake.operations == fake.fail_at;
}

// A name ends at its first zero character; "./x" and "x" are one file.
std::string plain_name(const std::string& given) {
  std::string name(given.c_str());
  // Normalizing works on the text alone: "a/../b" becomes "b" whether or not "a" is known.
  return name.empty() ? name : std::filesystem::path(name).lexically_normal().generic_string();
}

// The pointer leads into the map and holds until that descriptor is erased; null means the
// descriptor is not open.
FakeFileSystem::Open* find(FakeFileSystem& fake, int fd) {
  auto at = fake.open.find(fd);
  return at == fake.open.end() ? nullptr : &at->second;
}

unsigned mode_of(const FakeFileSystem& fake, const std::string& name) {
  auto at = fake.modes.find(name);
  return at == fake.modes.end() ? 0644 : at->second;
}

FileStatus status_of(const FakeFileSystem& fake, const std::string& name) {
  // The second value is a hash of the name, so it stays the same when the content changes.
  // files.at throws for a name that is not held, which is why identify checks first.
  FileStatus status{1, std::hash<std::string>{}(name), fake.files.at(name).size(), 0};
  status.permissions = mode_of(fake, name);
  return status;
}

// A folder counts as locked either by another process, listed in locked_by, or by a descriptor
// that lock_folder gave out and close has not yet released.
bool folder_locked(const FakeFileSystem& fake, const std::string& folder) {
  if (fake.locked_by.count(folder)) return true;
  return std::any_of(fake.open.begin(), fake.open.end(),
                     [&](const auto& entry) { return entry.second.folder_lock && entry.second.name == folder; });
}

}  // namespace

FileSystem FakeFileSystem::interface() {
  FileSystem fs;
  fs.open_for_reading = [this](const std::string& given) {
    std::string name = plain_name(given);
    if (fails_now(*this, "open " + name)) return -fail_errno;
    if (auto r = refused.find(name); r != refused.end()) return -r->second;
    if (!files.count(name)) return -ENOENT;
    open[next_descriptor] = Open{name, 0, false};
    // Numbers only go up and are not used again, so a closed descriptor finds no entry and gets
    // EBADF instead of reaching a newer file.
    return next_descriptor++;
  };
  fs.create = [this](const std::string& given) {
    std::string name = plain_name(given);
    if (fails_now(*this, "create " + name)) return -fail_errno;
    if (auto r = refused.find(name); r != refused.end()) return -r->second;
    // Checked before the clear below, so a file locked elsewhere keeps its content.
    if (locked_by.count(name)) return -EAGAIN;
    files[name].clear();
    open[next_descriptor] = Open{name, 0, true};
    return next_descriptor++;
  };
  fs.probe_create = [this](const std::string& given) {
    std::string name = plain_name(given);
    if (fails_now(*this, "probe " + name)) return -fail_errno;
    if (auto r = refused.find(name); r != refused.end()) return -r->second;
    // Gives the answer create would give, but makes no file and uses no descriptor.
    return locked_by.count(name) ? -EAGAIN : 0;
  };
  fs.lock_holder = [this](const std::string& given) {
    std::string name = plain_name(given);
    // The result is a pid, not an errno, so a failure looks the same as no known holder: 0.
    if (fails_now(*this, "lock holder " + name)) return 0;
    auto holder = locked_by.find(name);
    return holder == locked_by.end() ? 0 : holder->second;
  };
  fs.identify = [this](const std::string& given, FileStatus& status) {
    std::string name = plain_name(given);
    if (fails_now(*this, "identify " + name)) return -fail_errno;
    if (!files.count(name)) return -ENOENT;
    status = status_of(*this, name);
    return 0;
  };
  fs.read = [this](int fd, char* data, std::size_t size) -> long {
    Open* file = find(*this, fd);
    if (fails_now(*this, "read " + (file ? file->name : "?"))) return -fail_errno;
    if (!file || file->writing || file->folder_lock) return -EBADF;
    const std::string& content = files[file->name];
    // A seek may leave the position past the end; without this limit the subtraction below would
    // wrap around. With 12 bytes held, position 10 and size 8 give 2 bytes, and position 20 gives
    // 0, the end of the file.
    std::size_t from = std::min<std::uint64_t>(file->position, content.size());
    std::size_t n = std::min(size, content.size() - from);
    if (n) std::memcpy(data, content.data() + from, n);
    file->position = from + n;
    return static_cast<long>(n);
  };
  fs.write = [this](int fd, const char* data, std::size_t size) -> long {
    Open* file = find(*this, fd);
    if (fails_now(*this, "write " + (file ? file->name : "?"))) return -fail_errno;
    if (!file || !file->writing) return -EBADF;
    // Bytes go to the end whatever the position is, and the full size is always reported, so a
    // partial write does not occur here.
    files[file->name].append(data, size);
    return static_cast<long>(size);
  };
  fs.seek = [this](int fd, std::uint64_t offset) {
    Open* file = find(*this, fd);
    if (fails_now(*this, "seek " + (file ? file->name : "?"))) return -fail_errno;
    if (!file) return -EBADF;
    file->position = offset;
    return 0;
  };
  fs.status = [this](int fd, FileStatus& status) {
    Open* file = find(*this, fd);
    if (fails_now(*this, "status " + (file ? file->name : "?"))) return -fail_errno;
    if (!file) return -EBADF;
    // A folder lock's name need not be in `files`, where status_of would throw.
    if (file->folder_lock) return -EISDIR;
    status = status_of(*this, file->name);
    return 0;
  };
  fs.close = [this](int fd) {
    Open* file = find(*this, fd);
    // The log entry needs file->name, so it is made before the erase ends the pointer's life. The
    // failure is kept for later, and an unknown descriptor gives EBADF even when this operation
    // was to fail.
    bool fail = fails_now(*this, "close " + (file ? file->name : "?"));
    // Like the system's close: the descriptor is released even when it reports a failure.
    if (!open.erase(fd)) return -EBADF;
    return fail ? -fail_errno : 0;
  };
  fs.sync = [this](int fd) {
    Open* file = find(*this, fd);
    if (fails_now(*this, "sync " + (file ? file->name : "?"))) return -fail_errno;
    return file ? 0 : -EBADF;
  };
  fs.rename = [this](const std::string& given_from, const std::string& given_to) {
    std::string from = plain_name(given_from), to = plain_name(given_to);
    if (fails_now(*this, "rename " + from + " " + to)) return -fail_errno;
    auto at = files.find(from);
    if (at == files.end()) return -ENOENT;
    // Content and mode are taken out before the erase and put back under the new name, so an
    // existing target is replaced and renaming a file to itself loses nothing.
    std::string content = std::move(at->second);
    unsigned mode = mode_of(*this, from);
    files.erase(at);
    modes.erase(from);
    files[to] = std::move(content);
    modes[to] = mode;
    return 0;
  };
  fs.remove = [this](const std::string& given) {
    std::string name = plain_name(given);
    if (fails_now(*this, "remove " + name)) return -fail_errno;
    // Dropping the mode too lets a later file of this name start again at 0644.
    modes.erase(name);
    return files.erase(name) ? 0 : -ENOENT;
  };
  fs.open_to_write = [this](const std::string& given) {
    std::string name = plain_name(given);
    if (fails_now(*this, "create " + name)) return -fail_errno;
    if (auto r = refused.find(name); r != refused.end()) return -r->second;
    // Makes an empty file when there is none but keeps existing content, and no lock is checked. A
    // caller can thus lock the descriptor first and call empty only once the lock is granted.
    files[name];
    open[next_descriptor] = Open{name, 0, true};
    return next_descriptor++;
  };
  fs.lock_open_file = [this](int fd) {
    Open* file = find(*this, fd);
    if (fails_now(*this, "lock " + (file ? file->name : "?"))) return -fail_errno;
    if (!file) return -EBADF;
    // Another holder takes precedence over no_locks. A granted lock is not recorded, so a second
    // request succeeds as well.
    if (locked_by.count(file->name)) return -EAGAIN;
    return no_locks ? -ENOLCK : 0;
  };
  fs.empty = [this](int fd) {
    Open* file = find(*this, fd);
    if (fails_now(*this, "empty " + (file ? file->name : "?"))) return -fail_errno;
    if (!file || !file->writing) return -EBADF;
    files[file->name].clear();
    return 0;
  };
  fs.create_new_file = [this](const std::string& given) {
    std::string name = plain_name(given);
    if (fails_now(*this, "create " + name)) return -fail_errno;
    if (auto r = refused.find(name); r != refused.end()) return -r->second;
    // Unlike create, an existing file is refused and left untouched.
    if (files.count(name)) return -EEXIST;
    files[name];
    open[next_descriptor] = Open{name, 0, true};
    return next_descriptor++;
  };
  // This and the next two are neither logged nor counted, so calling them does not shift which
  // operation fail_at hits.
  fs.followed_name = [](const std::string& given) { return plain_name(given); };
  fs.host_name = [this] { return host; };
  fs.process_runs = [this](int pid) { return pid == ::getpid() || running.count(pid) > 0; };
  fs.set_permissions = [this](int fd, unsigned permissions) {
    Open* file = find(*this, fd);
    if (fails_now(*this, "chmod " + (file ? file->name : "?"))) return -fail_errno;
    if (!file) return -EBADF;
    modes[file->name] = permissions;
    return 0;
  };
  fs.link = [this](const std::string& given_from, const std::string& given_to) {
    std::string from = plain_name(given_from), to = plain_name(given_to);
    if (fails_now(*this, "link " + from + " " + to)) return -fail_errno;
    if (link_errno) return -link_errno;
    if (!files.count(from)) return -ENOENT;
    // Unlike rename, a link does not replace its target.
    if (files.count(to)) return -EEXIST;
    files[to] = files[from];
    modes[to] = mode_of(*this, from);
    return 0;
  };
  fs.lock_folder = [this](const std::string& given) {
    std::string name = plain_name(given);
    if (fails_now(*this, "lock folder " + name)) return -fail_errno;
    if (auto r = refused.find(name); r != refused.end()) return -r->second;
    if (folder_locked(*this, name)) return -EAGAIN;
    Open lock{name, 0, false};
    lock.folder_lock = true;
    // The descriptor is the lock: closing it frees the folder.
    open[next_descriptor] = lock;
    return next_descriptor++;
  };
  fs.sync_folder = [this](const std::string& given) {
    std::string name = plain_name(given);
    return fails_now(*this, "sync folder " + name) ? -fail_errno : 0;
  };
  return fs;
}

std::map<std::string, std::string> files_under(const std::filesystem::path& dir) {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::ostringstream content;
    // An empty file inserts nothing and sets the stream's fail bit, but str() still gives "", so
    // the file is listed; a fresh stream each time keeps that bit from the next file.
    content << in.rdbuf();
    files[entry.path().lexically_relative(dir).generic_string()] = content.str();
  }
  return files;
}

}  // namespace pendrel::test
