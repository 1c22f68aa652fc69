/*
 * Two stateless text builders: one trims a padded label and appends the progress, the other
 * rewrites a key in a single pass, remembering only the last part letter met.
 */
#include "viewer/viewer_position.h"

#include <algorithm>

namespace pendrel {

std::string position_text(std::string_view label, const ViewerProgress& progress) {
  // For a label of only blanks the search gives npos, and npos + 1 wraps to 0, so nothing is kept.
  std::string text(label.substr(0, std::min(label.find_last_not_of(' ') + 1, label.size())));
  if (!text.empty()) text += "  ";
  if (progress.done >= progress.total) return text + "END";
  // The return above leaves total greater than done, so the divisor is not zero.
  std::uint64_t percent = progress.done * 100 / progress.total;
  return text + std::to_string(std::min<std::uint64_t>(percent, 99)) + "%";
}

std::string manual_form(std::string_view key_field) {
  std::string_view key = key_field.substr(0, std::min(key_field.find(' '), key_field.size()));
  if (key.empty() || (key[0] != 'C' && key[0] != 'c')) return std::string(key);
  std::string text;
  char part = 'C';
  for (char c : key.substr(1)) {
    if (c == 'S' || c == 's' || c == 'P' || c == 'p') {
      part = static_cast<char>(c & ~0x20);
      text += part == 'S' ? "." : "(";
    } else if (part == 'S' && (c == 'v' || c == 'V')) {
      // A v turns into a point only after an S; elsewhere it is copied as it stands.
      text += '.';
    } else {
      text += c;
    }
  }
  if (part == 'P') text += ')';
  return text;
}

}  // namespace pendrel
