// The first edition's keys by free functions, as the tests name them: its
// size, its last position, a key's position and text, a position's numbers
// and reference. Only tests read the first edition so; the program is given
// the catalogue it reads with.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "catalogue/catalogue.h"
#include "catalogue/first_edition.h"
#include "console/failure.h"
#include "lookup/reference_key.h"

namespace pendrel {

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
inline std::string manual_reference(int position) { return first_edition().manual_reference(position); }

}  // namespace pendrel
