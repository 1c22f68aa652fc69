// Passage bounds: where the passage of a reference ends, from the catalogue's
// order and the reference index alone (the chapter files are not read). A
// paragraph runs to the next key, a section to the next section, a subsection
// to the next node, a chapter (or the last of its kind) to the end of its file.
#pragma once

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

/// The end of the passage of the key at catalogue `position`.
PassageBounds find_passage_bounds(int position, ReferenceAnswers answers, const ReferenceIndex& index);

}  // namespace pendrel
