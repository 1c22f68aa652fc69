// The state of one run of the reader: the console, the settings and the
// reference index filled once at start-up, the save file that lives from the
// first S[ave] to the farewell, and the chapter files' line tables that the
// chapter dialog builds as it needs them. Created by the program entry; must
// not move while in use, since the console flushes the save file it holds.
#pragma once

#include "catalogue/configuration.h"
#include "catalogue/reference_index.h"
#include "console/console.h"
#include "lookup/line_table.h"
#include "viewer/save_file.h"

namespace pendrel {

struct Session {
  Console console;
  Settings settings;
  ReferenceIndex index;
  SaveFile save;
  ChapterLineTables line_tables;
};

}  // namespace pendrel
