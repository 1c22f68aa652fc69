// The save file's lock: held by the open file, so that no other close drops
// it; and, on a file system that takes no locks, the lock file beside the
// save file: made where none is, refusing while its holder runs, taken over
// from a process of this machine that is gone, removed when the file is let
// go, and a warning when not even it can be had.
#include "console/save_lock.h"

#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "console/file_system.h"
#include "console/output_file.h"
#include "support/failures.h"
#include "support/session.h"
#include "support/temp_folder.h"

namespace pendrel::test {
namespace {
namespace fs = std::filesystem;

constexpr int running_pid = 4242;  // another process of this machine, that runs
constexpr int gone_pid = 4343;     // one that has ended
const std::string own_pid = std::to_string(::getpid());

// The system's files on a file system that takes no locks (ENOLCK, as some
// network file systems give), on the machine "here", where beside this
// process only running_pid runs. `before_rename` runs once, before the next
// rename, when set.
struct NoLocks {
  std::function<void()> before_rename;
  FileSystem files = real_file_system();

  NoLocks() {
    files.lock_open_file = [](int) { return -ENOLCK; };
    files.host_name = [] { return std::string("here"); };
    files.process_runs = [](int pid) { return pid == ::getpid() || pid == running_pid; };
    files.rename = [this, rename = files.rename](const std::string& from, const std::string& to) {
      if (auto run = std::exchange(before_rename, nullptr)) run();
      return rename(from, to);
    };
  }
};

std::string refusal_hint(const std::string& save, const std::string& holder) {
  return save + " is being written by another reader (" + holder + ", says its lock file " + save +
         ".lock); nothing was written";
}

// The names in `dir`, sorted, each followed by a blank.
std::string entries_of(const fs::path& dir) {
  std::set<std::string> sorted;
  for (const auto& entry : fs::directory_iterator(dir)) sorted.insert(entry.path().filename().string());
  std::string names;
  for (const std::string& name : sorted) names += name + " ";
  return names;
}

TEST(SaveLock, AnotherOpenFileOfTheSameFileNeverDropsTheLock) {
  TempFolder dir;
  const std::string save = dir.name("saved.txt");
  OutputFile a;
  EXPECT_EQ(create_for_writing(a, save), "");
  write_line(a, "A's line");
  flush_file(a);
  // A close of any other descriptor of the file drops a lock of the process.
  int other = file_system().open_for_reading(save);
  ASSERT_GE(other, 0);
  file_system().close(other);

  OutputFile b;
  Failure refused = caught([&] { create_for_writing(b, save); });
  EXPECT_EQ(refused.kind, FailureKind::file_refused);
  EXPECT_EQ(refused.error_number, EAGAIN);
  EXPECT_FALSE(file_is_open(b));
  EXPECT_TRUE(same_bytes("A's line\r\n", read_file(dir / "saved.txt")));
  close_file(a);
  EXPECT_EQ(create_for_writing(b, save), "");
}

// Readers A and B of one save file, one after the other C: B is refused
// while A writes, A's file stays whole, and once A has let it go C saves.
TEST(SaveLock, WithoutLocksALockFileKeepsASecondReaderOut) {
  NoLocks no_locks;
  FileSystemSwap swap(no_locks.files);
  TempFolder dir;
  const std::string save = dir.name("saved.txt");
  OutputFile a;
  EXPECT_EQ(create_for_writing(a, save), "");
  EXPECT_EQ(read_file(dir / "saved.txt.lock"), "here " + own_pid + "\n");
  write_line(a, "A's first line");
  flush_file(a);

  OutputFile b;
  Failure refused = caught([&] { create_for_writing(b, save); });
  EXPECT_EQ(refused.kind, FailureKind::file_refused);
  EXPECT_EQ(refused.error_number, EAGAIN);
  EXPECT_EQ(refused.hint, refusal_hint(save, "pid " + own_pid + " on here"));
  EXPECT_FALSE(file_is_open(b));

  write_line(a, "A's second line");
  close_file(a);
  EXPECT_TRUE(same_bytes("A's first line\r\nA's second line\r\n", read_file(dir / "saved.txt")));
  EXPECT_EQ(entries_of(dir), "saved.txt ");

  OutputFile c;
  EXPECT_EQ(create_for_writing(c, save), "");
  write_line(c, "C");
  close_file(c);
  EXPECT_TRUE(same_bytes("C\r\n", read_file(dir / "saved.txt")));
  EXPECT_EQ(entries_of(dir), "saved.txt ");
}

// A lock file found at the first save: taken over only when it names a
// process of this machine that is gone; else the save is refused, naming
// the holder, and neither file is touched.
TEST(SaveLock, ALockFileFoundIsTakenOverOnlyFromAProcessThatIsGone) {
  struct Case {
    std::string text;    // the lock file found
    std::string holder;  // the refusal's holder ("" : taken over; none: a lock file that names none)
  };
  const std::string none = "none";
  const Case cases[] = {
      {"here " + std::to_string(gone_pid) + "\n", ""},
      {"here " + own_pid + "\n", ""},  // an earlier process that had this pid
      {"here " + std::to_string(running_pid) + "\n", "pid 4242 on here"},
      {"there " + std::to_string(gone_pid) + "\n", "pid 4343 on there"},
      {"", none},
      {"here 4343", none},
      {"here 4343 and more\n", none},
      {"here 04343\n", none},
      {"here 99999999999\n", none},
      {" 4343\n", none},
      {std::string(100000, 'x') + " 4343\n", none},
  };
  NoLocks no_locks;
  FileSystemSwap swap(no_locks.files);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 40));
    TempFolder dir;
    const std::string save = dir.name("saved.txt");
    write_file(dir / "saved.txt", "older\r\n");
    write_file(dir / "saved.txt.lock", c.text);
    OutputFile file;
    if (c.holder.empty()) {
      EXPECT_EQ(create_for_writing(file, save), "");
      EXPECT_EQ(read_file(dir / "saved.txt"), "");
      EXPECT_EQ(read_file(dir / "saved.txt.lock"), "here " + own_pid + "\n");
      close_file(file);
      EXPECT_EQ(entries_of(dir), "saved.txt ");
    } else {
      Failure refused = caught([&] { create_for_writing(file, save); });
      EXPECT_EQ(refused.kind, FailureKind::file_refused);
      EXPECT_EQ(refused.hint, c.holder == none ? save + " is being written by another reader (its lock file " + save +
                                                     ".lock names none: remove it when no reader runs); nothing was "
                                                     "written"
                                               : refusal_hint(save, c.holder));
      EXPECT_EQ(read_file(dir / "saved.txt"), "older\r\n");
      EXPECT_EQ(read_file(dir / "saved.txt.lock"), c.text);
    }
  }
}

// Reader B finds a stale lock file and is held before it moves it, while
// reader A takes it over: B moves A's fresh lock file, puts it back and is
// refused; A alone holds the lock.
TEST(SaveLock, TwoReadersTakingOverOneStaleLockFileLeaveOneHolder) {
  NoLocks no_locks;
  FileSystemSwap swap(no_locks.files);
  TempFolder dir;
  const std::string save = dir.name("saved.txt");
  write_file(dir / "saved.txt.lock", "here " + std::to_string(gone_pid) + "\n");
  OutputFile a, b;
  no_locks.before_rename = [&] { EXPECT_EQ(create_for_writing(a, save), ""); };
  Failure refused = caught([&] { create_for_writing(b, save); });
  EXPECT_EQ(refused.hint, refusal_hint(save, "pid " + own_pid + " on here"));
  EXPECT_TRUE(file_is_open(a));
  EXPECT_EQ(read_file(dir / "saved.txt.lock"), "here " + own_pid + "\n");
  EXPECT_EQ(entries_of(dir), "saved.txt saved.txt.lock ");
  close_file(a);
  EXPECT_EQ(entries_of(dir), "saved.txt ");
}

// The lock file is made beside the file that the name leads to, so that two
// names of one save file meet the same lock file.
TEST(SaveLock, TheLockFileIsBesideTheFileALinkLeadsTo) {
  NoLocks no_locks;
  FileSystemSwap swap(no_locks.files);
  TempFolder dir;
  fs::create_directory(dir / "real");
  fs::create_symlink("real/saved.txt", dir / "link.txt");
  OutputFile a, b;
  EXPECT_EQ(create_for_writing(a, dir.name("link.txt")), "");
  EXPECT_TRUE(fs::exists(dir / "real/saved.txt.lock"));
  EXPECT_EQ(caught([&] { create_for_writing(b, dir.name("real/saved.txt")); }).error_number, EAGAIN);
  close_file(a);
  EXPECT_FALSE(fs::exists(dir / "real/saved.txt.lock"));
}

// When not even a lock file can be had, the file is written all the same,
// with the warning that says so; nothing of the lock file is left.
TEST(SaveLock, WithoutALockFileTheFileIsWrittenWithAWarning) {
  struct Case {
    std::string name;
    int create_error;  // of the lock file's create; 0: the create works
    int write_error;   // of its write; 0: the write works
    std::string why;
  };
  const Case cases[] = {
      {"a read-only folder", EROFS, 0, "Read-only file system"},
      {"a full disk", 0, ENOSPC, "No space left on device"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder dir;
    const std::string save = dir.name("saved.txt");
    NoLocks no_locks;
    no_locks.files.create_new_file = [c, create = no_locks.files.create_new_file](const std::string& name) {
      return c.create_error ? -c.create_error : create(name);
    };
    int lock_fd = -1;
    no_locks.files.create_new_file = [&lock_fd, create = no_locks.files.create_new_file](const std::string& name) {
      return lock_fd = create(name);
    };
    no_locks.files.write = [&lock_fd, c, write = no_locks.files.write](int fd, const char* data, std::size_t size) {
      return fd == lock_fd && c.write_error ? -c.write_error : write(fd, data, size);
    };
    FileSystemSwap swap(no_locks.files);
    OutputFile file;
    EXPECT_EQ(create_for_writing(file, save), "saving into " + save +
                                                  " is not protected against another reader: its file system takes "
                                                  "no locks, and the lock file " +
                                                  save + ".lock cannot be made: " + c.why);
    EXPECT_EQ(entries_of(dir), "saved.txt ");
    write_line(file, "saved");
    close_file(file);
    EXPECT_TRUE(same_bytes("saved\r\n", read_file(dir / "saved.txt")));
  }
}

// A device is neither locked nor emptied: no lock file is made beside it.
TEST(SaveLock, ADeviceTakesNoLockFile) {
  NoLocks no_locks;
  bool made = false;
  no_locks.files.create_new_file = [&made](const std::string&) {
    made = true;
    return -EACCES;
  };
  FileSystemSwap swap(no_locks.files);
  OutputFile file;
  EXPECT_EQ(create_for_writing(file, "/dev/null"), "");
  close_file(file);
  EXPECT_FALSE(made);
}

}  // namespace
}  // namespace pendrel::test
