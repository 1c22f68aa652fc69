#include "viewer/read_lines.h"

#include <algorithm>
#include <limits>

namespace pendrel {

void forget_read_lines(ReadLines& read) { read.runs.clear(); }

void mark_read(ReadLines& read, long long first, long long end, const InputPosition& position) {
  if (first >= end) return;
  auto& runs = read.runs;
  // On the way forward the last run goes on: it is the only one that touches.
  if (!runs.empty() && runs.back().first <= first && first <= runs.back().end) {
    ReadRun& last = runs.back();
    if (last.first == first) last.position = position;
    last.end = std::max(last.end, end);
    return;
  }
  // The runs that touch [first, end) merge into one.
  auto from =
      std::lower_bound(runs.begin(), runs.end(), first, [](const ReadRun& r, long long l) { return r.end < l; });
  auto to = from;
  ReadRun merged{first, end, position};
  for (; to != runs.end() && to->first <= end; ++to) {
    if (to->first < merged.first) {
      merged.first = to->first;
      merged.position = to->position;
    }
    merged.end = std::max(merged.end, to->end);
  }
  if (from == to) {
    runs.insert(from, merged);
  } else {
    *from = merged;
    runs.erase(from + 1, to);
  }
}

long long read_line_count(const ReadLines& read) {
  long long count = 0;
  for (const ReadRun& run : read.runs) count += run.end - run.first;
  return count;
}

UnreadStretch unread_from(const ReadLines& read, long long line) {
  constexpr long long none = std::numeric_limits<long long>::max();
  const auto& runs = read.runs;
  // The first run that ends after `line`.
  auto run = std::upper_bound(runs.begin(), runs.end(), line, [](long long l, const ReadRun& r) { return l < r.end; });
  if (run == runs.end()) return {line, none};
  if (run->first > line) return {line, run->first};
  auto after = run + 1;
  return {run->end, after == runs.end() ? none : after->first};
}

}  // namespace pendrel
