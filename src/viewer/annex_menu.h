// The annex menu (annexes A to F, read with the document pager until Q) and
// the credits, both saving through the run's save file.
#pragma once

#include "catalogue/configuration.h"
#include "console/console.h"
#include "viewer/save_file.h"

namespace pendrel {

/// Lists the annex menu and shows the chosen annexes; returns on Q or q.
void annex_menu(Console& console, const Settings& settings, SaveFile& save);

/// Shows the credits file, named exactly as configured, with the pager.
void show_credits(Console& console, const Settings& settings, SaveFile& save);

}  // namespace pendrel
