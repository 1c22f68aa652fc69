// Passage bounds: where the passage of a reference ends, from the catalogue's
// order and the reference index alone (the chapter files are not read). A
// paragraph runs to the next key, a section to the next section, a subsection
// to the next node, a chapter (or the last of its kind) to the end of its file.
#pragma once

#include <string_view>

#include "catalogue/reference_index.h"

namespace pendrel {

struct PassageBounds {
  int end_line = 0;         // bounded passages: the last line read is this one
  bool open_ended = false;  // true: the passage runs to the end of the chapter file
};

/// What the dialog knows of the reference besides its key and position.
struct ReferenceAnswers {
  bool section_given = false;
  bool paragraph_given = false;
  bool subsection_mark = false;  // the section answer held a "."
};

/// The chapter number written in a key field (C10S1P3 gives 10); out_of_range
/// when that part is no number.
int key_chapter_number(std::string_view key_field);

/// The section number written in a key field that holds an S (C3S5V4P9 gives 5).
int key_section_number(std::string_view key_field);

/// The end of the passage of the key `key_field` at catalogue `position`.
PassageBounds find_passage_bounds(std::string_view key_field, int position, ReferenceAnswers answers,
                                  const ReferenceIndex& index);

}  // namespace pendrel
