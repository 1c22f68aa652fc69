// The console: one input of typed lines and one terminal written
// through a buffered writer. Counts the line ends written. A before-wait hook
// (the save file's write-out) runs before every read and before the terminal
// is written out, and the terminal is written out before every read that
// would wait, so a prompt shows while the user types and nothing saved is
// lost, whatever ends the run.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <span>
#include <string>
#include <string_view>

#include "console/buffered_writer.h"
#include "console/console_keys.h"
#include "console/kept_screen.h"
#include "console/line_input.h"
#include "console/screen_size.h"

namespace pendrel {

struct UsualRows;

/// The line number stops here and never fails.
inline constexpr int console_line_limit = 32767;

/// The console of one run. Its input stream must outlive it, and so must
/// what its terminal sink and its before-wait hook use.
class Console {
 public:
  LineInput input;    // the typed lines
  ScreenSize screen;  // the screen drawn on
  // Drawn for a terminal rather than written as the specified bytes: rows
  // are not padded (the screen was just cleared), the command line is on the
  // bottom row, and a line is broken only where wider than the text width.
  bool at_terminal = false;
  // At a terminal that follows its resizes: its size now, large enough for
  // the reader (waiting until it is). Unset elsewhere: the size stays.
  std::function<ScreenSize()> follow_size;
  // The text shown is UTF-8 (a later edition's): a character takes one
  // column, and a row is broken between characters.
  bool utf8_text = false;
  // At a terminal: written at the right end of the command line's row (where
  // the screen shown stands in its text); empty: nothing.
  std::string prompt_tail;
  KeySource keys;        // single keys at a terminal; none: typed lines only
  bool gave_up = false;  // the last typed answer was given up with Esc (single keys only)
  // At a terminal: the screen that asks, kept as it is written (none: nothing kept),
  // and how the screen shown is drawn again (empty: it is not).
  KeptScreen* kept = nullptr;
  std::function<bool()> draw_again;

 private:
  BufferedWriter terminal_;
  std::function<void()> before_wait_;  // empty: none
  int line_number_ = 1;
  int output_error_ = 0;  // the errno of the failed terminal write; 0 while none failed
  // The rest of a typed line that was read ahead and given back: blanks, then
  // a line end when `given_line_end_`; read before anything more is read.
  std::uint64_t given_blanks_ = 0;
  bool given_line_end_ = false;
  // Characters of a typed line read ahead and given back, then its line end
  // when `given_text_line_end_`; without one the line goes on in the input.
  std::string given_text_;
  bool given_text_line_end_ = false;

  friend struct ConsoleWrites;  // the console's own helpers
  friend Console make_console(std::istream& in, WriteSink terminal, int line_number);
  friend Console make_console(int in, WriteSink terminal, int line_number);
  friend void set_before_wait(Console& console, std::function<void()> hook);
  friend void write_text(Console& console, std::string_view text);
  friend void write_line(Console& console, std::string_view text);
  friend void write_padded_line(Console& console, std::string_view text, std::size_t width);
  friend std::size_t read_line(Console& console, std::span<char> buffer);
  friend void give_back_blanks(Console& console, std::uint64_t count, bool line_end);
  friend void give_back_text(Console& console, std::string text, bool line_end);
  friend int console_line_number(const Console& console);
  friend void flush_console(Console& console);
  friend int console_output_error(const Console& console);
  friend UsualRows copy_usual_rows(Console& console, LineInput& in, std::size_t width, int rows);
};

/// A console reading `in` and writing the terminal to `terminal`; its line
/// number starts at `line_number`.
Console make_console(std::istream& in, WriteSink terminal, int line_number = 1);

/// The same reading the descriptor `in` itself (the program's standard
/// input): typed lines and a failed read come as from a stream over it, and
/// no stream is made.
Console make_console(int in, WriteSink terminal, int line_number = 1);

/// A console whose terminal is the stream `out` (a failed write is EIO).
Console make_console(std::istream& in, std::ostream& out);

/// Sets the hook that runs before every read and before the terminal is
/// written out: what must be out before the run can end there.
void set_before_wait(Console& console, std::function<void()> hook);

/// Writes to the terminal: held, and written out when the buffer is full.
/// A failed terminal write is file_refused; from then on writing does nothing.
void write_text(Console& console, std::string_view text);
void write_line(Console& console, std::string_view text);
void write_line_ends(Console& console, int count);

/// Writes the text, then blanks up to `width` columns, then one line end.
/// At a terminal the blanks are left out: the row was cleared before.
void write_padded_line(Console& console, std::string_view text, std::size_t width);

/// Runs the before-wait hook, then writes out the terminal unless a typed
/// line is already waiting, then reads one typed line into `buffer`; returns
/// the count stored. input_ended when the input has ended.
std::size_t read_line(Console& console, std::span<char> buffer);

/// Gives back the rest of a typed line that was read on to see whether it held
/// more than blanks: the next reads take `count` blanks and then, when
/// `line_end`, its line end, exactly as they would have taken them as typed.
void give_back_blanks(Console& console, std::uint64_t count, bool line_end);

/// Gives back characters of a typed line that were read ahead: the next reads
/// take `text` and then, when `line_end`, its line end, or else what follows
/// it in the input, exactly as they would have taken them as typed.
void give_back_text(Console& console, std::string text, bool line_end);

/// 1 at start, plus one for every line end written, at most 32767.
int console_line_number(const Console& console);

/// Runs the before-wait hook, then hands held terminal output to the sink.
/// file_refused when the terminal write fails.
void flush_console(Console& console);

/// True once a write to the terminal has failed.
bool console_output_failed(const Console& console);

/// The errno of the failed terminal write; 0 while none has failed.
int console_output_error(const Console& console);

}  // namespace pendrel
