// The blanks around a typed answer or a line of text: whether a text is
// only blanks, and the text without its leading and trailing blanks. Views
// into the caller's text; owns nothing.
#pragma once

#include <string_view>

namespace pendrel {

/// True when `text` holds nothing but blanks (or nothing).
inline bool only_blanks(std::string_view text) { return text.find_first_not_of(' ') == std::string_view::npos; }

/// `text` without the blanks before and after it; empty when it is only blanks.
inline std::string_view without_blanks(std::string_view text) {
  std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') + 1 - first);
}

}  // namespace pendrel
