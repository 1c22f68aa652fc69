// A place in one of the manual's files as --search names a hit that belongs
// to no reference: "Annex B line 18", "Chapter 3 line 7". Its line is a file
// line counted as the search counts them (a long line once, the page footers
// of a chapter too); what --show prints for it is the run of non-empty lines
// that holds that line, as the search takes an annex's passage to be.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "catalogue/catalogue.h"
#include "lookup/passage_walk.h"

namespace pendrel {

struct LinePlace {
  int chapter = 0;     // a chapter of the catalogue; 0: an annex
  char annex = 0;      // an annex letter of the catalogue when `chapter` is 0
  long long line = 0;  // from 1
};

/// "Annex B line 18" or "Chapter 3 line 7", the words and the letter in either
/// case, blanks between; nullopt for any other text, a chapter or an annex
/// that the catalogue does not have or a line of 0.
std::optional<LinePlace> parse_line_place(std::string_view text, const Catalogue& catalogue);

/// The place as the search writes it: "Annex B line 18".
std::string line_place_text(const LinePlace& place);

enum class LineRun { put, empty_line, beyond_end };

/// Puts the run of non-empty lines of the open file that holds file line
/// `line`, each line whole and ended by LF. In a chapter, page footers count
/// as lines but are not put, as the search leaves them out.
template <typename Put>
LineRun put_line_run(InputFile& file, bool chapter, long long line, Put&& put) {
  Passage whole_file;
  whole_file.open_ended = true;
  whole_file.start_line = 1;
  PassageWalk walk(file, whole_file);
  start_walk(walk);
  long long file_line = 0;
  bool in_line = false;  // the last piece did not end its file line
  bool after_empty = true;
  WalkPlace run_start = walk_place(walk);
  // Up to the line's first piece, keeping where its run began.
  for (;;) {
    if (!walk_goes_on(walk)) return LineRun::beyond_end;
    WalkPlace before = walk_place(walk);
    PassagePiece piece = next_piece(walk);
    bool starts_line = !in_line;
    in_line = !piece.ends_line;
    if (!starts_line) continue;
    bool empty = piece.text.empty() && piece.ends_line;
    if (!empty && after_empty) run_start = before;
    after_empty = empty;
    if (++file_line == line) {
      if (empty) return LineRun::empty_line;
      break;
    }
  }
  return_to_place(walk, run_start);
  in_line = false;
  bool hidden = false;  // the file line being read is a footer
  while (walk_goes_on(walk)) {
    PassagePiece piece = next_piece(walk);
    if (!in_line) {
      if (piece.text.empty() && piece.ends_line) break;
      hidden = chapter && piece.footer && piece.ends_line;
    }
    in_line = !piece.ends_line;
    if (hidden) continue;
    put(piece.text);
    if (!in_line) put(std::string_view("\n"));
  }
  if (in_line && !hidden) put(std::string_view("\n"));  // the file's last line has no line end
  return LineRun::put;
}

}  // namespace pendrel
