#include "lookup/reference_display.h"

#include <optional>

#include "lookup/line_table.h"
#include "lookup/passage_walk.h"
#include "lookup/reference_key.h"
#include "screen/screen.h"
#include "viewer/read_lines.h"
#include "viewer/screen_history.h"
#include "viewer/viewer_help.h"
#include "viewer/viewer_rules.h"
#include "viewer/viewer_search.h"

namespace pendrel {
namespace {

// Lines are counted here by the line number before them, as the walk stands
// before reading them, so the passage's first line is start line - 1.
struct Display {
  InputFile chapter;
  PassageWalk walk;
  PassageLine line;  // the catch-up copy of the first S reads into it
  ReadLines read;         // the lines read at least once since the start or the last D
  ScreenHistory screens;  // the pages shown since then
  std::optional<LastSearch> search;
  bool finished = false;
  bool saving = false;
  bool blank = false;  // the page now shown holds no text: after S, or C with nothing left
  bool short_line = false;  // the command line of the page now shown is the short one

  explicit Display(const Passage& passage) : walk{chapter, passage} {}
};

ScreenStart here(const Display& d) {
  WalkPlace place = walk_place(d.walk);
  return {place.position, place.line_number, place.empty_run};
}

void go_to(Display& d, const ScreenStart& start) {
  return_to_place(d.walk, WalkPlace{start.position, start.line, start.empty_run});
}

bool page_goes_on(Display& d, int rows) {
  if (d.walk.passage.open_ended) return walk_goes_on(d.walk) && rows < rows_per_screen;
  // Deliberate: a bounded page fills while rows <= 21, one row more than an
  // open-ended page, and it does not look for the end of the file.
  return rows <= rows_per_screen && walk_goes_on(d.walk);
}

// Clears the screen and shows a page from where the walk stands; while
// saving, a line is saved the first time it is read. Returns whether a line was read.
bool show_page(Console& console, Display& d, SaveFile& save) {
  clear_screen(console);
  ScreenStart start = here(d);
  UnreadStretch unread;
  int rows = 0;
  while (page_goes_on(d, rows)) {
    PassagePiece piece = next_piece(d.walk);
    if (d.saving && is_unread(d.read, piece.line - 1, unread)) save_line(save, piece.text);
    if (piece.shown) rows += write_text_rows(console, piece.text);
  }
  // Deliberate: one line short of the end line already finishes the passage,
  // so the short command line comes while the end line itself is still unread.
  const Passage& passage = d.walk.passage;
  if (!passage.open_ended && d.walk.line_number >= passage.end_line - 1) d.finished = true;
  d.blank = d.walk.line_number == start.line;
  if (d.blank) return false;
  mark_read(d.read, start.line, d.walk.line_number, start.position);
  return true;
}

// Where the page after the one that begins at `start` begins: its pieces
// read as show_page reads them, nothing shown, saved or counted as read.
ScreenStart page_after(Display& d, const ScreenStart& start) {
  go_to(d, start);
  int rows = 0;
  while (page_goes_on(d, rows)) {
    PassagePiece piece = next_piece(d.walk);
    if (piece.shown) rows += text_rows(piece.text);
  }
  return here(d);
}

// The command line a new page gets: the short one once the passage is
// finished (and, as D shows, ever after) or the file is at its end.
bool ends_passage(Display& d) { return d.finished || at_file_end(d.chapter); }

// The page that follows, from where the walk stands; `after_current` is the
// line where the page after the one now shown begins. A page shown before
// gets the command line it had then.
void show_next_page(Console& console, Display& d, SaveFile& save, long long after_current) {
  ScreenStart start = here(d);
  start.short_line = false;
  bool read = show_page(console, d, save);
  d.short_line = ends_passage(d);
  if (!read) return;
  start.short_line = d.short_line;
  d.short_line = record_screen(d.screens, start, after_current).short_line;
}

void show_next_page(Console& console, Display& d, SaveFile& save) { show_next_page(console, d, save, here(d).line); }

// A page shown before, again, exactly as it was shown, command line
// included; none shown yet: a page with nothing left, as C at the end.
void show_page_again(Console& console, Display& d, SaveFile& save, const std::optional<ScreenStart>& start) {
  if (start) go_to(d, *start);
  show_page(console, d, save);
  d.short_line = start && !d.blank ? start->short_line : ends_passage(d);
}

// The first S of a call: the piece's heading, then a copy of what was read so
// far, in the file's order; the walk then stands where it stood.
void start_saving(Display& d, SaveFile& save) {
  const Passage& passage = d.walk.passage;
  begin_saved_piece(save, reference_heading, spell_reference(passage.key_field), SubjectEnd::none);
  d.saving = true;
  if (!copies_lines_read(read_line_count(d.read))) return;
  InputPosition stood = file_position(d.chapter);
  for (const ReadRun& run : d.read.runs) {
    if (run.first == passage.start_line - 1) {
      skip_to_start_line(d.chapter, passage.start_line, passage.line_table);
    } else {
      seek_file(d.chapter, run.position);
    }
    save_next_lines(save, d.chapter, d.line, run.end - run.first);
  }
  if (!same_position(file_position(d.chapter), stood)) seek_file(d.chapter, stood);
}

// Looks for the words within the passage from the line after the one that
// begins at `from` (from the walk's place without one) and shows the page
// that begins with the line found; the lines passed over are not read.
// Hidden page footers are not looked at. Not found: the screen stays.
void search_from(Console& console, Display& d, SaveFile& save, const std::optional<ScreenStart>& from) {
  LastSearch& search = *d.search;
  ScreenStart stood = here(d);
  if (from) {
    go_to(d, *from);
    if (walk_goes_on(d.walk)) next_piece(d.walk);
  }
  std::optional<ScreenStart> hit;
  while (!hit && walk_goes_on(d.walk)) {
    ScreenStart at = here(d);
    PassagePiece piece = next_piece(d.walk);
    bool hidden = piece.footer && !d.walk.passage.open_ended;
    if (!hidden && holds_search(piece.text, search)) hit = ScreenStart{at.position, at.line, {}};
  }
  go_to(d, stood);
  if (!hit) {
    report_not_found(console, search);
    return;
  }
  search.hit = hit;
  go_to(d, *hit);  // the line found holds a word, so it ends any run of empty lines
  show_next_page(console, d, save, stood.line);
}

// After the help: the screen as it was, drawn again.
void redraw(Console& console, Display& d, SaveFile& save) {
  std::optional<ScreenStart> start = current_screen(d.screens);
  if (d.blank || !start) {
    clear_screen(console);
    d.short_line = ends_passage(d);
    return;
  }
  show_page_again(console, d, save, start);
}

}  // namespace

void show_reference_passage(Console& console, const Passage& passage, SaveFile& save) {
  Display d(passage);
  open_for_reading(d.chapter, passage.chapter_file);
  start_walk(d.walk);
  show_next_page(console, d, save);
  for (;;) {
    ViewerAnswer answer = ask_viewer_key(console, d.short_line, PromptStyle::passage, d.search.has_value());
    if (answer.key == ViewerKey::exit) break;
    switch (answer.key) {
      case ViewerKey::next: show_next_page(console, d, save); break;
      case ViewerKey::display_again:
        restart_walk(d.walk);
        forget_read_lines(d.read);
        forget_screens(d.screens);
        show_next_page(console, d, save);
        break;
      case ViewerKey::save:
        if (!d.saving) start_saving(d, save);
        // The page after S clears the screen and shows no text.
        clear_screen(console);
        d.blank = true;
        d.short_line = ends_passage(d);
        break;
      case ViewerKey::back:
        // From a page with no text, back is the last page that had some.
        if (d.blank) {
          show_page_again(console, d, save, current_screen(d.screens));
        } else {
          auto fill = [&d](const ScreenStart& start) { return page_after(d, start); };
          show_page_again(console, d, save, step_back(d.screens, fill));
        }
        break;
      case ViewerKey::search:
        d.search = search_of(answer);
        search_from(console, d, save, current_screen(d.screens));
        break;
      case ViewerKey::search_again:
        search_from(console, d, save, d.search->hit ? d.search->hit : current_screen(d.screens));
        break;
      case ViewerKey::help:
        show_viewer_help(console);
        redraw(console, d, save);
        break;
      case ViewerKey::exit: break;
    }
  }
  if (d.saving) end_saved_piece(save);
  close_file(d.chapter);
}

}  // namespace pendrel
