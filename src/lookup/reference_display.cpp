#include "lookup/reference_display.h"

#include "lookup/line_table.h"
#include "lookup/passage_walk.h"
#include "lookup/reference_key.h"
#include "screen/screen.h"
#include "viewer/viewer_rules.h"

namespace pendrel {
namespace {

struct Display {
  InputFile chapter;
  PassageWalk walk;
  PassageLine line;  // the catch-up copy of the first S reads into it
  bool finished = false;
  bool saving = false;

  explicit Display(const Passage& passage) : walk{chapter, passage} {}
};

bool page_goes_on(Display& d, int rows) {
  if (d.walk.passage.open_ended) return walk_goes_on(d.walk) && rows < rows_per_screen;
  // Deliberate: a bounded page fills while rows <= 21, one row more than an
  // open-ended page, and it does not look for the end of the file.
  return rows <= rows_per_screen && walk_goes_on(d.walk);
}

void show_page(Console& console, Display& d, SaveFile& save) {
  int rows = 0;
  while (page_goes_on(d, rows)) {
    PassagePiece piece = next_piece(d.walk);
    if (d.saving) save_line(save, piece.text);
    if (piece.shown) rows += write_text_rows(console, piece.text);
  }
  // Deliberate: one line short of the end line already finishes the passage,
  // so the short command line comes while the end line itself is still unread.
  const Passage& passage = d.walk.passage;
  if (!passage.open_ended && d.walk.line_number >= passage.end_line - 1) d.finished = true;
}

void start_saving(Display& d, SaveFile& save) {
  const Passage& passage = d.walk.passage;
  begin_saved_piece(save, reference_heading, spell_reference(passage.key_field), SubjectEnd::none);
  d.saving = true;
  long long lines_read = d.walk.line_number - passage.start_line + 1;
  if (copies_lines_read(lines_read)) {
    skip_to_start_line(d.chapter, passage.start_line, passage.line_table);
    save_next_lines(save, d.chapter, d.line, lines_read);
  }
}

}  // namespace

void show_reference_passage(Console& console, const Passage& passage, SaveFile& save) {
  Display d(passage);
  open_for_reading(d.chapter, passage.chapter_file);
  start_walk(d.walk);
  bool saved_last = false;  // a page after S shows no text
  for (;;) {
    clear_screen(console);
    if (!saved_last) show_page(console, d, save);
    ViewerCommand command = ask_command(console, d.finished || at_file_end(d.chapter), PromptStyle::passage);
    if (command == ViewerCommand::exit) break;
    saved_last = command == ViewerCommand::save;
    if (command == ViewerCommand::display_again) {
      restart_walk(d.walk);
    } else if (saved_last && !d.saving) {
      start_saving(d, save);
    }
  }
  if (d.saving) end_saved_piece(save);
  close_file(d.chapter);
}

}  // namespace pendrel
