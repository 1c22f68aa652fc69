#include "viewer/document_pager.h"

#include <array>

#include "console/input_file.h"
#include "screen/screen.h"

namespace pendrel {
namespace {

constexpr int rows_per_screen = screen_height - 3;
constexpr int empty_run_limit = 3;
/// Below this console line number the command line is first moved to the bottom row.
constexpr int console_line_threshold = 21;

using LineBuffer = std::array<char, line_buffer_size>;

struct Pager {
  InputFile document;
  LineBuffer line;
  long long lines_read = 0;  // since the document was opened or last rewound
  long long empty_run = 0;   // empty lines read in a row, across screens
  bool saving = false;
};

std::size_t read_document_line(Pager& pager) {
  pager.line.fill(' ');
  return read_line(pager.document, pager.line);
}

// Reads and shows lines until the screen holds 21 rows or the document ends.
void show_screen(Console& console, Pager& pager, SaveFile& save) {
  int rows = 0;
  while (!at_file_end(pager.document) && rows < rows_per_screen) {
    if (rows == 0) clear_screen(console);
    std::size_t n = read_document_line(pager);
    pager.empty_run = n == 0 ? pager.empty_run + 1 : 0;
    if (pager.empty_run < empty_run_limit) {
      // A short line shows blank-filled to the screen width.
      std::size_t shown = n > screen_width ? n : screen_width;
      rows += write_text_rows(console, std::string_view(pager.line.data(), shown));
    }
    if (pager.saving) save_line(save, std::string_view(pager.line.data(), n));
    ++pager.lines_read;
  }
}

// The first S of a call: the piece's heading, then a copy of what was read so far.
void start_saving(Pager& pager, std::string_view title, SaveFile& save) {
  begin_saved_piece(save, document_heading, title, SubjectEnd::line);
  if (pager.lines_read >= 2) {
    rewind_for_reading(pager.document);
    for (long long i = 0; i < pager.lines_read; ++i) {
      std::size_t n = read_document_line(pager);
      save_line(save, std::string_view(pager.line.data(), n));
    }
  }
  pager.saving = true;
}

ViewerCommand ask_command(Console& console, Pager& pager) {
  std::array<char, 10> answer;
  for (;;) {
    if (console_line_number(console) < console_line_threshold) move_to_prompt_line(console);
    answer[0] = 'c';
    write_text(console, at_file_end(pager.document) ? short_command_line : full_command_line);
    read_line(console, answer);
    if (auto command = viewer_command(answer[0])) return *command;
    write_line(console, "\x1b[39D");
  }
}

}  // namespace

std::optional<ViewerCommand> viewer_command(char first) {
  switch (first) {
    case 'C': case 'c': return ViewerCommand::next;
    case 'D': case 'd': return ViewerCommand::display_again;
    case 'E': case 'e': return ViewerCommand::exit;
    case 'S': case 's': return ViewerCommand::save;
    default: return std::nullopt;
  }
}

void show_document(Console& console, std::string_view name, std::string_view title, SaveFile& save) {
  Pager pager;
  open_for_reading(pager.document, name);
  ViewerCommand last = ViewerCommand::next;  // the first screen shows like a next one
  while (last != ViewerCommand::exit) {
    if (last != ViewerCommand::save) show_screen(console, pager, save);
    last = ask_command(console, pager);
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
