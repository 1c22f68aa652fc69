// The reference catalogue: the fixed, ordered table of every reference of the
// manual (14 chapters, 110 sections, 88 subsections, 2180 paragraphs) and the
// conversions between a key's text (C3S5V4P9) and its catalogue position.
// The table is built at compile time; nothing is prepared when the program starts.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "console/failure.h"

namespace pendrel {

inline constexpr int catalogue_size = 2392;
inline constexpr int last_position = catalogue_size - 1;
/// Wherever a key is held as text it fills this many characters, blank-padded.
inline constexpr std::size_t key_field_size = 11;

/// One node (chapter, section or subsection) and its own paragraphs P1..Pn.
/// Numbers absent from the key are 0. `position` is the node's own position;
/// its paragraphs follow it at position + 1 .. position + paragraphs.
struct CatalogueNode {
  int chapter = 0;
  int section = 0;
  int subsection = 0;
  int paragraphs = 0;
  int position = 0;
};

/// The numbers of one key; 0 where the key has no such part.
struct KeyNumbers {
  int chapter = 0;
  int section = 0;
  int subsection = 0;
  int paragraph = 0;
};

/// All 212 nodes in catalogue order.
std::span<const CatalogueNode> catalogue_nodes();

/// The position of the key that `text` names: blanks around it are ignored and
/// lower-case letters read as upper case. out_of_range when it names none.
int key_position(std::string_view text, SourcePlace where = SourcePlace::current());

/// The position of a key with no blanks around it, its letters in either
/// case, or -1 when it names none. Builds nothing; key_position is the checked form.
int find_key_position(std::string_view key);

/// The key at a position (0..2391) in upper case, without padding.
std::string key_text(int position);

/// Writes the key at a position into a field from its first character and
/// fills the rest with blanks; the field must hold the key (11 always does).
void key_text(int position, std::span<char> field);

/// The numbers of the key at a position.
KeyNumbers key_numbers(int position);

}  // namespace pendrel
