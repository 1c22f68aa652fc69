// The pages of the one viewer loop (viewer_loop.h): what a viewer call keeps
// (the read lines, the screen history, the search, whether it saves, the
// command line of the page shown), and how a page of its text is shown,
// filled without showing, shown next and shown again. The text a viewer
// reads, a document or a looked-up passage, supplies only what differs,
// as free functions on its own struct (found by argument-dependent lookup):
//
//   ScreenStart viewer_place(const Text&)       where the text stands
//   void viewer_go_to(Text&, const ScreenStart&) back (or forth) to a place
//   long long viewer_line(const Text&)          lines read before where it stands
//   bool viewer_goes_on(Text&)                  it has lines left
//   bool viewer_page_goes_on(Text&, int rows, int page_rows)  the page is not full yet
//   ViewerLine viewer_next_line(Text&)          reads and counts the next line
//   UsualRows viewer_usual_rows(Console&, Text&, int rows_left)  shows usual lines at once, or none
//   void viewer_page_shown(Text&)               after every page shown
//   bool viewer_at_end(Text&)                   a new page gets the short command line
//
// and, as constants of the struct, `prompt_style`, `blank_pages`,
// `pads_rows` and `saves_before_showing` (below). Saving and the loop take a few more (viewer_loop.h).
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "console/usual_rows.h"
#include "screen/line_rows.h"
#include "screen/screen.h"
#include "viewer/read_lines.h"
#include "viewer/save_file.h"
#include "viewer/screen_history.h"
#include "viewer/viewer_search.h"

namespace pendrel {

/// A line of a viewer's text as read.
struct ViewerLine {
  std::string_view text;    // valid until the next read of the text
  long long before = 0;     // the text's line count before it
  bool shown = false;       // it takes rows on the screen
  bool searchable = false;  // a search looks at it
  bool ends_line = true;    // it ends its file line: a long line is read in more pieces than one
};

/// What one viewer call keeps while it shows a text.
struct ViewerState {
  ReadLines read;         // the lines read at least once since the start or the last D
  ScreenHistory screens;  // the pages shown since then
  std::optional<LastSearch> search;
  bool saving = false;
  bool blank = false;       // the page now shown holds no text (only where a text has blank pages)
  bool short_line = false;  // the command line of the page now shown is the short one
  bool marks_search = false;  // at a terminal, the next page shown has the searched words in reverse video
};

// A text's constants:
//   prompt_style          where its command line goes (PromptStyle)
//   blank_pages           true: the screen is cleared as a page begins, and a
//                         page with nothing left is a blank page; false: it is
//                         cleared before each line read while no row is shown,
//                         and a page with nothing left leaves the screen as it was
//   pads_rows             a short line is padded with blanks to the text width
//   saves_before_showing  a line is saved before its rows are written

/// Shows a page from where the text stands, `start`; while saving, a line is
/// saved the first time it is read. Returns whether a line was read.
// Always inlined: the page is paged in one call with its recording.
template <typename Text>
[[gnu::always_inline]] inline bool show_viewer_page(Console& console, Text& text, ViewerState& v, SaveFile& save,
                                                    const ScreenStart& start) {
  if constexpr (Text::blank_pages) clear_screen(console);
  UnreadStretch unread;
  const int page = page_rows(console.screen);
  int rows = 0;
  LineRows line_rows;  // at a terminal: the long line being written
  const bool marking = v.marks_search && v.search.has_value();
  v.marks_search = false;
  while (viewer_page_goes_on(text, rows, page)) {
    if constexpr (!Text::blank_pages) {
      if (rows == 0) clear_screen(console);
    }
    if (!v.saving && !line_rows.open && !marking) {
      if (UsualRows shown = viewer_usual_rows(console, text, page - rows); shown.lines > 0) {
        rows += shown.rows;
        continue;
      }
    }
    ViewerLine line = viewer_next_line(text);
    bool save_it = v.saving && is_unread(v.read, line.before, unread);
    if (Text::saves_before_showing && save_it) save_line(save, line.text);
    if (console.at_terminal) {
      if (line.shown || line_rows.open) {
        std::string_view shown = line.shown ? line.text : std::string_view{};
        std::vector<Marked> marks;
        if (marking && line.searchable) marks = search_marks(shown, *v.search);
        rows += write_piece_rows(console, line_rows, shown, line.ends_line, marks);
      }
    } else if (line.shown) {
      rows += Text::pads_rows ? write_padded_rows(console, line.text) : write_text_rows(console, line.text);
    }
    if (!Text::saves_before_showing && save_it) save_line(save, line.text);
  }
  end_open_line(console, line_rows);
  viewer_page_shown(text);
  bool read = viewer_line(text) != start.line;
  if constexpr (Text::blank_pages) v.blank = !read;
  if (!read) return false;
  mark_read(v.read, start.line, viewer_line(text), start.position);
  return true;
}

/// The rows a line read for a page takes: at a terminal its pieces join on
/// the rows `line_rows` holds open; on the specified screen each shown line
/// takes its own rows.
inline int page_line_rows(LineRows& line_rows, const ViewerLine& line, bool at_terminal, bool utf8, int width) {
  if (at_terminal) {
    if (!line.shown && !line_rows.open) return 0;
    return count_piece_rows(line_rows, line.shown ? text_columns(line.text, utf8) : 0, line.ends_line, width);
  }
  return line.shown ? text_rows(line.text, width, utf8) : 0;
}

/// Where the page after the one that begins at `start` begins: its lines
/// read as a page reads them, nothing shown, saved or counted as read.
/// `at_terminal`: the page as a terminal's page takes its rows; `utf8`: a
/// character is a column.
template <typename Text>
ScreenStart viewer_page_after(const ScreenSize& screen, bool at_terminal, bool utf8, Text& text,
                              const ScreenStart& start) {
  viewer_go_to(text, start);
  const int page = page_rows(screen);
  const int width = text_width(screen);
  int rows = 0;
  LineRows line_rows;
  while (viewer_page_goes_on(text, rows, page)) {
    ViewerLine line = viewer_next_line(text);
    rows += page_line_rows(line_rows, line, at_terminal, utf8, width);
  }
  return viewer_place(text);
}

/// The page that follows, from where the text stands; `after_current` is the
/// line where the page after the one now shown begins. A page shown before
/// gets the command line it had then.
template <typename Text>
void show_next_viewer_page(Console& console, Text& text, ViewerState& v, SaveFile& save, long long after_current) {
  ScreenStart start = viewer_place(text);
  start.short_line = false;
  bool read = show_viewer_page(console, text, v, save, start);
  v.short_line = viewer_at_end(text);
  if (!read) return;
  start.short_line = v.short_line;
  v.short_line = record_screen(v.screens, start, after_current).short_line;
}

/// A page shown before, again, exactly as it was shown, command line
/// included; none shown yet: a page with nothing left, as C at the end.
template <typename Text>
void show_viewer_page_again(Console& console, Text& text, ViewerState& v, SaveFile& save,
                            const std::optional<ScreenStart>& start) {
  if (start) viewer_go_to(text, *start);
  show_viewer_page(console, text, v, save, start ? *start : viewer_place(text));
  v.short_line = start && !v.blank ? start->short_line : viewer_at_end(text);
}

}  // namespace pendrel
