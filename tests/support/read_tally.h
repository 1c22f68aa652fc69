// Test support: the real file system with every byte read tallied by the
// name the file was opened by, swapped in while a tally lives, so that a test
// can tell how often a command read each file.
#pragma once

#include <map>
#include <string>

#include "console/file_system.h"

namespace pendrel::test {

class ReadTally {
 public:
  ReadTally();
  ReadTally(const ReadTally&) = delete;
  ReadTally& operator=(const ReadTally&) = delete;

  /// Bytes read from the file opened by `name`, over all its opens.
  long long bytes_read(const std::string& name) const;
  /// How many times the file was opened.
  int opens(const std::string& name) const;

 private:
  std::map<int, std::string> open_;  // descriptor: name
  std::map<std::string, long long> bytes_;
  std::map<std::string, int> opens_;
  FileSystemSwap swap_;
  FileSystem make();
};

}  // namespace pendrel::test
