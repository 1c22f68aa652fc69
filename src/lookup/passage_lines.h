// How a chapter file is read: in pieces of 156 characters, each counted as a
// line (start and end lines are counted so), and what a page footer is. The
// pieces of a passage are read through PassageWalk (passage_walk.h).
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "console/input_file.h"

namespace pendrel {

/// Chapter files are read in pieces of this many characters; every piece
/// counts as a line, and start and end lines are counted in such lines. It
/// is the unit of the index, not of the screen: no screen size changes it,
/// so an index reads the same on a screen of any width.
inline constexpr std::size_t passage_buffer_size = 156;

using PassageLine = std::array<char, passage_buffer_size>;

/// Fills the line with blanks and reads the next piece into it; returns the
/// count stored. input_ended when nothing is left.
std::size_t read_passage_line(InputFile& chapter, PassageLine& line);

/// A page footer starts with this many blanks, then its page number.
inline constexpr std::size_t footer_indent = 30;

/// A page footer: 1 to 41 characters, the first footer_indent of them blanks.
bool is_page_footer(std::string_view line);

/// Opens a chapter or annex file for the command-line lookups and the
/// checker, which read only regular files: file_refused, naming it, for a
/// device, before anything is read.
void open_regular_file(InputFile& file, std::string_view name);

/// Rewinds the chapter file and passes over the lines before `start_line`.
void skip_to_start_line(InputFile& chapter, int start_line);

/// Counts the lines of an open chapter file as the display reads them.
long long count_passage_lines(InputFile& chapter);

}  // namespace pendrel
