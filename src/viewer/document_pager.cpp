#include "viewer/document_pager.h"

#include <array>

#include "console/input_file.h"
#include "screen/screen.h"

namespace pendrel {
namespace {

using LineBuffer = std::array<char, line_buffer_size>;

struct Pager {
  InputFile document;
  LineBuffer line;
  long long lines_read = 0;  // since the document was opened or last rewound
  EmptyRun empty_run;
  bool saving = false;
};

// Reads and shows lines until the screen holds 21 rows or the document ends.
// A line is shown from where the file holds it, not blank-filled in the line
// buffer first: a short one is padded with blanks past its characters, which
// is what a filled buffer would show.
void show_screen(Console& console, Pager& pager, SaveFile& save) {
  int rows = 0;
  while (!at_file_end(pager.document) && rows < rows_per_screen) {
    if (rows == 0) clear_screen(console);
    std::string_view text = read_line_view(pager.document, pager.line);
    if (counts_as_shown(pager.empty_run, text.empty())) rows += write_padded_rows(console, text);
    if (pager.saving) save_line(save, text);
    ++pager.lines_read;
  }
}

// The first S of a call: the piece's heading, then a copy of what was read so far.
void start_saving(Pager& pager, std::string_view title, SaveFile& save) {
  begin_saved_piece(save, document_heading, title, SubjectEnd::line);
  if (copies_lines_read(pager.lines_read)) {
    rewind_for_reading(pager.document);
    save_next_lines(save, pager.document, pager.line, pager.lines_read);
  }
  pager.saving = true;
}

}  // namespace

void show_document(Console& console, std::string_view name, std::string_view title, SaveFile& save) {
  Pager pager;
  open_for_reading(pager.document, name);
  ViewerCommand last = ViewerCommand::next;  // the first screen shows like a next one
  while (last != ViewerCommand::exit) {
    if (last != ViewerCommand::save) show_screen(console, pager, save);
    last = ask_command(console, at_file_end(pager.document), PromptStyle::pager);
    if (last == ViewerCommand::display_again) {
      rewind_for_reading(pager.document);
      pager.lines_read = 0;
    } else if (last == ViewerCommand::save && !pager.saving) {
      start_saving(pager, title, save);
    }
  }
  if (pager.saving) end_saved_piece(save);
  close_file(pager.document);
}

}  // namespace pendrel
