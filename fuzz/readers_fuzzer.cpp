// Fuzzer for the start-up readers: arbitrary contents of a configuration file
// (read_configuration) or an index file (load_reference_index), or one index
// line (parse_index_line). A Failure of a kind that the file can cause is a
// fine outcome; any other failure, any other exception and any sanitizer
// report is a finding, and so is a result out of its range.
//
// The file is held by the fake file system.
//
// Input: byte 0 chooses the reader (0: configuration, 1: index file,
// 2: one index line), the rest is the file's content or the line.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "catalogue/configuration.h"
#include "catalogue/first_edition.h"
#include "catalogue/reference_index.h"
#include "console/failure.h"
#include "console/file_system.h"
#include "support/fake_file_system.h"

namespace {

[[noreturn]] void finding(const std::string& what) {
  std::fprintf(stderr, "readers: %s\n", what.c_str());
  std::abort();
}

void require(bool holds, const char* what) {
  if (!holds) finding(what);
}

void check_setting(const std::string& setting) {
  require(!setting.empty() && setting.size() <= pendrel::setting_size, "a setting outside 1..35 characters");
  for (char c : setting) {
    require(c != '\r' && c != '\x1a' && c != '\n' && c != '\f', "a setting holds a CR, Ctrl-Z or line end");
  }
}

// The file being read, held by the fake file system.
constexpr std::string_view file_name = "file";

void read_configuration_file() {
  pendrel::Settings settings = pendrel::read_configuration(file_name);
  for (int line = 1; line <= pendrel::setting_count; ++line) check_setting(pendrel::setting(settings, line));
}

void read_index_file() {
  pendrel::Settings settings;
  settings.index_file = file_name;
  pendrel::ReferenceIndex index = pendrel::load_reference_index(settings, pendrel::first_edition());
  for (int start : index.start_line)
    require(start >= 0 && start <= pendrel::max_start_line, "a start line out of range");
}

void read_index_line(std::string_view content) {
  std::array<char, pendrel::index_line_size> line;
  line.fill(' ');
  std::copy_n(content.begin(), std::min(content.size(), line.size()), line.begin());
  pendrel::IndexEntry entry = pendrel::parse_index_line(pendrel::first_edition(), line);
  require(entry.position >= 0 && entry.position < pendrel::first_edition().size, "a position outside the catalogue");
  require(entry.start_line >= 1 && entry.start_line <= pendrel::max_start_line, "a start line out of range");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  int reader = data[0] % 3;
  std::string_view content(reinterpret_cast<const char*>(data + 1), size - 1);
  pendrel::test::FakeFileSystem fake;
  fake.files[std::string(file_name)] = content;
  pendrel::FileSystemSwap swap(fake.interface());
  try {
    switch (reader) {
      case 0: read_configuration_file(); break;
      case 1: read_index_file(); break;
      default: read_index_line(content); break;
    }
  } catch (const pendrel::Failure& failure) {
    // A file can end too soon (the configuration only) or hold a bad value; nothing else.
    bool expected = failure.kind == pendrel::FailureKind::out_of_range ||
                    (reader == 0 && failure.kind == pendrel::FailureKind::input_ended);
    if (!expected) finding("unexpected failure " + std::string(pendrel::failure_name(failure.kind)));
    std::string second = pendrel::report_second_line(failure);
    if (failure.kind == pendrel::FailureKind::out_of_range) {
      require(second.ends_with("."), "a report line without its place");
      require(pendrel::module_name(failure.where).starts_with("catalogue/") ||
                  pendrel::module_name(failure.where).starts_with("console/"),
              "a failure placed outside the readers");
    }
  }
  require(fake.open.empty(), "a reader left its file open");
  return 0;
}
