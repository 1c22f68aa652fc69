// The screens a viewer has shown on its way through a text, kept as where
// each began (a file position, a line count and the run of empty lines), so
// that B shows the screen before the one now shown exactly as it was shown.
// Screen copies are never kept: one start takes a few words.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "console/line_input.h"
#include "viewer/empty_run.h"

namespace pendrel {

/// Where a screen began: reading from here again shows the same rows.
struct ScreenStart {
  InputPosition position;  // where its first line is read
  long long line = 0;      // the viewer's line count before its first line
  EmptyRun empty_run;      // the run of empty lines before its first line
  bool short_line = false;  // it was shown under the short command line
};

/// The screens shown, in the order met on the way forward, and the one now shown.
struct ScreenHistory {
  std::vector<ScreenStart> starts;
  std::size_t current = 0;  // index into `starts` of the screen now shown; meaningless when empty
};

/// Forgets every screen (the text was read again from its start).
void forget_screens(ScreenHistory& history);

/// Counts a screen just shown from `start` as the one now shown. When it is
/// the screen that already follows the one now shown, that one becomes
/// current (and is returned as it was first recorded); otherwise the
/// screens after the one now shown are forgotten and it is added after it.
const ScreenStart& record_screen(ScreenHistory& history, const ScreenStart& start);

/// The screen now shown; nullopt before any.
std::optional<ScreenStart> current_screen(const ScreenHistory& history);

/// Makes the screen before the one now shown current (the first stays the
/// first) and returns where it began; nullopt before any.
std::optional<ScreenStart> step_back(ScreenHistory& history);

}  // namespace pendrel

namespace pendrel {

/// True when two positions are the same place in a source.
inline bool same_position(const InputPosition& a, const InputPosition& b) {
  return a.offset == b.offset && a.after_line_end == b.after_line_end;
}

}  // namespace pendrel
