#include "console/output_file.h"

#include <cerrno>

#include "console/failure.h"
#include "console/input_file.h"

namespace pendrel {
namespace {

void require_open(const OutputFile& file) {
  if (!file.handle) fail(FailureKind::file_state);
}

}  // namespace

OutputFile::~OutputFile() { close_quietly(*this); }

void create_for_writing(OutputFile& file, std::string_view name) {
  close_quietly(file);
  std::string path(name);
  errno = 0;
  std::FILE* handle = std::fopen(path.c_str(), "wb");
  if (!handle) fail_open(path, errno);
  file.name = std::move(path);
  file.handle = handle;
  file.pending.clear();
}

void write_text(OutputFile& file, std::string_view text) {
  require_open(file);
  file.pending += text;
}

void write_line(OutputFile& file, std::string_view text) {
  require_open(file);
  file.pending += text;
  file.pending += "\r\n";
}

void write_line_ends(OutputFile& file, int count) {
  require_open(file);
  for (int i = 0; i < count; ++i) file.pending += "\r\n";
}

void flush_file(OutputFile& file) {
  require_open(file);
  if (file.pending.empty()) return;
  std::size_t written = std::fwrite(file.pending.data(), 1, file.pending.size(), file.handle);
  bool ok = written == file.pending.size() && std::fflush(file.handle) == 0;
  int error_number = errno;
  file.pending.clear();
  if (!ok) fail_on_file(FailureKind::file_refused, file.name, error_number);
}

void close_file(OutputFile& file) {
  if (!file.handle) return;
  bool ok = true;
  if (!file.pending.empty()) {
    ok = std::fwrite(file.pending.data(), 1, file.pending.size(), file.handle) == file.pending.size();
    file.pending.clear();
  }
  ok = std::fclose(file.handle) == 0 && ok;
  int error_number = errno;
  file.handle = nullptr;
  if (!ok) fail_on_file(FailureKind::file_refused, file.name, error_number);
}

void close_quietly(OutputFile& file) {
  try {
    close_file(file);
  } catch (const Failure&) {
    // Nothing more can be kept: the system refused the last write.
  }
}

bool file_is_open(const OutputFile& file) { return file.handle != nullptr; }

}  // namespace pendrel
