// The help screen of the viewers' command line: every key of the table of
// keys (viewer_keys.h), the four letters and RETURN first, then the keys that
// move back, search and show this screen. Any answer goes back to the text.
#pragma once

#include "console/console.h"

namespace pendrel {

/// Clears the screen, lists the keys and reads one answer (into the
/// 10-character answer buffer, as the command line reads).
void show_viewer_help(Console& console);

}  // namespace pendrel
