/*
 * Gives a test a folder that is removed with its owner, a change of current directory that is
 * undone at the end of a scope, and whole-file reads and writes. Ownership of a folder passes by
 * move, and an empty path marks an object that has nothing to remove.
 */
#include "support/temp_folder.h"

#include <stdlib.h>

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>
#include <utility>

namespace pendrel::test {
namespace fs = std::filesystem;

namespace {

/// Removes a folder a test may have left read-only; never throws.
void remove_folder(const fs::path& dir) {
  std::error_code ignored;
  // Rights are added from the top down: a folder must be readable before the walk can enter it,
  // and writable before remove_all can delete what it holds.
  fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add, ignored);
  for (auto it = fs::recursive_directory_iterator(dir, ignored); !ignored && it != fs::recursive_directory_iterator();
       it.increment(ignored)) {
    fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
  }
  fs::remove_all(dir, ignored);
}

}  // namespace

TempFolder::TempFolder() {
  std::string pattern = (fs::temp_directory_path() / "pendrel-test-XXXXXX").string();
  // mkdtemp writes the chosen name over the X characters in place, so it needs a writable string.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

TempFolder::~TempFolder() {
  if (!path_.empty()) remove_folder(path_);
}

// exchange leaves a path known to be empty; a plain move promises no particular value, and the old
// owner could then remove the folder.
TempFolder::TempFolder(TempFolder&& other) noexcept : path_(std::exchange(other.path_, {})) {}

TempFolder& TempFolder::operator=(TempFolder&& other) noexcept {
  // Without this check a self-assignment would delete the folder it is meant to keep.
  if (this != &other) {
    if (!path_.empty()) remove_folder(path_);
    path_ = std::exchange(other.path_, {});
  }
  return *this;
}

// The old directory is stored before the change; if the change throws, the destructor does not run
// and nothing needs undoing.
WorkingDirectory::WorkingDirectory(const fs::path& dir) : before_(fs::current_path()) { fs::current_path(dir); }

WorkingDirectory::~WorkingDirectory() {
  std::error_code ignored;
  fs::current_path(before_, ignored);
}

void write_file(const fs::path& path, std::string_view content) {
  if (path.has_parent_path()) fs::create_directories(path.parent_path());
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(content.data(), static_cast<std::streamsize>(content.size()));
}

std::string read_file(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream content;
  content << file.rdbuf();
  return content.str();
}

}  // namespace pendrel::test
