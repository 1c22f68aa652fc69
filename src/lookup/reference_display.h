// The reference display: shows one passage of a chapter file a screen at a
// time from its start line to its end under the command line, hides page
// footers inside bounded passages, and saves it on S as a chapter reference.
#pragma once

#include <string>

#include "console/console.h"
#include "lookup/passage.h"
#include "viewer/save_file.h"
#include "viewer/viewer_follow.h"

namespace pendrel {

/// What a passage of a later edition is named by on the screen and in the save file.
struct PassageNames {
  std::string subject;  // the reference its saved piece names; empty: spelled from the key field
  std::string note;     // said on the note row under the first page; empty: nothing
};

/// Shows the passage until the user answers E. out_of_range when its start
/// line is 0 (nothing is shown); input_ended when a start or end line lies
/// beyond the end of the chapter file. G REF and F show what `follow` shows;
/// `saving`: saved from its first line on, as after S.
void show_reference_passage(Console& console, const Passage& passage, SaveFile& save,
                            const PassageNames& names = {}, const ViewerFollow* follow = nullptr,
                            bool saving = false);

}  // namespace pendrel
