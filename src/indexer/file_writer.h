// A file the import makes, written through one buffer of its own: the bytes
// put go out a buffer at a time, so memory stays bounded however large the
// file. The file is made where no name is yet, through file_system(); a
// failure of any step is raised as file_refused on its name.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace pendrel::indexer {

/// How much the writer holds before it writes.
inline constexpr std::size_t file_writer_buffer = 1 << 16;

struct FileWriter {
  std::string name;
  int fd = -1;
  std::unique_ptr<char[]> buffer;
  std::size_t held = 0;
  long long written = 0;  // bytes put so far, held ones too
  char last = 0;          // the last byte put

  FileWriter() = default;
  FileWriter(const FileWriter&) = delete;
  FileWriter& operator=(const FileWriter&) = delete;
  ~FileWriter();  // closes a file not finished; what it held is lost
};

/// Makes the file `name` (which must not exist) for writing.
void open_new_file(FileWriter& file, const std::string& name);

/// Puts bytes after those put so far.
void put(FileWriter& file, std::string_view bytes);

/// Room for `size` bytes (at most file_writer_buffer) at the end of what is
/// held, to be filled and then taken with `took`.
char* room_for(FileWriter& file, std::size_t size);
void took(FileWriter& file, std::size_t size);

/// Writes what is held and closes the file.
void finish_file(FileWriter& file);

/// Copies the whole of the open file `fd` (read through file_system()),
/// named `name` for a failure, after what is put so far, by the kernel
/// where it can (sendfile), else through the writer's buffer; gives the file
/// made the permissions of the one read.
void copy_whole_file(FileWriter& file, int fd, const std::string& name);

}  // namespace pendrel::indexer
