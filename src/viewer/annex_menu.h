// The annex menu (the catalogue's annexes, read with the document pager until Q) and
// the credits, both saving through the run's save file.
#pragma once

#include <span>

#include "catalogue/configuration.h"
#include "catalogue/documents.h"
#include "console/console.h"
#include "viewer/save_file.h"
#include "viewer/viewer_follow.h"

namespace pendrel {

/// Lists the annex menu and shows the chosen annexes of `annexes`, which are
/// asked for by their first and last letters; returns on Q or q (or Esc at a
/// terminal), so an annex Q is not offered. G REF and F in an annex show what `follow` shows.
void annex_menu(Console& console, const Settings& settings, std::span<const Document> annexes, SaveFile& save,
                const ViewerFollow* follow = nullptr);

/// Shows the credits file, named exactly as configured, with the pager; G
/// REF and F in them show what `follow` shows.
void show_credits(Console& console, const Settings& settings, SaveFile& save, const ViewerFollow* follow);
void show_credits(Console& console, const Settings& settings, SaveFile& save);

}  // namespace pendrel
