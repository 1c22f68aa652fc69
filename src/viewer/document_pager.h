// The document pager: shows a text file a screen at a time under the command
// line E[xit] C[ontinue] S[ave] D[isplay again] and saves it on S. Used for
// the foreword, the table of contents, the postscripts, the annexes and the credits.
#pragma once

#include <string_view>

#include "console/console.h"
#include "viewer/save_file.h"
#include "viewer/viewer_follow.h"
#include "viewer/viewer_rules.h"

namespace pendrel {

/// Shows the document file `name` until the user answers E. `title` (17
/// characters) is the subject of a saved piece; it is never shown. The
/// document is opened and closed here; the save file stays open. G REF and
/// F show what `follow` shows.
void show_document(Console& console, std::string_view name, std::string_view title, SaveFile& save,
                   const ViewerFollow* follow = nullptr);

}  // namespace pendrel
