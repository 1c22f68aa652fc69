#include "lookup/line_table.h"

#include <algorithm>
#include <cstddef>
#include <iterator>

#include "catalogue/reference_index.h"
#include "lookup/passage_lines.h"

namespace pendrel {
namespace {

/// With no limit given, a table ends where a start line of an index file can
/// no longer follow; a caller whose index holds later start lines says so.
constexpr long long max_lines_before_start = max_start_line - 1;

std::uint64_t packed(const InputPosition& position) { return position.offset * 2 + (position.after_line_end ? 1 : 0); }

InputPosition unpacked(std::uint64_t value) { return {value / 2, (value & 1) != 0}; }

// One pass over the file from its start, recording where each line ends.
void build(InputFile& chapter, LineTable& table, const FileStatus& status) {
  table.built = false;
  table.after.clear();
  rewind_for_reading(chapter);
  const long long most = table.line_limit > 0 ? table.line_limit : max_lines_before_start;
  while (static_cast<long long>(table.after.size()) < most && !at_file_end(chapter)) {
    pass_line(chapter, passage_buffer_size);
    table.after.push_back(packed(file_position(chapter)));
  }
  table.file = status;
  table.built = true;
}

}  // namespace

bool same_file_status(const FileStatus& a, const FileStatus& b) {
  return a.device == b.device && a.inode == b.inode && a.size == b.size && a.modified_ns == b.modified_ns;
}

void pass_lines_through(InputFile& chapter, long long first, long long last, const LineTable& table) {
  long long known = table.built ? std::min(last, static_cast<long long>(table.after.size())) : 0;
  if (known >= first) {
    seek_file(chapter, unpacked(table.after[static_cast<std::size_t>(known - 1)]));
    first = known + 1;
  }
  for (long long line = first; line <= last; ++line) pass_line(chapter, passage_buffer_size);
}

void note_line_end(LineTable& table, long long line, InputPosition end) {
  if (line == static_cast<long long>(table.after.size()) + 1 && line <= max_start_line) {
    table.after.push_back(packed(end));
  }
}

void stand_after_noted_lines(InputFile& chapter, long long lines, LineTable& table) {
  long long known = std::min(lines, static_cast<long long>(table.after.size()));
  seek_file(chapter, known > 0 ? unpacked(table.after[static_cast<std::size_t>(known - 1)]) : InputPosition{});
  for (long long line = known + 1; line <= lines; ++line) {
    pass_line(chapter, passage_buffer_size);
    note_line_end(table, line, file_position(chapter));
  }
}

void note_line_end(NotedLines& table, long long line, InputPosition end) {
  if (line != table.read + 1 || line > max_start_line) return;
  table.read = line;
  table.after_read = packed(end);
  // Lines are noted one after another: the next line wanted is the only one to look at.
  if (table.next_wanted < table.wanted.size() && table.wanted[table.next_wanted] == line) {
    table.noted.emplace_back(line, packed(end));
    ++table.next_wanted;
  }
}

void stand_after_noted_lines(InputFile& chapter, long long lines, NotedLines& table) {
  long long known = 0;
  std::uint64_t at = 0;
  if (lines >= table.read) {
    known = table.read;
    at = table.after_read;
  } else {
    auto after = std::upper_bound(table.noted.begin(), table.noted.end(), lines,
                                  [](long long line, const std::pair<long long, std::uint64_t>& n) { return line < n.first; });
    if (after != table.noted.begin()) {
      known = std::prev(after)->first;
      at = std::prev(after)->second;
    }
  }
  seek_file(chapter, known > 0 ? unpacked(at) : InputPosition{});
  for (long long line = known + 1; line <= lines; ++line) {
    pass_line(chapter, passage_buffer_size);
    note_line_end(table, line, file_position(chapter));
  }
}

void read_to_noted_line(InputFile& chapter, long long last, LineTable& table) {
  if (last > static_cast<long long>(table.after.size())) stand_after_noted_lines(chapter, last, table);
}

LineTable& chapter_line_table(ChapterLineTables& tables, int division) { return tables.chapters[division]; }

long long furthest_start_line(const ReferenceIndex& index, int division) {
  long long furthest = 1;
  const CatalogueDivision& of = index.catalogue->divisions[static_cast<std::size_t>(division)];
  for (int p = of.first_position; p < of.first_position + of.size; ++p) {
    furthest = std::max<long long>(furthest, index.start_line[static_cast<std::size_t>(p)]);
  }
  return furthest;
}

void skip_to_start_line(InputFile& chapter, int start_line, LineTable* table) {
  if (table) {
    pass_lines_from_start(chapter, start_line - 1LL, *table);
  } else {
    skip_to_start_line(chapter, start_line);
  }
}

void pass_lines_from_start(InputFile& chapter, long long lines, LineTable& table) {
  rewind_for_reading(chapter);
  if (lines <= 0) return;
  long long known = 0;
  // A file whose size tells nothing (a device) is read as it goes.
  FileStatus status = file_status(chapter);
  if (status.size > 0) {
    if (!table.built || !same_file_status(table.file, status)) {
      build(chapter, table, status);
      rewind_for_reading(chapter);
    }
    known = std::min(lines, static_cast<long long>(table.after.size()));
    if (known > 0) seek_file(chapter, unpacked(table.after[static_cast<std::size_t>(known - 1)]));
  }
  // Lines the table does not hold are read: past its last line, a start line
  // beyond the file's end fails where reading every line would.
  for (long long i = known; i < lines; ++i) pass_line(chapter, passage_buffer_size);
}

}  // namespace pendrel
