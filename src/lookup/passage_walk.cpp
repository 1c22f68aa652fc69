/*
 * Keeps a passage's line count in step with its file's position: starting and restarting set both,
 * each piece read advances both, and a place restores both together with the run of empty lines.
 */
#include "lookup/passage_walk.h"

#include "console/failure.h"
#include "lookup/line_table.h"
#include "lookup/reference_key.h"

namespace pendrel {

void start_walk(PassageWalk& walk) {
  // Deliberate: the file is opened before the start line is tested, so a
  // missing chapter file ends the run even for an unlisted key.
  if (walk.passage.start_line == 0) {
    close_file(walk.file);
    fail(FailureKind::out_of_range, "Reference " + spell_reference(walk.passage.key_field) + " is not in the index");
  }
  restart_walk(walk);
}

void restart_walk(PassageWalk& walk) {
  skip_to_start_line(walk.file, walk.passage.start_line, walk.passage.line_table);
  walk.line_number = walk.passage.start_line - 1;
}

bool walk_goes_on(PassageWalk& walk) {
  if (walk.passage.open_ended) return !at_file_end(walk.file);
  // Start 80 with end 0 gives 79 < 0, so nothing is read.
  return walk.line_number < walk.passage.end_line;
}

PassagePiece next_piece(PassageWalk& walk) {
  PassagePiece piece;
  piece.text = read_line_view(walk.file, walk.scratch);
  piece.line = ++walk.line_number;
  piece.ends_line = last_read_ended_line(walk.file);
  piece.end = file_position(walk.file);
  piece.footer = walk.passage.page_footers && is_page_footer(piece.text);
  // Computed apart from the footer test, so that a hidden footer still passes through the run's
  // count.
  bool run_shows = counts_as_shown(walk.empty_run, piece.text.empty());
  piece.shown = run_shows && !(piece.footer && !walk.passage.open_ended);
  return piece;
}

WalkPlace walk_place(const PassageWalk& walk) { return {file_position(walk.file), walk.line_number, walk.empty_run}; }

void return_to_place(PassageWalk& walk, const WalkPlace& place) {
  seek_file(walk.file, place.position);
  walk.line_number = place.line_number;
  walk.empty_run = place.empty_run;
}

}  // namespace pendrel
