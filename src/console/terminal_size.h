// The terminal's size: its rows and columns as the terminal reports them
// (TIOCGWINSZ), LINES and COLUMNS overriding them at the start, and a
// resize (SIGWINCH) noted and a blocked key read woken by it. Owns the
// resize mark and its handler.
#pragma once

#include <string>

#include "console/screen_size.h"

namespace pendrel {

/// The smallest screen the reader's texts fit: 24 rows of 80 columns.
inline constexpr ScreenSize smallest_screen{24, 80};

/// True when `size` holds the smallest screen.
constexpr bool screen_fits(const ScreenSize& size) {
  return size.rows >= smallest_screen.rows && size.columns >= smallest_screen.columns;
}

/// The size of the terminal `fd` as it reports it; each of rows and columns
/// 0 when it reports none.
ScreenSize reported_size(int fd);

/// The size at the start: LINES and COLUMNS, each when set to a number of
/// 1 to 9999, over the terminal's own.
ScreenSize starting_size(int fd);

/// The line for standard error when `size` is smaller than the reader needs; empty when it fits.
std::string too_small_line(const ScreenSize& size);

/// Notes every later resize (SIGWINCH) and wakes a key read blocked on the terminal.
void watch_resizes();

/// True once after a resize. Clears the mark.
bool take_resized();

}  // namespace pendrel
