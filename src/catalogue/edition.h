// An edition as the commands hold it: the catalogue that its folder's edition
// file gives, marked as a later edition's, each reference's revision mark, and
// its divisions' files and titles. Owns the tables its catalogue views.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/catalogue_builder.h"
#include "catalogue/edition_file.h"

namespace pendrel {

struct Edition {
  BuiltCatalogue built;
  std::vector<std::uint8_t> marks;  // by position; 0: none
  std::vector<EditionDivision> divisions;
  std::string title;
  std::string release;
  std::string stamp;
};

/// True when the folder holds an edition file beside its REVuruv.
bool holds_edition(const std::filesystem::path& dir);

/// Reads the edition file `name`; out_of_range, naming the file and its line,
/// when it is not one, missing_file or file_refused as opening it gives.
Edition load_edition(std::string_view name);

}  // namespace pendrel
