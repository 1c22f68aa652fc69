// The two start-up notices: the screen notice (one screen, every second line
// of a file of short lines, after an unshown first line) and the paged notice
// (pages of 22 lines). Each ends its screens with a "Strike RETURN" pause.
#pragma once

#include <string_view>

#include "console/console.h"

namespace pendrel {

/// Shows the screen notice file and pauses once.
void show_notice_screen(Console& console, std::string_view name);

/// Shows the paged notice file in pages of 22 lines, pausing after each.
void show_notice_pages(Console& console, std::string_view name);

}  // namespace pendrel
