// The chapter reference dialog: asks for chapter, section and paragraph,
// checks the reference against the catalogue and the index, and shows its
// passage; an invalid reference gets one report that repeats what was typed.
// At a terminal, Esc at a question goes back one level: from the three
// questions to the leave question, from the leave question out of the dialog.
#pragma once

#include "catalogue/configuration.h"
#include "catalogue/reference_index.h"
#include "console/console.h"
#include "lookup/line_table.h"
#include "lookup/term_list.h"
#include "viewer/save_file.h"
#include "viewer/viewer_follow.h"

namespace pendrel {

/// Runs passes until the leave question is answered with a word beginning with Y or y.
/// With `tables`, passages are reached through the chapter files' line tables
/// (built on first use, kept there for later calls); without, by reading.
/// G REF and F in a passage show what `follow` shows. With `terms` (and
/// `follow`), an answer to the first question that is no reference and names
/// entries of the folder's index of terms lists them instead.
void run_chapter_dialog(Console& console, const Settings& settings, const ReferenceIndex& index, SaveFile& save,
                        ChapterLineTables* tables = nullptr, const ViewerFollow* follow = nullptr,
                        TermsShelf* terms = nullptr);

}  // namespace pendrel
