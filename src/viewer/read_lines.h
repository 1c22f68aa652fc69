// Which lines of a text a viewer has read since it was opened or last read
// from its start, so that each line reaches the save file once: lines shown
// again by B, or again on the way forward, are not saved again, and lines a
// search passed over are not read. Kept as runs of line numbers, each with
// the file position of its first line for the catch-up copy of the first S.
#pragma once

#include <cstddef>
#include <vector>

#include "console/line_input.h"

namespace pendrel {

/// Lines first .. end - 1, read; `position` is where line `first` is read.
struct ReadRun {
  long long first = 0;
  long long end = 0;
  InputPosition position;
};

/// The runs in line order, none touching another.
struct ReadLines {
  std::vector<ReadRun> runs;
};

/// Lines [begin, end) not yet read: the first such stretch at or after a line.
struct UnreadStretch {
  long long begin = 0;
  long long end = 0;
};

/// Forgets every line read.
void forget_read_lines(ReadLines& read);

/// Counts lines [first, end) as read; `position` is where line `first` is read.
void mark_read(ReadLines& read, long long first, long long end, const InputPosition& position);

/// How many lines have been read.
long long read_line_count(const ReadLines& read);

/// The first stretch of unread lines at or after `line`; its end is the
/// first read line after it, or the greatest count when none follows.
UnreadStretch unread_from(const ReadLines& read, long long line);

/// True when `line` is unread. `stretch` is a cache for lines asked in
/// rising order (start it empty: {0, 0}).
inline bool is_unread(const ReadLines& read, long long line, UnreadStretch& stretch) {
  if (line >= stretch.end) stretch = unread_from(read, line);
  return line >= stretch.begin;
}

}  // namespace pendrel
