#include "catalogue/edition.h"

#include <algorithm>
#include <array>
#include <system_error>

#include "console/concat.h"
#include "console/failure.h"
#include "console/input_file.h"

namespace pendrel {

bool holds_edition(const std::filesystem::path& dir) {
  std::error_code error;
  return std::filesystem::exists(std::filesystem::symlink_status(dir / edition_file_name, error));
}

Edition load_edition(std::string_view name) {
  InputFile file;
  open_for_reading(file, name);
  Edition edition;
  // Read as its lines come through the file's buffer, each reference added
  // where the line stands: nothing of the file is held but the line being
  // read (a line longer than the scratch buffer is joined in `long_line`).
  EditionLines lines;
  CatalogueBuilder builder;
  AddedDivision division;
  std::array<char, 4096> scratch;
  std::string long_line;
  try {
    // A reference line holds 12 bytes on the average: room for the marks and
    // the paragraphs' numbers of every reference at once, not a doubling that
    // holds them twice.
    std::error_code size_error;
    if (auto size = std::filesystem::file_size(std::filesystem::path(name), size_error); !size_error) {
      edition.marks.reserve(static_cast<std::size_t>(size / 10));
      builder.reserve(static_cast<std::size_t>(size / 10));
    }
    while (!at_file_end(file)) {
      std::string_view line = read_line_view(file, scratch);
      if (!last_read_ended_line(file)) {
        long_line.assign(line);
        while (!last_read_ended_line(file) && !at_file_end(file)) long_line += read_line_view(file, scratch);
        line = long_line;
      }
      if (!read_edition_line(lines, line)) continue;
      const EditionLines::Reference& reference = lines.reference;
      try {
        add_edition_parts(builder, division, reference.parts);
      } catch (Failure& failure) {
        failure.detail =
            concat(" line ", std::to_string(lines.line_number), ": ", reference.text(), ":", failure.detail);
        throw;
      }
      edition.marks.push_back(static_cast<std::uint8_t>(std::min(reference.mark, 255)));
    }
    end_edition_lines(lines);
    close_file(file);
    edition.built = builder.build();
    edition.built.catalogue.marks = edition.marks;
    edition.built.catalogue.later_edition = true;
    edition.divisions = std::move(lines.head.divisions);
    edition.title = std::move(lines.head.title);
    edition.release = std::move(lines.head.release);
    edition.stamp = std::move(lines.head.stamp);
  } catch (Failure& failure) {
    name_failure_file(failure, name);
    throw;
  }
  return edition;
}

}  // namespace pendrel
