// The first edition's catalogue: 14 chapters, 110 sections, 88 subsections
// and 2180 paragraphs, 2392 references in all, and the annexes A to F, which
// hold no references of their own. Its tables are built at compile time;
// nothing is prepared when the program starts.
#pragma once

#include <cstddef>

#include "catalogue/catalogue.h"

namespace pendrel {

/// The catalogue of the first edition.
const Catalogue& first_edition();

/// In the first edition's index and in the chapter dialog's key field a key
/// fills this many characters, blank-padded; every first-edition key fits.
inline constexpr std::size_t key_field_size = 11;

}  // namespace pendrel

namespace pendrel {

// The first edition's catalogue by free functions, while callers move to
// the catalogue they are given.
inline constexpr int catalogue_size = 2392;
inline constexpr int last_position = catalogue_size - 1;
inline std::span<const CatalogueNode> catalogue_nodes() { return first_edition().nodes; }
inline int key_position(std::string_view text, SourcePlace where = SourcePlace::current()) {
  return first_edition().key_position(text, where);
}
inline int find_key_position(std::string_view key) { return first_edition().find_key_position(key); }
inline std::string key_text(int position) { return first_edition().key_text(position); }
inline void key_text(int position, std::span<char> field) { first_edition().key_text(position, field); }
inline KeyNumbers key_numbers(int position) { return first_edition().numbers(position); }

}  // namespace pendrel
