/*
 * Wraps a line that arrives in pieces, at the text width. A LineRows carries the column total from
 * one piece to the next, and a piece's rows are the line's total after it less the total before.
 * Counting and writing share this formula but each advances the LineRows it is given, so doing
 * both for one piece takes two of them. After a last piece that did not end its line,
 * end_open_line writes the line end still due.
 */
#include "screen/line_rows.h"

#include <algorithm>

#include "console/text_columns.h"

namespace pendrel {
namespace {

// The rows a line of `size` characters takes: one at least.
std::size_t rows_of(std::size_t size, std::size_t width) { return size == 0 ? 1 : (size + width - 1) / width; }

// At least 1, since rows_of divides by it and write_piece_rows takes remainders of it.
std::size_t width_of(int width) { return static_cast<std::size_t>(std::max(width, 1)); }

constexpr std::string_view reverse_on = "\x1b[7m";
constexpr std::string_view reverse_off = "\x1b[27m";

// Writes text[from, to), reverse video kept on where `marked` says.
void write_span(Console& console, std::string_view text, std::size_t from, std::size_t to,
                std::span<const Marked> marked) {
  // Each pass writes the plain stretch before a mark, then the mark clipped to `to`. A mark across
  // a row break is thus resumed by the next call: {4, 8} with rows of six shows 4 to 5, then 6 to
  // 7.
  while (from < to) {
    auto in = std::find_if(marked.begin(), marked.end(), [from](const Marked& m) { return m.end > from; });
    if (in == marked.end() || in->begin >= to) {
      write_text(console, text.substr(from, to - from));
      return;
    }
    if (in->begin > from) {
      write_text(console, text.substr(from, in->begin - from));
      from = in->begin;
    }
    std::size_t stop = std::min(in->end, to);
    write_text(console, reverse_on);
    write_text(console, text.substr(from, stop - from));
    write_text(console, reverse_off);
    from = stop;
  }
}

}  // namespace

int count_piece_rows(LineRows& line, std::size_t size, bool ends_line, int width) {
  const std::size_t w = width_of(width);
  // An open line already has its first row even with nothing written, so an empty piece that ends
  // it adds 0.
  std::size_t before = line.open ? rows_of(line.written, w) : 0;
  std::size_t written = (line.open ? line.written : 0) + size;
  // At width 78, 80 columns take 2 rows; 80 more make 160, which take 3, so the second piece adds
  // 1.
  int rows = static_cast<int>(rows_of(written, w) - before);
  line.open = !ends_line;
  line.written = ends_line ? 0 : written;
  return rows;
}

int write_piece_rows(Console& console, LineRows& line, std::string_view text, bool ends_line,
                     std::span<const Marked> marked) {
  const std::size_t w = width_of(text_width(console.screen));
  const bool utf8 = console.utf8_text;
  std::size_t at = line.open ? line.written : 0;  // in columns
  std::size_t before = line.open ? rows_of(at, w) : 0;
  std::size_t from = 0;
  while (from < text.size()) {
    // A full row ends before the next character.
    if (at > 0 && at % w == 0) write_line(console, "");
    std::string_view rest = text.substr(from);
    std::size_t take = bytes_of_columns(rest, w - at % w, utf8);
    write_span(console, text, from, from + take, marked);
    from += take;
    at += text_columns(rest.substr(0, take), utf8);
  }
  int rows = static_cast<int>(rows_of(at, w) - before);
  if (ends_line) {
    write_line(console, "");
    line = LineRows{};
  } else {
    line.open = true;
    // The whole total, not the column within the row: a multiple of the width tells the next piece
    // that its first character needs a row break.
    line.written = at;
  }
  return rows;
}

void end_open_line(Console& console, LineRows& line) {
  if (!line.open) return;
  write_line(console, "");
  line = LineRows{};
}

}  // namespace pendrel
