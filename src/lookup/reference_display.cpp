#include "lookup/reference_display.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "console/concat.h"

#include "console/usual_rows.h"
#include "lookup/line_table.h"
#include "lookup/passage_walk.h"
#include "lookup/reference_key.h"
#include "screen/screen.h"
#include "viewer/viewer_loop.h"
#include "viewer/viewer_rules.h"

namespace pendrel {
namespace {

// A passage as the viewer loop reads it: piece after piece of the walk.
// Lines are counted here by the line number before them, as the walk stands
// before reading them, so the passage's first line is start line - 1.
struct Display {
  static constexpr PromptStyle prompt_style = PromptStyle::passage;
  // Every page clears the screen, and S shows a page with no text.
  static constexpr bool blank_pages = true;
  static constexpr bool save_clears_page = true;
  static constexpr bool pads_rows = false;
  static constexpr bool saves_before_showing = true;

  InputFile chapter;
  PassageWalk walk;
  PassageLine line;  // the catch-up copy of the first S reads into it
  bool finished = false;
  std::optional<std::uint64_t> size;  // the file's bytes, asked once, at a terminal only
  Console& console;
  const PassageNames& names;
  bool noted = false;  // the passage's note is on the screen already

  Display(Console& on, const Passage& passage, const PassageNames& named)
      : walk{chapter, passage}, console(on), names(named) {}
};

ScreenStart viewer_place(const Display& d) {
  WalkPlace place = walk_place(d.walk);
  return {place.position, place.line_number, place.empty_run};
}

void viewer_go_to(Display& d, const ScreenStart& start) {
  return_to_place(d.walk, WalkPlace{start.position, start.line, start.empty_run});
}

long long viewer_line(const Display& d) { return d.walk.line_number; }

bool viewer_goes_on(Display& d) { return walk_goes_on(d.walk); }

bool viewer_page_goes_on(Display& d, int rows, int page_rows) {
  if (d.walk.passage.open_ended) return walk_goes_on(d.walk) && rows < page_rows;
  // Deliberate: a bounded page fills while rows <= 21, one row more than an
  // open-ended page, and it does not look for the end of the file.
  return rows <= page_rows && walk_goes_on(d.walk);
}

// Hidden page footers are not looked at by a search. At a terminal the
// empty piece that only takes the line end of a line filled to the buffer
// goes on in that line's row, as the pager's does: it takes no row and
// leaves the run of empty lines as it stands.
ViewerLine viewer_next_line(Display& d) {
  const bool goes_on = d.console.at_terminal && d.walk.line_number > d.walk.passage.start_line - 1 &&
                       !last_read_ended_line(d.chapter);
  const EmptyRun run = d.walk.empty_run;
  PassagePiece piece = next_piece(d.walk);
  if (goes_on && piece.text.empty()) {
    d.walk.empty_run = run;
    return {piece.text, piece.line - 1, false, true, piece.ends_line};
  }
  bool hidden = piece.footer && !d.walk.passage.open_ended;
  return {piece.text, piece.line - 1, piece.shown, !hidden, piece.ends_line};
}

UsualRows viewer_usual_rows(Console&, Display&, int) { return {}; }

void viewer_page_shown(Display& d) {
  // Deliberate: one line short of the end line already finishes the passage,
  // so the short command line comes while the end line itself is still unread.
  const Passage& passage = d.walk.passage;
  if (!passage.open_ended && d.walk.line_number >= passage.end_line - 1) d.finished = true;
  // The note goes under the first page only, on the row above the command line.
  if (!d.names.note.empty() && !d.noted) {
    d.noted = true;
    std::string note = d.names.note;
    const std::size_t width = static_cast<std::size_t>(text_width(d.console.screen));
    if (note.size() > width) note.resize(width);
    write_text(d.console, concat("\x1b[", std::to_string(note_row(d.console.screen)), ";1H"));
    write_padded_line(d.console, note, width);
  }
}

// A bounded passage by its lines, an open-ended one by its file's bytes.
std::string viewer_label(const Display& d) { return manual_form(d.walk.passage.key_field); }

ViewerProgress viewer_progress(Display& d) {
  const Passage& passage = d.walk.passage;
  if (d.finished || at_file_end(d.chapter)) return {1, 1};
  if (!passage.open_ended) {
    auto done = static_cast<std::uint64_t>(std::max(0LL, d.walk.line_number - (passage.start_line - 1)));
    return {done, static_cast<std::uint64_t>(std::max(1, passage.end_line - passage.start_line))};
  }
  if (!d.size) d.size = file_status(d.chapter).size;
  return {file_position(d.chapter).offset, *d.size};
}

// The command line a new page gets: the short one once the passage is
// finished (and, as D shows, ever after) or the file is at its end.
bool viewer_at_end(Display& d) { return d.finished || at_file_end(d.chapter); }

void viewer_restart(Display& d) { restart_walk(d.walk); }

void viewer_begin_piece(Display& d, SaveFile& save) {
  const std::string& named = d.names.subject;
  std::string subject = named.empty() ? spell_reference(d.walk.passage.key_field) : named;
  begin_saved_piece(save, reference_heading, subject, SubjectEnd::none);
}

InputFile& viewer_file(Display& d) { return d.chapter; }

long long viewer_first_line(const Display& d) { return d.walk.passage.start_line - 1; }

void viewer_stand_at_first_line(Display& d) {
  skip_to_start_line(d.chapter, d.walk.passage.start_line, d.walk.passage.line_table);
}

std::span<char> viewer_copy_buffer(Display& d) { return d.line; }

}  // namespace

void show_reference_passage(Console& console, const Passage& passage, SaveFile& save, const PassageNames& names,
                            const ViewerFollow* follow, bool saving) {
  Display d(console, passage, names);
  open_regular_for_reading(d.chapter, passage.chapter_file);
  start_walk(d.walk);
  run_viewer(console, d, save, follow, saving);
  close_file(d.chapter);
}

}  // namespace pendrel
