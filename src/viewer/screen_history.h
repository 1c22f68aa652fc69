// The screens a viewer has shown on its way through a text, so that B shows
// the screen before the one now shown exactly as it was shown. Screen copies
// are never kept, nor every start: the start of every 16th screen is kept in
// a compact array, and of every screen a search jumped to; the starts between
// are found again by filling the screens from the kept start before them
// without showing them, and the starts so found are held until B leaves
// them, so that going back costs about one filled screen a screen. Past
// most_kept_starts (some ten million lines of text) the kept starts are kept
// twice as far apart, so memory stays bounded. What it owns: those starts,
// which screens had the short command line (as the changes of it), and the
// start now shown.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "console/line_input.h"
#include "console/screen_size.h"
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

/// A screen start in 16 bytes: the offset whole; the line count (below
/// 2^47), whether the byte before ended a line, and the empty-line run
/// (held up to 32,767: a longer run hides the next empty line alike).
struct PackedStart {
  std::uint64_t offset = 0;
  std::uint64_t line_and_run = 0;
};

/// A screen a search put where it is: it does not follow the screen before it.
struct JumpStart {
  std::size_t screen = 0;  // its place in the history
  PackedStart start;
};

/// Screens between kept starts at first, and the most starts kept so apart
/// before they are kept further apart (16 bytes each).
inline constexpr std::size_t first_screen_spacing = 16;
inline constexpr std::size_t most_kept_starts = std::size_t{1} << 16;

/// Screens `from` on were filled at `size`, up to the next change.
struct SizeChange {
  std::size_t from = 0;
  ScreenSize size;
};

/// The screens shown, in the order met on the way forward, and the one now shown.
struct ScreenHistory {
  std::vector<PackedStart> spaced;         // the start of screen i * spacing at i
  std::vector<JumpStart> jumps;            // in screen order
  std::vector<std::size_t> short_changes;  // the screens whose command line differs from the one before's (before 0: long)
  std::size_t spacing = first_screen_spacing;
  std::size_t count = 0;    // screens in the history
  std::size_t current = 0;  // the screen now shown; meaningless when count is 0
  ScreenStart shown;        // where the screen now shown began
  std::vector<ScreenStart> filled;  // the starts of screens filled_from, filled_from + 1, ... found by the last fill
  std::size_t filled_from = 0;
  std::vector<SizeChange> sizes;  // in screen order; empty: every screen at the size the screen has now
  // While step_back fills a screen: the size it was shown at; nullopt: the size the screen has now.
  std::optional<ScreenSize> filling;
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

/// The screen changed from `before` to `now`: the screen now shown stays
/// where it begins and is shown at `now` from here on, the screens after it
/// are forgotten, and those before it are found again at the size they were shown at.
void resize_screens(ScreenHistory& history, const ScreenSize& before, const ScreenSize& now);

/// Makes the screen before the one now shown current (the first stays the
/// first) and returns where it began; nullopt before any. `screen_after`
/// fills at most `spacing` - 1 screens from a kept start to find it, and
/// none when the last fill found it already.
std::optional<ScreenStart> step_back(ScreenHistory& history, const ScreenAfter& screen_after);

}  // namespace pendrel

namespace pendrel {

/// True when two positions are the same place in a source.
inline bool same_position(const InputPosition& a, const InputPosition& b) {
  return a.offset == b.offset && a.after_line_end == b.after_line_end;
}

}  // namespace pendrel
