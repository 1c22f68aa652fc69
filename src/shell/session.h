// The state of one run of the reader: the console, the settings and the
// reference index filled once at start-up, and the save file that lives from
// the first S[ave] to the farewell. Created by the program entry; must not
// move while in use, since the console flushes the save file it holds.
#pragma once

#include "catalogue/configuration.h"
#include "catalogue/reference_index.h"
#include "console/console.h"
#include "viewer/save_file.h"

namespace pendrel {

struct Session {
  Console console;
  Settings settings;
  ReferenceIndex index;
  SaveFile save;
};

}  // namespace pendrel
