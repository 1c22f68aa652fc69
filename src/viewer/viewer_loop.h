// The one viewer loop of the document pager and the reference display: the
// key switch of the command line, saving (the piece's heading and the
// catch-up copy of the first S), the search and the redraw after the help.
// It owns a call's ViewerState; the text it shows supplies what differs, as
// viewer_page.h lists, and for saving and D:
//
//   void viewer_restart(Text&)                     back to the text's start (D)
//   void viewer_begin_piece(Text&, SaveFile&)      the saved piece's heading
//   InputFile& viewer_file(Text&)                  the file its lines are read from
//   long long viewer_first_line(const Text&)       the line count before its first line
//   void viewer_stand_at_first_line(Text&)         the file to its first line, for the copy
//   std::span<char> viewer_copy_buffer(Text&)      a line of the copy is read into it
//
// and the constant `save_clears_page`: S clears the screen and shows a blank
// page under the command line; otherwise only the command line comes again.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/console_keys.h"
#include "console/kept_screen.h"
#include "viewer/save_file.h"
#include "viewer/viewer_follow.h"
#include "viewer/viewer_help.h"
#include "viewer/viewer_moves.h"
#include "viewer/viewer_page.h"
#include "viewer/viewer_position.h"
#include "viewer/viewer_rules.h"
#include "viewer/viewer_search.h"

namespace pendrel {

/// The first S of a call: the piece's heading, then a copy of what was read
/// so far, in the file's order; the text then stands where it stood.
template <typename Text>
void start_viewer_saving(Text& text, ViewerState& v, SaveFile& save) {
  viewer_begin_piece(text, save);
  v.saving = true;
  if (!copies_lines_read(read_line_count(v.read))) return;
  InputFile& file = viewer_file(text);
  InputPosition stood = file_position(file);
  for (const ReadRun& run : v.read.runs) {
    if (run.first == viewer_first_line(text)) {
      viewer_stand_at_first_line(text);
    } else {
      seek_file(file, run.position);
    }
    save_next_lines(save, file, viewer_copy_buffer(text), run.end - run.first);
  }
  if (!same_position(file_position(file), stood)) seek_file(file, stood);
}

/// Looks for the words from the line after the one that begins at `from`
/// (from where the text stands without one) and shows the page that begins
/// with the line found; the lines passed over are not read. Not found: the
/// screen stays.
template <typename Text>
void viewer_search_from(Console& console, Text& text, ViewerState& v, SaveFile& save,
                        const std::optional<ScreenStart>& from) {
  LastSearch& search = *v.search;
  ScreenStart stood = viewer_place(text);
  if (from) {
    viewer_go_to(text, *from);
    if (viewer_goes_on(text)) viewer_next_line(text);
  }
  std::optional<ScreenStart> hit;
  std::optional<ScreenStart> near;  // where the last pass, or the last line with text, began
  while (!hit && viewer_goes_on(text)) {
    ScreenStart at = viewer_place(text);
    // A text read from a file's buffer may pass over the lines that cannot hold the words.
    if constexpr (requires { viewer_pass_lines(text, search); }) {
      if (viewer_pass_lines(text, search)) {
        near = at;
        continue;
      }
    }
    ViewerLine line = viewer_next_line(text);
    if (line.searchable && holds_search(line.text, search)) {
      hit = ScreenStart{at.position, at.line, {}};
    } else if (!line.text.empty()) {
      near = at;
    }
  }
  if (!hit) {
    viewer_go_to(text, stood);
    // A typed answer at a terminal scrolled the screen with its line end:
    // the screen is drawn again under the note, never written below.
    if (console.at_terminal && !reads_single_keys(console)) {
      std::optional<ScreenStart> shown = current_screen(v.screens);
      if (v.blank || !shown) {
        clear_screen(console);
      } else {
        show_viewer_page_again(console, text, v, save, shown);
      }
    }
    report_not_found(console, search);
    return;
  }
  search.hit = hit;
  search.near_hit = near;
  viewer_go_to(text, *hit);  // the line found holds a word, so it ends any run of empty lines
  v.marks_search = console.at_terminal;
  show_next_viewer_page(console, text, v, save, stood.line);
}

/// The screen shown, drawn again at `size` from its first line; the screens
/// before it are found again as they were shown.
template <typename Text>
void redraw_viewer_at(Console& console, Text& text, ViewerState& v, SaveFile& save, const ScreenSize& size) {
  resize_screens(v.screens, console.screen, size);
  console.screen = size;
  std::optional<ScreenStart> start = current_screen(v.screens);
  if (v.blank || !start) {
    clear_screen(console);
    v.short_line = viewer_at_end(text);
    return;
  }
  show_viewer_page_again(console, text, v, save, start);
}

/// After the help, a resize or a continue: the screen as it was, drawn again,
/// at the terminal's size now when it follows its resizes.
template <typename Text>
void redraw_viewer(Console& console, Text& text, ViewerState& v, SaveFile& save) {
  redraw_viewer_at(console, text, v, save, console.follow_size ? console.follow_size() : console.screen);
}

/// The lines of the screen shown, as it shows them; none on a page with no
/// text. The text then stands where it stood.
template <typename Text>
std::vector<std::string> viewer_screen_lines(const Console& console, Text& text, const ViewerState& v) {
  std::vector<std::string> lines;
  std::optional<ScreenStart> start = current_screen(v.screens);
  if (v.blank || !start) return lines;
  ScreenStart stood = viewer_place(text);
  // The page ends where a page from its start ends, its rows counted as shown.
  const long long end = viewer_page_after(console.screen, console.at_terminal, console.utf8_text, text, *start).line;
  viewer_go_to(text, *start);
  while (viewer_line(text) < end && viewer_goes_on(text)) {
    ViewerLine line = viewer_next_line(text);
    if (line.shown) lines.emplace_back(line.text);
  }
  viewer_go_to(text, stood);
  return lines;
}

/// G REF or F: the passage followed, then this screen again as it was. While
/// saving, the piece ends before the passage (saved as a piece of its own)
/// and a new piece, headed as before, goes on after it.
template <typename Text, typename Follow>
void follow_from_viewer(Console& console, Text& text, ViewerState& v, SaveFile& save, const Follow& follow) {
  bool saving = v.saving;
  auto end_piece = [&] {
    if (saving) end_saved_piece(save);
  };
  Followed done = follow(saving, end_piece);
  if (done == Followed::kept) return;
  if (done == Followed::followed && saving) viewer_begin_piece(text, save);
  redraw_viewer(console, text, v, save);
}

/// Shows the text from where it stands until the user answers E; what was
/// saved is ended as a piece. The text's file is the caller's to open and close.
/// `follow`: what G REF and F show (none: they mean nothing); `saving`:
/// saving from the first line on, as after S.
template <typename Text>
void run_viewer(Console& console, Text& text, SaveFile& save, const ViewerFollow* follow = nullptr,
                bool saving = false) {
  ViewerState v;
  // A resize met while a menu or the dialog was shown counts from the first page on.
  if (console.follow_size) console.screen = console.follow_size();
  // A resize while the line at the bottom is typed: this screen drawn again under it.
  DrawingAgain drawing(console, [&] {
    redraw_viewer(console, text, v, save);
    return true;
  });
  if (saving) start_viewer_saving(text, v, save);
  show_next_viewer_page(console, text, v, save, viewer_line(text));
  for (;;) {
    if (console.at_terminal) console.prompt_tail = position_text(viewer_label(text), viewer_progress(text));
    ViewerAnswer answer = ask_viewer_key(console, v.short_line, Text::prompt_style, v.search.has_value());
    if (answer.key == ViewerKey::exit) break;
    switch (answer.key) {
      case ViewerKey::next: show_next_viewer_page(console, text, v, save, viewer_line(text)); break;
      case ViewerKey::display_again:
        viewer_restart(text);
        forget_read_lines(v.read);
        forget_screens(v.screens);
        show_next_viewer_page(console, text, v, save, viewer_line(text));
        break;
      case ViewerKey::save:
        if (!v.saving) start_viewer_saving(text, v, save);
        if constexpr (Text::save_clears_page) {
          clear_screen(console);
          v.blank = true;
          v.short_line = viewer_at_end(text);
        } else if (console.at_terminal && !reads_single_keys(console)) {
          // The typed S scrolled the screen: drawn again rather than written below.
          redraw_viewer(console, text, v, save);
        }
        break;
      case ViewerKey::back:
        // From a page with no text, back is the last page that had some.
        if (v.blank) {
          show_viewer_page_again(console, text, v, save, current_screen(v.screens));
        } else {
          auto fill = [&console, &text, &v](const ScreenStart& start) {
            return viewer_page_after(v.screens.filling.value_or(console.screen), console.at_terminal,
                                     console.utf8_text, text, start);
          };
          show_viewer_page_again(console, text, v, save, step_back(v.screens, fill));
        }
        break;
      case ViewerKey::search:
        v.search = search_of(answer);
        viewer_search_from(console, text, v, save, current_screen(v.screens));
        break;
      case ViewerKey::search_again:
        viewer_search_from(console, text, v, save, v.search->hit ? v.search->hit : current_screen(v.screens));
        break;
      case ViewerKey::follow:
        if (!follow) break;
        follow_from_viewer(console, text, v, save, [&](bool saving, const std::function<void()>& before) {
          return follow->show(console, answer.words, save, saving, before);
        });
        break;
      case ViewerKey::list_references:
        if (!follow) break;
        follow_from_viewer(console, text, v, save, [&](bool saving, const std::function<void()>& before) {
          std::vector<std::string> lines = viewer_screen_lines(console, text, v);
          return follow->list(console, lines, save, saving, before);
        });
        break;
      case ViewerKey::help:
        show_viewer_help(console);
        redraw_viewer(console, text, v, save);
        break;
      case ViewerKey::line_forward: viewer_line_forward(console, text, v, save); break;
      case ViewerKey::line_back: viewer_line_back(console, text, v, save); break;
      case ViewerKey::last_screen: viewer_last_screen(console, text, v, save); break;
      // A resize or a continue: the screen shown, drawn again.
      case ViewerKey::redraw: redraw_viewer(console, text, v, save); break;
      case ViewerKey::exit: break;
    }
  }
  console.prompt_tail.clear();
  if (v.saving) end_saved_piece(save);
}

}  // namespace pendrel
