#include "console/input_file.h"

#include <cerrno>
#include <cstdio>
#include <memory>

#include "console/failure.h"

namespace pendrel {
namespace {

void require_open(const InputFile& file) {
  if (!file.open) fail(FailureKind::file_state);
}

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};

}  // namespace

void open_for_reading(InputFile& file, std::string_view name) {
  close_file(file);
  std::string path(name);
  errno = 0;
  std::unique_ptr<std::FILE, FileCloser> handle(std::fopen(path.c_str(), "rb"));
  if (!handle) fail_open(path, errno);
  std::string text;
  char chunk[1 << 16];
  for (;;) {
    std::size_t got = std::fread(chunk, 1, sizeof chunk, handle.get());
    text.append(chunk, got);
    if (got < sizeof chunk) break;
  }
  if (std::ferror(handle.get())) fail_on_file(FailureKind::file_refused, path, errno);
  file.name = std::move(path);
  file.input = LineInput{};
  file.input.text = std::move(text);
  file.open = true;
}

void rewind_for_reading(InputFile& file) {
  require_open(file);
  rewind_input(file.input);
}

void close_file(InputFile& file) {
  file.open = false;
  file.input = LineInput{};
}

bool file_is_open(const InputFile& file) { return file.open; }

std::size_t read_line(InputFile& file, std::span<char> buffer) {
  require_open(file);
  auto count = take_line(file.input, buffer);
  if (!count) fail(FailureKind::input_ended);
  return *count;
}

bool at_file_end(InputFile& file) {
  require_open(file);
  return input_at_end(file.input);
}

bool last_read_ended_line(const InputFile& file) { return file.input.after_line_end; }

void skip_rest_of_line(InputFile& file) {
  require_open(file);
  skip_past_line_end(file.input);
}

}  // namespace pendrel
