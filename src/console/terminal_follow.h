// The terminal's size as a run goes on: measured again after a resize, and
// while it is smaller than the reader needs, a note to enlarge it shown
// alone until a resize makes it large enough. Keys typed meanwhile stay
// unread for the screen that follows. Owns nothing; the resize mark and the
// wake-up pipe are terminal_size's and terminal_wake's.
#pragma once

#include "console/screen_size.h"

namespace pendrel {

/// The note shown while the terminal is too small.
inline constexpr const char* enlarge_note = "Please enlarge the terminal to at least 80 columns and 24 rows.";

/// The size of the terminal `fd` now; while it is smaller than the reader
/// needs, the screen cleared and the note written on it, and a wait for the
/// next resize (or continue), then measured again.
ScreenSize size_large_enough(int fd);

}  // namespace pendrel
