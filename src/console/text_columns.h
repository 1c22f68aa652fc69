// The columns a line of text takes on the screen. The first edition's text
// is one byte a column; a later edition's is UTF-8, where a character takes
// one column whatever its bytes, and a row is cut between characters, never
// inside one. A byte that continues a character (10xxxxxx) takes none.
#pragma once

#include <cstddef>
#include <string_view>

namespace pendrel {

inline bool continues_character(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

/// The columns `text` takes: its bytes, or with `utf8` its characters.
inline std::size_t text_columns(std::string_view text, bool utf8) {
  if (!utf8) return text.size();
  std::size_t columns = 0;
  for (char c : text) columns += continues_character(c) ? 0 : 1;
  return columns;
}

/// How many bytes of `text` its first `columns` columns hold; with `utf8`
/// the bytes that continue the last character are held with it.
inline std::size_t bytes_of_columns(std::string_view text, std::size_t columns, bool utf8) {
  if (!utf8) return columns < text.size() ? columns : text.size();
  std::size_t at = 0;
  for (std::size_t taken = 0; at < text.size(); ++at) {
    if (!continues_character(text[at]) && taken++ == columns) break;
  }
  return at;
}

}  // namespace pendrel
