#include "lookup/passage_lines.h"

namespace pendrel {
namespace {

/// A page footer is no longer than this.
constexpr std::size_t footer_max_length = 41;

}  // namespace

std::size_t read_passage_line(InputFile& chapter, PassageLine& line) {
  // A short piece then has blanks after it, not the tail of the previous piece, when the buffer is
  // reused.
  line.fill(' ');
  return read_line(chapter, line);
}

bool is_page_footer(std::string_view line) {
  if (line.empty() || line.size() > footer_max_length) return false;
  // Blanks up to the indent, or to the end of a shorter line.
  const std::size_t blanks = line.size() < footer_indent ? line.size() : footer_indent;
  for (std::size_t i = 0; i < blanks; ++i) {
    if (line[i] != ' ') return false;
  }
  return true;
}

void open_regular_file(InputFile& file, std::string_view name) { open_regular_for_reading(file, name); }

void skip_to_start_line(InputFile& chapter, int start_line) {
  rewind_for_reading(chapter);
  PassageLine line;
  for (int i = 1; i < start_line; ++i) read_passage_line(chapter, line);
}

long long count_passage_lines(InputFile& chapter) {
  rewind_for_reading(chapter);
  PassageLine line;
  long long count = 0;
  while (!at_file_end(chapter)) {
    read_passage_line(chapter, line);
    ++count;
  }
  return count;
}

}  // namespace pendrel
