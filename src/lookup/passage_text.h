// A passage as plain text: the lines that the reference display shows for it,
// in order, without the screen (no splitting at the screen width, no command
// line). Page footers of a bounded passage and the third and later empty lines
// of a run are left out, as on the screen.
#pragma once

#include <string>
#include <vector>

#include "lookup/passage.h"

namespace pendrel {

/// The shown lines of the passage; a file line read in several pieces is one
/// line again. out_of_range when the start line is 0 (the index does not
/// list the key); input_ended when the passage reaches past the end of its
/// chapter file; missing_file or file_refused when the file cannot be read.
std::vector<std::string> passage_text(const Passage& passage);

}  // namespace pendrel
