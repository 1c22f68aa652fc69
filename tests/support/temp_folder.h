// Scoped places on disk for tests: a temporary folder that is removed with
// everything in it when it goes out of scope, and a working directory that is
// put back. Both clean up when a test fails an ASSERT or throws, since their
// destructors run whichever way the test leaves.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace pendrel::test {

/// A new empty folder under the system's temporary folder; owns it and removes
/// it, write permissions restored first, when destroyed. Movable, not copyable.
struct TempFolder {
  TempFolder();
  ~TempFolder();
  TempFolder(TempFolder&& other) noexcept;
  TempFolder& operator=(TempFolder&& other) noexcept;
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  /// Stands for its path wherever a path is taken; not from a temporary,
  /// which would remove the folder at once.
  operator const std::filesystem::path&() const& { return path_; }
  operator const std::filesystem::path&() const&& = delete;
  std::filesystem::path operator/(const std::filesystem::path& inside) const { return path_ / inside; }
  /// The path of a file inside the folder, as a text a reader's name can hold.
  std::string name(std::string_view inside) const { return (path_ / inside).string(); }

 private:
  std::filesystem::path path_;
};

/// Makes `dir` the working directory while it lives; the one before comes back when it goes.
struct WorkingDirectory {
  explicit WorkingDirectory(const std::filesystem::path& dir);
  ~WorkingDirectory();
  WorkingDirectory(const WorkingDirectory&) = delete;
  WorkingDirectory& operator=(const WorkingDirectory&) = delete;

 private:
  std::filesystem::path before_;
};

/// Writes a file byte for byte, making the folders on its path.
void write_file(const std::filesystem::path& path, std::string_view content);
/// A file's bytes; empty when it cannot be read.
std::string read_file(const std::filesystem::path& path);

}  // namespace pendrel::test
