#include "lookup/passage_text.h"

#include "console/failure.h"
#include "lookup/reference_key.h"

namespace pendrel {

std::vector<std::string> passage_text(const Passage& passage) {
  InputFile chapter;
  open_for_reading(chapter, passage.chapter_file);
  if (passage.start_line == 0) {
    fail(FailureKind::out_of_range, "Reference " + spell_reference(passage.key_field) + " is not in the index");
  }
  skip_to_start_line(chapter, passage.start_line);
  long long line_number = passage.start_line - 1;
  ShownLines shown{!passage.open_ended, 0};
  PassageLine line;
  std::vector<std::string> lines;
  bool continues_line = false;  // the last piece read did not end its file line
  while (passage.open_ended ? !at_file_end(chapter) : line_number < passage.end_line) {
    std::string_view piece(line.data(), read_passage_line(chapter, line));
    ++line_number;
    // A piece that continues a file line follows a full piece, which is always shown.
    if (line_is_shown(shown, piece)) {
      if (continues_line && !lines.empty()) {
        lines.back() += piece;
      } else {
        lines.emplace_back(piece);
      }
    }
    continues_line = !last_read_ended_line(chapter);
  }
  close_file(chapter);
  return lines;
}

}  // namespace pendrel
