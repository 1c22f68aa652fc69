// Fuzzer for the start-up readers: arbitrary contents of a configuration file
// (read_configuration) or an index file (load_reference_index), one index
// line (parse_index_line), an edition file (load_edition), or an index file
// of a later edition's catalogue, read by its expected keys and by every
// check, which must agree. A Failure of a kind that the file can cause is a
// fine outcome; any other failure, any other exception and any sanitizer
// report is a finding, and so is a result out of its range.
//
// The file is held by the fake file system.
//
// Input: byte 0 chooses the reader (0: configuration, 1: index file,
// 2: one index line, 3: edition file, 4: a later edition's index file), the
// rest is the file's content or the line.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "catalogue/catalogue_builder.h"
#include "catalogue/configuration.h"
#include "catalogue/edition.h"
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

void read_edition_file() {
  pendrel::Edition edition = pendrel::load_edition(file_name);
  const pendrel::Catalogue& catalogue = edition.built.catalogue;
  require(catalogue.later_edition, "an edition's catalogue not marked as one");
  require(catalogue.marks.size() == static_cast<std::size_t>(catalogue.size), "a mark missing or to spare");
  for (int p = 0; p < catalogue.size; ++p) {
    require(&catalogue.node_at(p) - catalogue.nodes.data() >= 0, "a position outside its nodes");
    require(!catalogue.manual_reference(p).empty(), "a reference without its text");
  }
}

// A later edition's catalogue: clauses at three levels, inserted paragraphs,
// an annex of its own paragraphs.
const pendrel::BuiltCatalogue& later_catalogue() {
  static const pendrel::BuiltCatalogue built = [] {
    pendrel::CatalogueBuilder b;
    b.chapter(1);
    b.paragraphs(2);
    b.clause({1});
    for (pendrel::ParagraphNumber p : {pendrel::ParagraphNumber{1, 0}, {1, 1}, {2, 0}}) b.paragraph(p);
    b.clause({1, 1, 2});
    for (pendrel::ParagraphNumber p : {pendrel::ParagraphNumber{0, 1}, {1, 0}, {12, 0}}) b.paragraph(p);
    b.chapter(13);
    b.clause({11});
    b.paragraphs(3);
    b.annex('A');
    b.clause({18, 2});
    b.paragraphs(12);
    b.annex('L');
    b.paragraphs(2);
    pendrel::BuiltCatalogue made = b.build();
    made.catalogue.later_edition = true;
    return made;
  }();
  return built;
}

// Read by the expected keys and by every check: the same index or the same report.
void read_edition_index_file() {
  pendrel::Settings settings;
  settings.index_file = file_name;
  const pendrel::Catalogue& catalogue = later_catalogue().catalogue;
  auto read = [&](pendrel::IndexReading reading) -> std::string {
    try {
      std::string lines;
      for (int start : pendrel::load_reference_index(settings, catalogue, reading).start_line)
        lines += std::to_string(start) + " ";
      return lines;
    } catch (const pendrel::Failure& failure) {
      return std::string(pendrel::failure_name(failure.kind)) + " " + failure.detail + " " +
             std::to_string(failure.file_line);
    }
  };
  require(read(pendrel::IndexReading::fast) == read(pendrel::IndexReading::fully_checked),
          "the index read by its expected keys is not the one every check reads");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  int reader = data[0] % 5;
  std::string_view content(reinterpret_cast<const char*>(data + 1), size - 1);
  pendrel::test::FakeFileSystem fake;
  fake.files[std::string(file_name)] = content;
  pendrel::FileSystemSwap swap(fake.interface());
  try {
    switch (reader) {
      case 0: read_configuration_file(); break;
      case 1: read_index_file(); break;
      case 2: read_index_line(content); break;
      case 3: read_edition_file(); break;
      default: read_edition_index_file(); break;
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
