// The screen shown, drawn again: at a terminal, a resize or a continue met
// while an answer or the line at the bottom is typed draws the screen that
// waits for it again at the terminal's size then, and the answer as typed
// so far after it. The screen that waits says how: the viewer by its own
// redraw, a menu, a notice or the dialog by what the console kept of it
// since the screen was last cleared, its moves to the bottom rows made
// again at the new size. Owns the kept bytes of the screen that asks.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "console/screen_size.h"

namespace pendrel {

class Console;

/// A row counted from the screen's size: the prompt row, the note row.
using ScreenRow = int (*)(const ScreenSize&);

/// A move to a row, kept where it was made in the kept bytes.
struct KeptMove {
  std::size_t at = 0;
  ScreenRow row = nullptr;
};

/// What was written on a screen that asks since it was last cleared, and
/// the answers typed on it as they were shown.
struct KeptScreen {
  std::string bytes;
  std::vector<KeptMove> moves;
  bool whole = true;  // false once it grew past what is kept: it is not drawn again
};

/// While one lives, at a terminal that reads single keys, the screen the
/// console writes is kept and drawn again on a resize; the screen kept
/// before, or the viewer's redraw, comes back after it.
struct KeepingScreen {
  explicit KeepingScreen(Console& console);
  ~KeepingScreen();
  KeepingScreen(const KeepingScreen&) = delete;
  KeepingScreen& operator=(const KeepingScreen&) = delete;

  Console& console;
  KeptScreen kept;
  KeptScreen* kept_before = nullptr;
  std::function<bool()> draw_before;
};

/// While one lives, the screen shown is drawn again by `draw` (the viewer's
/// redraw); what drew it before comes back after it.
struct DrawingAgain {
  DrawingAgain(Console& console, std::function<bool()> draw);
  ~DrawingAgain();
  DrawingAgain(const DrawingAgain&) = delete;
  DrawingAgain& operator=(const DrawingAgain&) = delete;

  Console& console;
  KeptScreen* kept_before = nullptr;
  std::function<bool()> draw_before;
};

/// Keeps bytes written to the terminal, when a screen is kept.
void keep_written(Console& console, std::string_view bytes);

/// The screen is cleared: what was kept of it is forgotten.
void forget_kept_screen(Console& console);

/// Moves to the first column of `row` of the console's screen, a move kept
/// as that row so that it is made at the size the screen is drawn again at.
void move_to_row(Console& console, ScreenRow row);

/// An answer typed on the screen kept, as the terminal showed it, and its end.
void keep_typed_answer(Console& console, std::string_view answer, std::string_view end);

/// Draws the screen shown again at the terminal's size now and writes it
/// out; false when nothing says how (the answer then stays as it stands).
bool draw_screen_again(Console& console);

}  // namespace pendrel
