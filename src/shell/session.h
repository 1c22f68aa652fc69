// The state of one run of the reader: the console, the settings and the
// reference index filled once at start-up, the save file that lives from the
// first S[ave] to the farewell, and the chapter files' line tables that the
// chapter dialog builds as it needs them. Created by the program entry; it
// cannot be copied or moved, since the console's before-wait hook writes out
// the save file it holds.
#pragma once

#include <iosfwd>
#include <utility>

#include "catalogue/configuration.h"
#include "catalogue/reference_index.h"
#include "console/console.h"
#include "lookup/line_table.h"
#include "viewer/save_file.h"

namespace pendrel {

struct Session {
  /// A run on the console of `in` and `terminal`, whose before-wait hook
  /// writes out the save file while it is open.
  Session(std::istream& in, WriteSink terminal) : Session(make_console(in, std::move(terminal))) {}
  /// The same on the console of the descriptor `in`, read without a stream.
  Session(int in, WriteSink terminal) : Session(make_console(in, std::move(terminal))) {}
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;
  Session(Session&&) = delete;
  Session& operator=(Session&&) = delete;

  Console console;
  Settings settings;
  ReferenceIndex index;
  SaveFile save;
  ChapterLineTables line_tables;

 private:
  explicit Session(Console made) : console(std::move(made)) {
    set_before_wait(console, [this] { flush_if_open(save.file); });
  }
};

}  // namespace pendrel
