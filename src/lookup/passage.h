// A passage of a chapter file as a lookup finds it: its key, its chapter
// file, its start line and where it ends, and the file's line table when the
// run keeps one. What the reference display shows and --show prints.
#pragma once

#include <string>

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
  bool page_footers = true;         // a bounded passage hides its page footers; a later edition's text has none
};

}  // namespace pendrel
