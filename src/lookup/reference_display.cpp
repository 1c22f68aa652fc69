#include "lookup/reference_display.h"

#include <array>

#include "console/failure.h"
#include "lookup/line_table.h"
#include "lookup/reference_key.h"
#include "screen/screen.h"
#include "viewer/viewer_rules.h"

namespace pendrel {
namespace {

struct Display {
  const Passage& passage;
  InputFile chapter;
  PassageLine line;
  long long line_number = 0;  // the last chapter-file line read
  ShownLines shown;
  bool finished = false;
  bool saving = false;
};

bool page_goes_on(Display& d, int rows) {
  if (d.passage.open_ended) return !at_file_end(d.chapter) && rows < rows_per_screen;
  // Deliberate: a bounded page fills while rows <= 21, one row more than an
  // open-ended page, and it does not look for the end of the file.
  return rows <= rows_per_screen && d.line_number < d.passage.end_line;
}

void show_page(Console& console, Display& d, SaveFile& save) {
  int rows = 0;
  while (page_goes_on(d, rows)) {
    std::size_t n = read_passage_line(d.chapter, d.line);
    std::string_view text(d.line.data(), n);
    bool shown = line_is_shown(d.shown, text);
    if (d.saving) save_line(save, text);
    ++d.line_number;
    if (shown) rows += write_text_rows(console, text);
  }
  // Deliberate: one line short of the end line already finishes the passage,
  // so the short command line comes while the end line itself is still unread.
  if (!d.passage.open_ended && d.line_number >= d.passage.end_line - 1) d.finished = true;
}

void start_saving(Display& d, SaveFile& save) {
  begin_saved_piece(save, reference_heading, spell_reference(d.passage.key_field), SubjectEnd::none);
  d.saving = true;
  long long lines_read = d.line_number - d.passage.start_line + 1;
  if (copies_lines_read(lines_read)) {
    skip_to_start_line(d.chapter, d.passage.start_line, d.passage.line_table);
    save_next_lines(save, d.chapter, d.line, lines_read);
  }
}

}  // namespace

void show_reference_passage(Console& console, const Passage& passage, SaveFile& save) {
  Display d{passage, {}, {}, 0, ShownLines{!passage.open_ended, 0}, false, false};
  open_for_reading(d.chapter, passage.chapter_file);
  // Deliberate: the file is opened and the skip runs before the start line is
  // tested, so a missing chapter file ends the run even for an unlisted key.
  skip_to_start_line(d.chapter, passage.start_line, passage.line_table);
  d.line_number = passage.start_line - 1;
  if (passage.start_line == 0) {
    close_file(d.chapter);
    fail(FailureKind::out_of_range, "Reference " + spell_reference(passage.key_field) + " is not in the index");
  }
  bool saved_last = false;  // a page after S shows no text
  for (;;) {
    clear_screen(console);
    if (!saved_last) show_page(console, d, save);
    ViewerCommand command = ask_command(console, d.finished || at_file_end(d.chapter), PromptStyle::passage);
    if (command == ViewerCommand::exit) break;
    saved_last = command == ViewerCommand::save;
    if (command == ViewerCommand::display_again) {
      skip_to_start_line(d.chapter, passage.start_line, passage.line_table);
      d.line_number = passage.start_line - 1;
    } else if (saved_last && !d.saving) {
      start_saving(d, save);
    }
  }
  if (d.saving) end_saved_piece(save);
  close_file(d.chapter);
}

}  // namespace pendrel
