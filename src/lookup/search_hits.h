// The hits of --search and their writing, apart from the search itself: the
// search of a file hands every passage that holds all the terms to a sink,
// as it finds them in the order of the file; the sink of the command writes
// each as one line (where, a tab, the first matching line, and how many
// more matches the passage holds).
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "catalogue/catalogue.h"
#include "console/command_output.h"
#include "console/line_input.h"

namespace pendrel {

/// Where a hit is: a reference of a chapter, the chapter before its first
/// listed key, or an annex.
struct HitPlace {
  const Catalogue* catalogue = nullptr;  // the chapter's, which names its reference
  int key_position = -1;                 // the catalogue position of its reference; -1: none
  int chapter = 0;        // the chapter searched, or 0 in an annex
  char annex = 0;         // the annex searched (A to F)
};

/// A passage that holds every term.
struct PassageHit {
  HitPlace place;
  long long first_file_line = 0;  // the file's line of its first match
  std::string_view first_line;    // that line without its leading blanks, unless `reread`
  bool reread = false;            // too long to hold: read it again from `reread_at` of the file
  InputPosition reread_at;
  long long matches = 0;  // matches in the passage, 1 or more
};

/// Takes each hit of one file's search as it is found.
using HitSink = std::function<void(const PassageHit&)>;

/// Writes a hit as --search prints it: 3.5.4(9), "Chapter 3 line 2" or
/// "Annex B line 12", a tab, the first matching line (read again from the
/// file named `file` when the hit holds it not), and a tab and "(N more)"
/// when there are N further matches; then LF.
void write_hit(CommandOutput& out, const PassageHit& hit, const std::string& file);

}  // namespace pendrel
