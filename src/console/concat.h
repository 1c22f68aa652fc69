// Text joined from pieces in one string, each piece appended in turn. GCC 12
// at -O3 warns wrongly (-Wrestrict) inside libstdc++ on a chain of operator+
// that starts from a literal or a temporary; concat builds the same text
// without the warning.
#pragma once

#include <string>
#include <string_view>

namespace pendrel {

/// The pieces one after the other; each is a string, a string view or a literal.
template <typename... Pieces>
std::string concat(const Pieces&... pieces) {
  std::string text;
  text.reserve((std::string_view(pieces).size() + ... + 0));
  (text.append(std::string_view(pieces)), ...);
  return text;
}

}  // namespace pendrel
