/*
 * Builds a passage's listed line from pieces handed over in file order. After listed_line_of and
 * begin_listed_line, take_piece gathers text until it returns false, and walked records that
 * nothing more is wanted.
 */
#include "lookup/listed_line.h"

namespace pendrel {
namespace {

/// Text is kept up to one byte past the limit: that byte tells whether the
/// limit cuts a character.
constexpr std::size_t kept_bytes = listed_text_limit + 1;

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

bool is_continuation_byte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

void add_text(ListedLine& line, std::string_view piece) {
  while (!piece.empty() && line.text.size() < kept_bytes) {
    if (is_blank(piece.front())) {
      // Blanks wait in held until another character follows, so trailing ones never reach the
      // text; leading ones are dropped.
      if (line.started && line.text.size() + line.held.size() < kept_bytes) line.held += piece.front();
      piece.remove_prefix(1);
      continue;
    }
    line.text += line.held;
    line.held.clear();
    std::size_t run = 0;  // the characters up to the next blank
    while (run < piece.size() && !is_blank(piece[run])) ++run;
    line.text.append(piece.substr(0, std::min(run, kept_bytes - line.text.size())));
    piece.remove_prefix(run);
    line.started = true;
  }
}

}  // namespace

ListedLine listed_line_of(const Passage& passage) {
  ListedLine line;
  line.start_line = passage.start_line;
  line.end_line = passage.end_line;
  line.open_ended = passage.open_ended;
  return line;
}

bool begin_listed_line(ListedLine& line, long long lines_read) {
  if (!line.open_ended && lines_read >= line.end_line) line.walked = true;
  return !line.walked;
}

bool take_piece(ListedLine& line, const LinePiece& piece, long long line_number) {
  bool shown = counts_as_shown(line.empty_run, piece.text.empty()) && !(piece.footer && !line.open_ended);
  if (shown) {
    // A piece that continues a file line follows a full piece, which is always shown.
    if (line.started && !line.continues_line) {
      // A shown piece that begins a new file line proves the listed line complete, and its text is
      // left out.
      line.walked = true;
      return false;
    }
    add_text(line, piece.text);
  }
  line.continues_line = !piece.ends_line;
  if (!line.open_ended && line_number >= line.end_line) line.walked = true;
  return !line.walked;
}

void end_listed_line(ListedLine& line) { line.walked = true; }

bool listed_line_whole(const ListedLine& line, long long lines_read) {
  // The text may be found long before the end line, so the lines read are checked as well.
  return line.walked && (line.open_ended || lines_read >= line.end_line);
}

std::string_view listed_text(const ListedLine& line) {
  std::string_view text = line.text;
  if (text.size() <= listed_text_limit) return text;
  // With a three-byte character at bytes 239 to 241, byte 240 is a continuation, so the cut moves
  // back to 239 and drops the character whole.
  std::size_t cut = listed_text_limit;
  while (cut > listed_text_limit - 3 && is_continuation_byte(text[cut])) --cut;
  return text.substr(0, cut);
}

}  // namespace pendrel
