// The usual rows of a text shown on the terminal: lines copied straight from
// a line input's buffer into the terminal's, scanned and copied in one pass,
// a block of sixteen characters at a time. A long document is paged almost
// wholly through this; every other line takes the way of its kind.
#pragma once

#include <cstddef>

#include "console/console.h"
#include "console/line_input.h"

namespace pendrel {

/// Copies the next lines of `in` to the terminal as write_padded_line writes
/// them (the text, blanks up to `width` columns, CR LF; a line end counted
/// each), at most `rows` of them. It stops before the first line that is not
/// the usual kind: one held whole with at least 80 characters after its start,
/// of 1 to `width` (at most 78) characters none of which is at most Ctrl-Z, ended by CR LF or
/// LF; and when the terminal's buffer lacks room. Returns the lines copied.
int copy_usual_rows(Console& console, LineInput& in, std::size_t width, int rows);

}  // namespace pendrel
