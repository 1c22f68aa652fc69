// What start-up leaves for later in an edition's folder: the main menu, the
// notices and the leave need neither the edition's catalogue nor the
// reference index, so both are read (with the save file's guard list) when
// something first needs them: a document's G or F, its first save, the
// chapter dialog or the annex menu. A broken edition file or index file
// ends the run with its report there, as it would at start-up.
#pragma once

#include "shell/session.h"
#include "viewer/viewer_follow.h"

namespace pendrel {

/// Reads the waiting edition's file, the save file's guard list and the
/// reference index; nothing when nothing waits.
void read_waiting_manual(Session& session);

/// `follow`, reading the waiting manual before it follows anything.
ViewerFollow following_after_manual(Session& session, ViewerFollow follow);

}  // namespace pendrel
