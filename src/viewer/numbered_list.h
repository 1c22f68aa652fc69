// A list to choose from by number: its rows (some of which carry numbers,
// from 1 in order) shown a page at a time under a heading, with C and B to
// page and E to leave, and a number to choose. What a number then shows is
// the caller's; the list owns only its rows and the page it stands at.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "console/console.h"

namespace pendrel {

struct NumberedList {
  std::string heading;            // the first row of every page
  std::vector<std::string> rows;  // as shown, cut to the text width
  int numbers = 0;                // the numbers 1 to this can be chosen
  std::size_t page = 0;           // the row the page shown begins with
};

/// Shows the page the list stands at and reads answers until a number is
/// chosen (returned) or the list is left (nullopt): E, or RETURN or C on its
/// last page. A number out of the list gets a note and is asked again.
std::optional<int> choose_from_list(Console& console, NumberedList& list);

/// The row of a numbered line: the number right-aligned in five columns,
/// two blanks, the text, all cut to `width`.
std::string numbered_row(int number, std::string_view text, int width);

}  // namespace pendrel
