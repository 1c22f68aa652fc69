#include "lookup/passage_text.h"

#include "lookup/passage_walk.h"

namespace pendrel {

std::vector<std::string> passage_text(const Passage& passage) {
  InputFile chapter;
  open_for_reading(chapter, passage.chapter_file);
  PassageWalk walk{chapter, passage};
  start_walk(walk);
  std::vector<std::string> lines;
  bool continues_line = false;  // the last piece read did not end its file line
  while (walk_goes_on(walk)) {
    PassagePiece piece = next_piece(walk);
    // A piece that continues a file line follows a full piece, which is always shown.
    if (piece.shown) {
      if (continues_line && !lines.empty()) {
        lines.back() += piece.text;
      } else {
        lines.emplace_back(piece.text);
      }
    }
    continues_line = !piece.ends_line;
  }
  close_file(chapter);
  return lines;
}

}  // namespace pendrel
