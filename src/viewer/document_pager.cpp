#include "viewer/document_pager.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include "console/input_file.h"
#include "console/usual_rows.h"
#include "screen/screen.h"
#include "viewer/viewer_loop.h"

namespace pendrel {
namespace {

using LineBuffer = std::array<char, line_buffer_size>;
static_assert(line_buffer_size == usual_piece, "the usual rows are read as the pager reads a line");

// A document as the viewer loop reads it: line after line of its file, each
// the piece a read into the 80-character line buffer gives.
struct Pager {
  static constexpr PromptStyle prompt_style = PromptStyle::pager;
  // Deliberate: C with nothing left leaves the screen as it was, and S
  // writes only the command line again.
  static constexpr bool blank_pages = false;
  static constexpr bool save_clears_page = false;
  // A line is shown from where the file holds it, not blank-filled in the
  // line buffer first: a short one is padded with blanks past its
  // characters, which is what a filled buffer would show.
  static constexpr bool pads_rows = true;
  static constexpr bool saves_before_showing = false;

  InputFile document;
  LineBuffer line;
  std::string_view title;
  long long lines_read = 0;  // where the document stands: lines read since it was opened or last rewound
  EmptyRun empty_run;
  std::optional<std::uint64_t> size;  // the file's bytes, asked once, at a terminal only
  bool at_terminal = false;           // drawn for a terminal: a line's pieces go on in one row
};

ScreenStart viewer_place(const Pager& pager) {
  return {file_position(pager.document), pager.lines_read, pager.empty_run};
}

void viewer_go_to(Pager& pager, const ScreenStart& place) {
  seek_file(pager.document, place.position);
  pager.lines_read = place.line;
  pager.empty_run = place.empty_run;
}

long long viewer_line(const Pager& pager) { return pager.lines_read; }

bool viewer_goes_on(Pager& pager) { return !at_file_end(pager.document); }

// A screen is full once it holds its rows (21), or the document has ended.
bool viewer_page_goes_on(Pager& pager, int rows, int page_rows) {
  return !at_file_end(pager.document) && rows < page_rows;
}

ViewerLine viewer_next_line(Pager& pager) {
  // At a terminal the empty piece that only takes the line end of a line
  // filled to the buffer goes on in that line's row: it is no empty line,
  // takes no row and leaves the run of empty lines as it stands. A pipe
  // shows it as a row of its own, one of the run.
  const bool goes_on = pager.at_terminal && pager.lines_read > 0 && !pager.document.input.after_line_end;
  std::string_view text = read_line_view(pager.document, pager.line);
  const bool ends_line = pager.document.input.after_line_end;
  if (goes_on && text.empty()) return {text, pager.lines_read++, false, true, ends_line};
  bool shown = counts_as_shown(pager.empty_run, text.empty());
  return {text, pager.lines_read++, shown, true, ends_line};
}

// The usual lines go to the terminal straight from the file's buffer; they
// are not empty, so they end any run of empty lines.
UsualRows viewer_usual_rows(Console& console, Pager& pager, int rows_left) {
  UsualRows shown =
      copy_usual_rows(console, pager.document.input, static_cast<std::size_t>(text_width(console.screen)), rows_left);
  if (shown.lines > 0) {
    pager.lines_read += shown.lines;
    pager.empty_run = EmptyRun{};
  }
  return shown;
}

// A search passes over the lines it cannot find in the file's buffer,
// counted as the pieces the line buffer reads them in.
bool viewer_pass_lines(Pager& pager, LastSearch& search) {
  return pass_lines_without_words(pager.document.input, search, line_buffer_size, pager.lines_read);
}

void viewer_page_shown(Pager&) {}

std::string_view viewer_label(const Pager& pager) { return pager.title; }

ViewerProgress viewer_progress(Pager& pager) {
  if (!pager.size) pager.size = file_status(pager.document).size;
  if (at_file_end(pager.document)) return {1, 1};
  return {file_position(pager.document).offset, *pager.size};
}

bool viewer_at_end(Pager& pager) { return at_file_end(pager.document); }

void viewer_restart(Pager& pager) {
  rewind_for_reading(pager.document);
  pager.lines_read = 0;
}

void viewer_begin_piece(Pager& pager, SaveFile& save) {
  begin_saved_piece(save, document_heading, pager.title, SubjectEnd::line);
}

InputFile& viewer_file(Pager& pager) { return pager.document; }

long long viewer_first_line(const Pager&) { return 0; }

void viewer_stand_at_first_line(Pager& pager) { rewind_for_reading(pager.document); }

std::span<char> viewer_copy_buffer(Pager& pager) { return pager.line; }

}  // namespace

void show_document(Console& console, std::string_view name, std::string_view title, SaveFile& save,
                   const ViewerFollow* follow) {
  Pager pager;
  pager.title = title;
  pager.at_terminal = console.at_terminal;
  open_regular_for_reading(pager.document, name);
  run_viewer(console, pager, save, follow);
  close_file(pager.document);
}

}  // namespace pendrel
