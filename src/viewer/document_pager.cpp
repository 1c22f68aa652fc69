#include "viewer/document_pager.h"

#include <array>
#include <optional>

#include "console/input_file.h"
#include "console/usual_rows.h"
#include "screen/screen.h"
#include "viewer/read_lines.h"
#include "viewer/screen_history.h"
#include "viewer/viewer_help.h"
#include "viewer/viewer_search.h"

namespace pendrel {
namespace {

using LineBuffer = std::array<char, line_buffer_size>;
static_assert(line_buffer_size == usual_piece, "the usual rows are read as the pager reads a line");

struct Pager {
  InputFile document;
  LineBuffer line;
  long long lines_read = 0;  // where the document stands: lines read since it was opened or last rewound
  EmptyRun empty_run;
  ReadLines read;         // the lines read at least once since it was opened or last rewound
  ScreenHistory screens;  // the screens shown since then
  std::optional<LastSearch> search;
  bool saving = false;
};

ScreenStart here(const Pager& pager) { return {file_position(pager.document), pager.lines_read, pager.empty_run}; }

void go_to(Pager& pager, const ScreenStart& place) {
  seek_file(pager.document, place.position);
  pager.lines_read = place.line;
  pager.empty_run = place.empty_run;
}

// Reads and shows lines until the screen holds 21 rows or the document ends.
// A line is shown from where the file holds it, not blank-filled in the line
// buffer first: a short one is padded with blanks past its characters, which
// is what a filled buffer would show; the usual lines go to the terminal
// straight from the file's buffer. While saving, a line is saved the first
// time it is read. Returns whether a line was read.
bool show_screen(Console& console, Pager& pager, SaveFile& save) {
  ScreenStart start = here(pager);
  UnreadStretch unread;
  int rows = 0;
  while (!at_file_end(pager.document) && rows < rows_per_screen) {
    if (rows == 0) clear_screen(console);
    if (!pager.saving) {
      // Usual lines are not empty: they end any run of empty lines.
      if (UsualRows shown = copy_usual_rows(console, pager.document.input, screen_width, rows_per_screen - rows);
          shown.lines > 0) {
        rows += shown.rows;
        pager.lines_read += shown.lines;
        pager.empty_run = EmptyRun{};
        continue;
      }
    }
    std::string_view text = read_line_view(pager.document, pager.line);
    if (counts_as_shown(pager.empty_run, text.empty())) rows += write_padded_rows(console, text);
    if (pager.saving && is_unread(pager.read, pager.lines_read, unread)) save_line(save, text);
    ++pager.lines_read;
  }
  if (pager.lines_read == start.line) return false;
  mark_read(pager.read, start.line, pager.lines_read, start.position);
  return true;
}

// Where the screen after the one that begins at `start` begins: its lines
// read as show_screen reads them, nothing shown, saved or counted as read.
ScreenStart screen_after(Pager& pager, const ScreenStart& start) {
  go_to(pager, start);
  int rows = 0;
  while (!at_file_end(pager.document) && rows < rows_per_screen) {
    std::string_view text = read_line_view(pager.document, pager.line);
    if (counts_as_shown(pager.empty_run, text.empty())) rows += text_rows(text);
    ++pager.lines_read;
  }
  return here(pager);
}

// The screen that begins where the document stands; `after_current` is the
// line where the screen after the one now shown begins.
void show_next_screen(Console& console, Pager& pager, SaveFile& save, long long after_current) {
  ScreenStart start = here(pager);
  if (show_screen(console, pager, save)) record_screen(pager.screens, start, after_current);
}

void show_next_screen(Console& console, Pager& pager, SaveFile& save) {
  show_next_screen(console, pager, save, pager.lines_read);
}

// A screen shown before, again, exactly as it was shown; none shown yet: as C at the end.
void show_screen_again(Console& console, Pager& pager, SaveFile& save, const std::optional<ScreenStart>& start) {
  if (start) go_to(pager, *start);
  show_screen(console, pager, save);
}

// The first S of a call: the piece's heading, then a copy of what was read so
// far, in the document's order; the document then stands where it stood.
void start_saving(Pager& pager, std::string_view title, SaveFile& save) {
  begin_saved_piece(save, document_heading, title, SubjectEnd::line);
  if (copies_lines_read(read_line_count(pager.read))) {
    InputPosition stood = file_position(pager.document);
    for (const ReadRun& run : pager.read.runs) {
      if (run.first == 0) {
        rewind_for_reading(pager.document);
      } else {
        seek_file(pager.document, run.position);
      }
      save_next_lines(save, pager.document, pager.line, run.end - run.first);
    }
    if (!same_position(file_position(pager.document), stood)) seek_file(pager.document, stood);
  }
  pager.saving = true;
}

// Looks for the words from the line after the one that begins at `from` (from
// the document's start without one) and shows the screen that begins with the
// line found; the lines passed over are not read. Not found: the screen stays.
void search_from(Console& console, Pager& pager, SaveFile& save, const std::optional<ScreenStart>& from) {
  LastSearch& search = *pager.search;
  ScreenStart stood = here(pager);
  long long line = 0;
  if (from) {
    seek_file(pager.document, from->position);
    line = from->line;
    if (!at_file_end(pager.document)) {
      pass_line(pager.document, pager.line.size());
      ++line;
    }
  } else {
    rewind_for_reading(pager.document);
  }
  std::optional<ScreenStart> hit;
  while (!hit && !at_file_end(pager.document)) {
    ScreenStart at{file_position(pager.document), line, {}};
    if (holds_search(read_line_view(pager.document, pager.line), search)) hit = at;
    ++line;
  }
  if (!hit) {
    go_to(pager, stood);
    report_not_found(console, search);
    return;
  }
  search.hit = hit;
  go_to(pager, *hit);  // the line found holds a word, so it ends any run of empty lines
  show_next_screen(console, pager, save, stood.line);
}

// After the help: the screen as it was, drawn again.
void redraw(Console& console, Pager& pager, SaveFile& save) {
  std::optional<ScreenStart> start = current_screen(pager.screens);
  if (!start) {
    clear_screen(console);
    return;
  }
  show_screen_again(console, pager, save, start);
}

}  // namespace

void show_document(Console& console, std::string_view name, std::string_view title, SaveFile& save) {
  Pager pager;
  open_for_reading(pager.document, name);
  show_next_screen(console, pager, save);
  for (;;) {
    ViewerAnswer answer =
        ask_viewer_key(console, at_file_end(pager.document), PromptStyle::pager, pager.search.has_value());
    if (answer.key == ViewerKey::exit) break;
    switch (answer.key) {
      case ViewerKey::next: show_next_screen(console, pager, save); break;
      case ViewerKey::display_again:
        rewind_for_reading(pager.document);
        pager.lines_read = 0;
        forget_read_lines(pager.read);
        forget_screens(pager.screens);
        show_next_screen(console, pager, save);
        break;
      case ViewerKey::save:
        // The screen is not drawn again: the command line comes again.
        if (!pager.saving) start_saving(pager, title, save);
        break;
      case ViewerKey::back: {
        auto fill = [&pager](const ScreenStart& start) { return screen_after(pager, start); };
        show_screen_again(console, pager, save, step_back(pager.screens, fill));
        break;
      }
      case ViewerKey::search:
        pager.search = search_of(answer);
        search_from(console, pager, save, current_screen(pager.screens));
        break;
      case ViewerKey::search_again:
        search_from(console, pager, save,
                    pager.search->hit ? pager.search->hit : current_screen(pager.screens));
        break;
      case ViewerKey::help:
        show_viewer_help(console);
        redraw(console, pager, save);
        break;
      case ViewerKey::exit: break;
    }
  }
  if (pager.saving) end_saved_piece(save);
  close_file(pager.document);
}

}  // namespace pendrel
