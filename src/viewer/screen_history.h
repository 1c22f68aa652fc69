// The screens a viewer has shown on its way through a text, so that B shows
// the screen before the one now shown exactly as it was shown. Screen copies
// are never kept, nor every start: the start of every 16th screen (more
// apart as a text grows long, so never more than a few hundred starts) and
// of every screen a search jumped to is kept whole, and the starts between
// are found again by filling the screens from the kept start before them
// without showing them. What it owns: those starts, which screens had the
// short command line (as the changes of it), and the start now shown.
#pragma once

#include <cstddef>
#include <functional>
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

/// The start of the screen that follows the one that begins at a start,
/// found by filling that screen without showing, saving or counting it.
using ScreenAfter = std::function<ScreenStart(const ScreenStart&)>;

/// A screen start kept whole.
struct KeptStart {
  std::size_t screen = 0;  // its place in the history
  ScreenStart start;
  bool jump = false;  // a search put it there: it does not follow the screen before it
};

/// Screens kept apart at first, and the most kept before they are kept further apart.
inline constexpr std::size_t first_screen_spacing = 16;
inline constexpr std::size_t most_spaced_starts = 256;

/// The screens shown, in the order met on the way forward, and the one now shown.
struct ScreenHistory {
  std::vector<KeptStart> kept;  // in screen order: screen 0, every `spacing`th, every jump
  std::vector<std::size_t> short_changes;  // the screens whose command line differs from the one before's (before 0: long)
  std::size_t count = 0;    // screens in the history
  std::size_t current = 0;  // the screen now shown; meaningless when count is 0
  ScreenStart shown;        // where the screen now shown began
  std::size_t spacing = first_screen_spacing;
  std::size_t spaced = 0;  // the kept starts that are not jumps
};

/// Forgets every screen (the text was read again from its start).
void forget_screens(ScreenHistory& history);

/// Counts a screen just shown from `start` as the one now shown; `after_current`
/// is the line where the screen after the one now shown begins (where the text
/// stood before `start` was gone to). When that screen is already the one that
/// follows, it becomes current (and is returned as it was first recorded);
/// otherwise the screens after the one now shown are forgotten and it is added.
ScreenStart record_screen(ScreenHistory& history, const ScreenStart& start, long long after_current);

/// The screen now shown; nullopt before any.
std::optional<ScreenStart> current_screen(const ScreenHistory& history);

/// Makes the screen before the one now shown current (the first stays the
/// first) and returns where it began; nullopt before any. `screen_after`
/// fills at most `spacing` - 1 screens from a kept start to find it.
std::optional<ScreenStart> step_back(ScreenHistory& history, const ScreenAfter& screen_after);

}  // namespace pendrel

namespace pendrel {

/// True when two positions are the same place in a source.
inline bool same_position(const InputPosition& a, const InputPosition& b) {
  return a.offset == b.offset && a.after_line_end == b.after_line_end;
}

}  // namespace pendrel
