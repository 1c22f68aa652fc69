#include "lookup/reference_display.h"

#include <array>

#include "console/failure.h"
#include "lookup/reference_key.h"
#include "screen/screen.h"
#include "viewer/viewer_rules.h"

namespace pendrel {
namespace {

/// A short line of a bounded passage that starts with this many blanks is a page footer.
constexpr std::size_t footer_indent = 30;
constexpr std::size_t footer_max_length = 41;

using PassageLine = std::array<char, passage_buffer_size>;

struct Display {
  const Passage& passage;
  InputFile chapter;
  PassageLine line;
  long long line_number = 0;  // the last chapter-file line read
  long long empty_run = 0;
  bool finished = false;
  bool saving = false;
};

std::size_t read_passage_line(InputFile& chapter, PassageLine& line) {
  line.fill(' ');
  return read_line(chapter, line);
}

bool is_footer(const PassageLine& line, std::size_t n) {
  if (n < 1 || n > footer_max_length) return false;
  for (std::size_t i = 0; i < footer_indent; ++i) {
    if (line[i] != ' ') return false;
  }
  return true;
}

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
    d.empty_run = n == 0 ? d.empty_run + 1 : 0;
    if (d.saving) save_line(save, text);
    ++d.line_number;
    if (d.empty_run >= empty_run_limit) continue;
    if (!d.passage.open_ended && is_footer(d.line, n)) continue;
    rows += write_text_rows(console, text);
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
    skip_to_start_line(d.chapter, d.passage.start_line);
    save_next_lines(save, d.chapter, d.line, lines_read);
  }
}

}  // namespace

void skip_to_start_line(InputFile& chapter, int start_line) {
  rewind_for_reading(chapter);
  PassageLine line;
  for (int i = 1; i < start_line; ++i) read_passage_line(chapter, line);
}

long long count_passage_lines(InputFile& chapter) {
  rewind_for_reading(chapter);
  PassageLine line;
  long long count = 0;
  while (!at_file_end(chapter)) {
    read_passage_line(chapter, line);
    ++count;
  }
  return count;
}

void show_reference_passage(Console& console, const Passage& passage, SaveFile& save) {
  Display d{passage, {}, {}, 0, 0, false, false};
  open_for_reading(d.chapter, passage.chapter_file);
  // Deliberate: the file is opened and the skip runs before the start line is
  // tested, so a missing chapter file ends the run even for an unlisted key.
  skip_to_start_line(d.chapter, passage.start_line);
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
      skip_to_start_line(d.chapter, passage.start_line);
      d.line_number = passage.start_line - 1;
    } else if (saved_last && !d.saving) {
      start_saving(d, save);
    }
  }
  if (d.saving) end_saved_piece(save);
  close_file(d.chapter);
}

}  // namespace pendrel
