#include "catalogue/edition.h"

#include <algorithm>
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
  std::string text;
  // Held whole once: room for all of it at once, not a doubling that holds
  // it twice while it grows.
  std::error_code size_error;
  if (auto size = std::filesystem::file_size(std::filesystem::path(name), size_error); !size_error)
    text.reserve(static_cast<std::size_t>(size));
  std::vector<char> buffer(4096);
  while (!at_file_end(file)) {
    std::string_view piece = read_line_view(file, buffer);
    text += piece;
    if (last_read_ended_line(file)) text += '\n';
  }
  close_file(file);
  Edition edition;
  try {
    CatalogueBuilder builder;
    std::string division;
    EditionFile head = read_edition_file(text, [&](const EditionReference& reference) {
      add_edition_reference(builder, division, reference);
      edition.marks.push_back(static_cast<std::uint8_t>(std::min(reference.mark, 255)));
    });
    edition.built = builder.build();
    edition.built.catalogue.marks = edition.marks;
    edition.built.catalogue.later_edition = true;
    edition.divisions = std::move(head.divisions);
    edition.title = std::move(head.title);
    edition.release = std::move(head.release);
    edition.stamp = std::move(head.stamp);
  } catch (Failure& failure) {
    name_failure_file(failure, name);
    throw;
  }
  return edition;
}

}  // namespace pendrel
