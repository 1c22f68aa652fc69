// The reference display: shows one passage of a chapter file a screen at a
// time from its start line to its end under the command line, hides page
// footers inside bounded passages, and saves it on S as a chapter reference.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "console/console.h"
#include "console/input_file.h"
#include "viewer/save_file.h"

namespace pendrel {

/// Chapter files are read in pieces of this many characters; every piece
/// counts as a line, and start and end lines are counted in such lines.
inline constexpr std::size_t passage_buffer_size = 156;

/// One passage to show, as the chapter dialog found it.
struct Passage {
  std::string key_field;  // 11 characters: the key as built from the answers
  bool open_ended = false;
  int end_line = 0;
  int start_line = 0;  // 0: the index does not list the key
  std::string chapter_file;
};

/// Shows the passage until the user answers E. out_of_range when its start
/// line is 0 (nothing is shown); input_ended when a start or end line lies
/// beyond the end of the chapter file.
void show_reference_passage(Console& console, const Passage& passage, SaveFile& save);

/// Rewinds the chapter file and passes over the lines before `start_line`.
void skip_to_start_line(InputFile& chapter, int start_line);

/// Counts the lines of an open chapter file as the display reads them.
long long count_passage_lines(InputFile& chapter);

}  // namespace pendrel
