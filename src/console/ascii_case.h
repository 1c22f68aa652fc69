// The case of ASCII letters: A to Z and a to z change case, every other byte
// stays as it is, whatever the locale. Keys, menu answers and search words
// are matched without case through these.
#pragma once

#include <string>
#include <string_view>

namespace pendrel {

/// 'a'..'z' made 'A'..'Z'; any other character as it is.
constexpr char ascii_upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

/// 'A'..'Z' made 'a'..'z'; any other character as it is.
constexpr char ascii_lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

/// The text with its first letter in lower case, to follow a colon.
inline std::string lowered_first(std::string_view text) {
  std::string lowered(text);
  if (!lowered.empty()) lowered[0] = ascii_lower(lowered[0]);
  return lowered;
}

}  // namespace pendrel
