// What a line of a chapter file is to the indexer: the chapter heading, a
// section or subsection heading, a numbered paragraph, an inserted paragraph
// (7.1/3), an empty line, or other text. Reads one line as the reader reads
// it (a piece of at most 156 characters) and nothing around it.
#pragma once

#include <string_view>

namespace pendrel::indexer {

enum class LineKind { other, empty, chapter_heading, node_heading, paragraph, inserted_paragraph };

/// A line's kind and the numbers it carries (0 where none).
struct LineShape {
  LineKind kind = LineKind::other;
  int section = 0;
  int subsection = 0;
  int paragraph = 0;
};

/// What `line` is in chapter `chapter`'s file. `at_column_1` is false for the
/// second and later pieces of a file line longer than a piece: those are
/// other text. The chapter heading is recognised only where `chapter_heading_wanted`.
LineShape line_shape(std::string_view line, int chapter, bool at_column_1, bool chapter_heading_wanted);

}  // namespace pendrel::indexer
