// The moves that only single keys make at a terminal: one line further on
// or back, and the last screen. Each shows its screen through the pages of
// the viewer loop (viewer_page.h), so the screen history, the lines read and
// saving stay as C and B keep them; a move that has nowhere to go draws
// nothing and returns false.
#pragma once

#include <optional>

#include "console/console.h"
#include "screen/line_rows.h"
#include "screen/screen.h"
#include "viewer/viewer_page.h"

namespace pendrel {

/// The screen that begins one shown line after the screen now shown, when
/// the text goes on after it.
template <typename Text>
bool viewer_line_forward(Console& console, Text& text, ViewerState& v, SaveFile& save) {
  std::optional<ScreenStart> shown = current_screen(v.screens);
  if (v.blank || !shown || !viewer_goes_on(text)) return false;
  long long after_current = viewer_line(text);
  viewer_go_to(text, *shown);
  // Past the first line shown, all its pieces, and the hidden lines before it.
  bool passed_shown = false;
  while (viewer_goes_on(text)) {
    ViewerLine line = viewer_next_line(text);
    passed_shown = passed_shown || line.shown;
    if (passed_shown && line.ends_line) break;
  }
  show_next_viewer_page(console, text, v, save, after_current);
  return true;
}

/// Tests find every line back by reading on from the screen before, as
/// without a search; true goes back to finding it near a search's line.
inline bool line_back_near_search_allowed = true;

/// The start of the last line shown before line `end`, read on from `from`,
/// a place whose run of empty lines may not be known: a line counts only
/// once a piece with text (which ends any run) was read, and a line begins
/// where a piece that ended a line was read. nullopt when none counts.
template <typename Text>
std::optional<ScreenStart> last_line_start_from(Text& text, const ScreenStart& from, long long end) {
  viewer_go_to(text, from);
  std::optional<ScreenStart> target;
  bool line_start = from.position.after_line_end;
  bool known = false;
  while (viewer_goes_on(text)) {
    ScreenStart at = viewer_place(text);
    if (at.line >= end) break;
    ViewerLine line = viewer_next_line(text);
    known = known || !line.text.empty();
    if (known && line.shown && line_start) target = at;
    line_start = line.ends_line;
  }
  return target;
}

/// The screen that begins one shown line before the screen now shown; from
/// a page with no text, the last page that had some. The line is found by
/// reading on from where the screen before began, or from near the line a
/// search found.
template <typename Text>
bool viewer_line_back(Console& console, Text& text, ViewerState& v, SaveFile& save) {
  std::optional<ScreenStart> shown = current_screen(v.screens);
  if (!shown) return false;
  if (v.blank) {
    show_viewer_page_again(console, text, v, save, shown);
    return true;
  }
  auto fill = [&console, &text, &v](const ScreenStart& start) {
    return viewer_page_after(v.screens.filling.value_or(console.screen), console.at_terminal, console.utf8_text, text,
                             start);
  };
  std::optional<ScreenStart> before = step_back(v.screens, fill);
  if (!before || before->line >= shown->line) return false;  // the first screen: nothing before it
  // After a search's jump the line is found near the line found, when it
  // can be, rather than read on to from the screen before the jump.
  std::optional<ScreenStart> near;
  if (line_back_near_search_allowed && v.search && v.search->near_hit && v.search->near_hit->line >= before->line &&
      v.search->near_hit->line < shown->line) {
    near = last_line_start_from(text, *v.search->near_hit, shown->line);
  }
  ScreenStart target = near ? *near : *before;
  if (!near) {
    viewer_go_to(text, *before);
    bool line_start = true;
    while (viewer_goes_on(text)) {
      ScreenStart at = viewer_place(text);
      if (at.line >= shown->line) break;
      ViewerLine line = viewer_next_line(text);
      if (line.shown && line_start) target = at;
      line_start = line.ends_line;
    }
  }
  if (target.line == before->line) {
    show_viewer_page_again(console, text, v, save, before);
    return true;
  }
  viewer_go_to(text, target);
  show_next_viewer_page(console, text, v, save, shown->line);
  return true;
}

/// A page read as show_next_viewer_page reads it (saved while saving,
/// counted as read and as a screen shown), nothing written; its rows
/// counted as viewer_page_after counts them on the console's screen.
template <typename Text>
void pass_viewer_page(const Console& console, Text& text, ViewerState& v, SaveFile& save) {
  const ScreenSize& screen = console.screen;
  const bool utf8 = console.utf8_text;
  long long after_current = viewer_line(text);
  ScreenStart start = viewer_place(text);
  start.short_line = false;
  UnreadStretch unread;
  const int page = page_rows(screen);
  const int width = text_width(screen);
  int rows = 0;
  LineRows line_rows;
  while (viewer_page_goes_on(text, rows, page)) {
    ViewerLine line = viewer_next_line(text);
    if (v.saving && is_unread(v.read, line.before, unread)) save_line(save, line.text);
    rows += page_line_rows(line_rows, line, console.at_terminal, utf8, width);
  }
  viewer_page_shown(text);
  if (viewer_line(text) == start.line) return;
  mark_read(v.read, start.line, viewer_line(text), start.position);
  start.short_line = viewer_at_end(text);
  record_screen(v.screens, start, after_current);
}

/// The last screen of the text: the pages on the way read as C reads them,
/// only the last one shown.
template <typename Text>
bool viewer_last_screen(Console& console, Text& text, ViewerState& v, SaveFile& save) {
  if (v.blank || !viewer_goes_on(text)) return false;
  while (viewer_goes_on(text)) pass_viewer_page(console, text, v, save);
  show_viewer_page_again(console, text, v, save, current_screen(v.screens));
  return true;
}

}  // namespace pendrel
