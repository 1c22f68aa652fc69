// The case of ASCII letters: A to Z and a to z change case, every other byte
// stays as it is, whatever the locale. Keys, menu answers and search words
// are matched without case through these.
#pragma once

namespace pendrel {

/// 'a'..'z' made 'A'..'Z'; any other character as it is.
constexpr char ascii_upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

/// 'A'..'Z' made 'a'..'z'; any other character as it is.
constexpr char ascii_lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace pendrel
