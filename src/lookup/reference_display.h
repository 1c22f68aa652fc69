// The reference display: shows one passage of a chapter file a screen at a
// time from its start line to its end under the command line, hides page
// footers inside bounded passages, and saves it on S as a chapter reference.
#pragma once

#include <string>

#include "console/console.h"
#include "lookup/passage_lines.h"
#include "viewer/save_file.h"

namespace pendrel {

struct LineTable;

/// One passage to show, as the chapter dialog found it.
struct Passage {
  std::string key_field;  // 11 characters: the key as built from the answers
  bool open_ended = false;
  int end_line = 0;
  int start_line = 0;  // 0: the index does not list the key
  std::string chapter_file;
  LineTable* line_table = nullptr;  // where the chapter file's lines end; none: they are read
};

/// Shows the passage until the user answers E. out_of_range when its start
/// line is 0 (nothing is shown); input_ended when a start or end line lies
/// beyond the end of the chapter file.
void show_reference_passage(Console& console, const Passage& passage, SaveFile& save);

}  // namespace pendrel
