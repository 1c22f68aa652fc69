// Test support: a file system held in memory for the reader, swapped in with
// FileSystemSwap. It counts every operation and can fail the Nth one with a
// chosen errno, and it holds the files the reader creates, so a whole run
// (the save file too) never touches the disk. A link copies the file's bytes:
// nothing here writes a file in place once it has a second name.
#pragma once

#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "console/file_system.h"

namespace pendrel::test {

struct FakeFileSystem {
  std::map<std::string, std::string> files;  // content by name, exactly as the reader names it
  std::map<std::string, unsigned> modes;     // permission bits by name; 0644 when not given
  std::map<std::string, int> refused;        // names whose open, create or folder lock fails with this errno
  std::map<std::string, int> locked_by;      // names (files or folders) another process holds the lock of, with its pid
  bool no_locks = false;                     // the system's lock of an open file fails with ENOLCK
  std::string host = "here";                 // the machine's name
  std::set<int> running;                     // pids of this machine's processes, beside the test's own
  int link_errno = 0;                        // every link fails with this errno (no second names here); 0: none
  long operations = 0;                       // operations done so far
  long fail_at = 0;                          // the operation (counted from 1) that fails; 0 for none
  int fail_errno = EIO;
  std::vector<std::string> log;       // "open NAME", "read NAME", ... one per operation
  std::function<void()> before_each;  // when set, called before each operation is counted

  struct Open {
    std::string name;
    std::uint64_t position = 0;
    bool writing = false;
    bool folder_lock = false;  // holds the writers' lock of the folder `name`
  };
  std::map<int, Open> open;       // descriptors in use
  int next_descriptor = 1 << 20;  // far from the process's own descriptors

  /// Functions that act on this object; it must outlive their use.
  FileSystem interface();
};

/// Every regular file under `dir`, named by its path relative to `dir`.
std::map<std::string, std::string> files_under(const std::filesystem::path& dir);

}  // namespace pendrel::test
