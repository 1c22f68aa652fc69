// An index line as the reader holds it: the first 60 characters of a text,
// filled with blanks, for the tests of the index line's checks.
#pragma once

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/reference_index.h"

namespace pendrel::test {

/// `text` cut or blank-filled to the 60 characters of an index line.
inline std::array<char, index_line_size> index_line(std::string_view text) {
  std::array<char, index_line_size> line;
  line.fill(' ');
  std::copy_n(text.begin(), std::min(text.size(), line.size()), line.begin());
  return line;
}

/// An index line that names a key at `position` and its start line.
struct ListedLine {
  std::string line;
  int position;
  int start_line;
};

/// Lines that the index line's plain reading at a glance and its full checks
/// both take, and alike.
inline std::vector<ListedLine> plainly_listed_lines() {
  return {
      {"C3S5V4P9 412", 386, 412},
      {"c3s5v4p9 412", 386, 412},
      {"C3S5V4P9 Derived types and classes 412", 386, 412},
      {"C3S5V4P9 412 end of entry", 386, 412},
      {"C3S5V4P9 412 see page 7", 386, 7},  // the last digit ends the value
      {"C3S5V4P9: 412", 386, 412},
      {"C3S5V4P9 0000412", 386, 412},
      {"C1 1", 0, 1},
      {"C14S7P3 32767", 2391, 32767},
  };
}

}  // namespace pendrel::test
