#include "console/output_file.h"

#include "console/failure.h"
#include "console/file_system.h"

namespace pendrel {
namespace {

// Held text beyond this is written out at once.
constexpr std::size_t pending_limit = 1 << 16;

void require_open(const OutputFile& file) {
  if (file.descriptor < 0) fail(FailureKind::file_state);
}

// Hands the held text to the system; the errno when the write failed, else
// 0. The text is dropped either way: it cannot be written again in its place.
int write_out(OutputFile& file) {
  if (file.pending.empty()) return 0;
  long written = file_system().write(file.descriptor, file.pending.data(), file.pending.size());
  file.pending.clear();
  return written < 0 ? static_cast<int>(-written) : 0;
}

void write_out_when_large(OutputFile& file) {
  if (file.pending.size() < pending_limit) return;
  if (int error = write_out(file)) fail_on_file(FailureKind::file_refused, file.name, error);
}

}  // namespace

OutputFile::~OutputFile() { close_quietly(*this); }

void create_for_writing(OutputFile& file, std::string_view name) {
  close_quietly(file);
  std::string path(name);
  int fd = file_system().create(path);
  if (fd < 0) fail_open(path, -fd);
  file.name = std::move(path);
  file.descriptor = fd;
  file.pending.clear();
}

void write_text(OutputFile& file, std::string_view text) {
  require_open(file);
  file.pending += text;
  write_out_when_large(file);
}

void write_line(OutputFile& file, std::string_view text) {
  require_open(file);
  file.pending += text;
  file.pending += "\r\n";
  write_out_when_large(file);
}

void write_line_ends(OutputFile& file, int count) {
  require_open(file);
  for (int i = 0; i < count; ++i) file.pending += "\r\n";
  write_out_when_large(file);
}

void flush_file(OutputFile& file) {
  require_open(file);
  if (int error = write_out(file)) fail_on_file(FailureKind::file_refused, file.name, error);
}

void close_file(OutputFile& file) {
  if (file.descriptor < 0) return;
  int error = write_out(file);
  int closed = file_system().close(file.descriptor);
  file.descriptor = -1;
  if (!error && closed < 0) error = -closed;
  if (error) fail_on_file(FailureKind::file_refused, file.name, error);
}

void close_quietly(OutputFile& file) {
  try {
    close_file(file);
  } catch (const Failure&) {
    // Nothing more can be kept: the system refused the last write.
  }
}

bool file_is_open(const OutputFile& file) { return file.descriptor >= 0; }

}  // namespace pendrel
