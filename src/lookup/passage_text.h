// A passage as plain text: the lines that the reference display shows for it,
// in order, without the screen (no splitting at the screen width, no command
// line). Page footers of a bounded passage and the third and later empty lines
// of a run are left out, as on the screen. The text is handed on piece by
// piece as the walk reads it, straight from the file's buffer: nothing of the
// passage is gathered.
#pragma once

#include <string_view>

#include "lookup/passage_walk.h"

namespace pendrel {

/// What put_passage_text tells of each piece read when asked nothing.
struct IgnorePieces {
  void operator()(const PassagePiece&) const {}
};

/// Hands the shown lines of the passage to `put` (a std::string_view at a
/// time), each ended by LF; a file line read in several pieces is one line
/// again. Every piece read, shown or not, is handed to `read` first. The walk
/// stands at the passage's start line; it ends at the end.
template <typename Put, typename Read = IgnorePieces>
void put_passage_text(PassageWalk& walk, Put&& put, Read&& read = {}) {
  bool line_open = false;       // a line is put and its LF is not yet
  bool continues_line = false;  // the last piece read did not end its file line
  while (walk_goes_on(walk)) {
    PassagePiece piece = next_piece(walk);
    read(piece);
    // A piece that continues a file line follows a full piece, which is always shown.
    if (piece.shown) {
      if (line_open && !continues_line) put(std::string_view("\n"));
      put(piece.text);
      line_open = true;
    }
    continues_line = !piece.ends_line;
  }
  if (line_open) put(std::string_view("\n"));
}

}  // namespace pendrel
