/*
 * Settles how the run uses its terminal in two steps: `terminal_start` decides from the
 * descriptors and the command line, and `take_terminal` then applies that decision to the console
 * and the input. The `TerminalStart` passed between them also holds the typed answers.
 */
#include "shell/terminal_start.h"

#include <unistd.h>

#include "console/terminal_follow.h"
#include "console/terminal_mode.h"
#include "console/terminal_size.h"

namespace pendrel {

TerminalStart terminal_start(const CommandLine& line) {
  TerminalStart start;
  start.output_is_terminal = is_terminal(STDOUT_FILENO);
  if (!start.output_is_terminal) return start;
  start.keys = !line.line_keys && is_terminal(STDIN_FILENO);
  const bool specified = line.screen.rows == specified_screen.rows && line.screen.columns == specified_screen.columns;
  start.drawn = !(specified && line.line_keys);
  if (line.screen.rows > 0) {
    start.screen = line.screen;  // fixed: resizes change nothing
  } else {
    // Rows and columns fall back separately: a size of 0 rows and 100 columns keeps the default
    // rows beside the 100 columns.
    ScreenSize size = starting_size(STDOUT_FILENO);
    // A terminal that reports no size is taken as the specified screen.
    if (size.rows > 0) start.screen.rows = size.rows;
    if (size.columns > 0) start.screen.columns = size.columns;
    start.problem = too_small_line(start.screen);
    if (start.problem.empty()) watch_resizes();
    start.follows = true;
  }
  return start;
}

void take_terminal(TerminalStart& start, Console& console) {
  if (start.output_is_terminal) {
    console.screen = start.screen;
    console.at_terminal = start.drawn;
    if (start.follows) {
      // LINES and COLUMNS hold until the terminal reports another size.
      ScreenSize kept = start.screen;
      ScreenSize reported = reported_size(STDOUT_FILENO);
      // The closure carries both sizes from call to call. With 40 rows kept and 50 reported, it
      // answers 40 until the report changes; a new size with a zero in it leaves the kept one
      // standing.
      console.follow_size = [kept, reported]() mutable {
        if (reported_size(STDOUT_FILENO) == reported) return kept;
        ScreenSize now = size_large_enough(STDOUT_FILENO);
        reported = now;
        if (now.rows > 0 && now.columns > 0) kept = now;
        return kept;
      };
    }
  }
  // Raw mode is tried only when keys are wanted. If it is refused, the size and drawing set above
  // remain and `answers` stays empty.
  if (!start.keys || !take_raw_mode(STDIN_FILENO)) return;
  start.answers = terminal_answers(STDIN_FILENO, STDOUT_FILENO, start.screen.columns);
  read_answers_at_terminal(console, *start.answers);
}

}  // namespace pendrel
