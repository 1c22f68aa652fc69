/*
 * Counts by wrapping the real open, read and close, each wrapper calling the one it replaces:
 * opening ties a descriptor to a name, and reads add to that name's bytes.
 */
#include "support/read_tally.h"

namespace pendrel::test {

// swap_ is declared last, so the maps the wrappers reach through `this` exist before make() runs
// and outlive swap_.
ReadTally::ReadTally() : swap_(make()) {}

FileSystem ReadTally::make() {
  FileSystem tallied = real_file_system();
  tallied.open_for_reading = [this, open = tallied.open_for_reading](const std::string& name) {
    int fd = open(name);
    if (fd >= 0) {
      open_[fd] = name;
      ++opens_[name];
    }
    return fd;
  };
  tallied.read = [this, read = tallied.read](int fd, char* data, std::size_t size) {
    long got = read(fd, data, size);
    if (got > 0 && open_.count(fd)) bytes_[open_[fd]] += got;
    return got;
  };
  tallied.close = [this, close = tallied.close](int fd) {
    // Forgotten first: once closed, the number may be given to another file.
    open_.erase(fd);
    return close(fd);
  };
  return tallied;
}

long long ReadTally::bytes_read(const std::string& name) const {
  auto found = bytes_.find(name);
  return found == bytes_.end() ? 0 : found->second;
}

int ReadTally::opens(const std::string& name) const {
  auto found = opens_.find(name);
  return found == opens_.end() ? 0 : found->second;
}

}  // namespace pendrel::test
