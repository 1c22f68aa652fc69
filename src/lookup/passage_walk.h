// The one reader of a passage: the lines of a chapter file from a passage's
// start line to its end, piece by piece as the reference display reads them
// (pieces of 156 characters, each counted as a line), with what the screen
// makes of each: the third and later empty lines of a run are not shown, and
// a bounded passage hides its page footers. The start line is reached
// through the passage's line table when it has one. The reference display,
// --show and the search read their lines through it; what a piece becomes
// (screen rows, a saved line, an output line) is the caller's.
#pragma once

#include <string_view>

#include "console/input_file.h"
#include "lookup/passage.h"
#include "lookup/passage_lines.h"
#include "viewer/empty_run.h"

namespace pendrel {

/// A piece of a line as the walk read it.
struct PassagePiece {
  std::string_view text;   // its characters; valid until the next operation on the file
  long long line = 0;      // its line number in the file, counted in pieces from 1
  bool shown = false;      // not hidden by a run of empty lines, nor as a bounded passage's footer
  bool footer = false;     // it looks like a page footer (shown or not)
  bool ends_line = false;  // it took its file line's end: the next piece begins a new file line
  InputPosition end;       // where the file stands after it
};

/// A walk over one passage of an open file. The walk reads `file` and owns no file of its own.
struct PassageWalk {
  InputFile& file;
  const Passage& passage;
  long long line_number = 0;  // the last line read
  EmptyRun empty_run;
  PassageLine scratch;  // holds a piece that the file's buffer does not hold whole

  PassageWalk(InputFile& chapter, const Passage& walked) : file(chapter), passage(walked) {}
};

/// Where a walk stands, to come back to with return_to_place.
struct WalkPlace {
  InputPosition position;
  long long line_number = 0;
  EmptyRun empty_run;
};

/// Stands the walk before the passage's start line (through its line table
/// when it has one). out_of_range when the start line is 0, after closing the
/// file; input_ended when the file has fewer lines than precede the start line.
void start_walk(PassageWalk& walk);

/// Back to the passage's start line. The run of empty lines goes on, as it
/// does across screens: D shows a passage again under the same rule.
void restart_walk(PassageWalk& walk);

/// True while the passage has lines left: a bounded passage until its end
/// line is read, an open-ended one until the end of its file.
bool walk_goes_on(PassageWalk& walk);

/// Reads the next piece and counts it. input_ended when the file has no more.
PassagePiece next_piece(PassageWalk& walk);

/// Where the walk stands now.
WalkPlace walk_place(const PassageWalk& walk);

/// Goes back (or forth) to a place taken from this walk.
void return_to_place(PassageWalk& walk, const WalkPlace& place);

}  // namespace pendrel
