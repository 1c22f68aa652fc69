// A reference's line in the listing: the first line of its passage that holds
// more than blanks, trimmed, and cut to at most 240 bytes at a character
// boundary. It is taken piece by piece as one pass over the chapter file
// reads them, under the walk's rules (the third and later empty lines of a
// run and a bounded passage's page footers are not shown), so that many
// passages are listed from one reading of the file. Owns the line's text so
// far, never more than the limit.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "lookup/passage.h"
#include "viewer/empty_run.h"

namespace pendrel {

/// A listed line is at most this many bytes.
inline constexpr std::size_t listed_text_limit = 240;

/// A piece of a chapter file as the pass read it.
struct LinePiece {
  std::string_view text;
  bool ends_line = false;  // it took its file line's end
  bool footer = false;     // it looks like a page footer
};

struct ListedLine {
  long long start_line = 0;  // the passage's first line, from 1
  long long end_line = 0;    // a bounded passage's last line
  bool open_ended = false;
  bool walked = false;          // the line is found, or the passage ended before
  bool started = false;         // a character other than a blank was taken
  bool continues_line = false;  // the last piece did not end its file line
  EmptyRun empty_run;
  std::string text;  // from the first character other than a blank, up to one byte past the limit
  std::string held;  // blanks after the last such character, as far as they may still be listed
};

/// The line of `passage` before anything is read.
ListedLine listed_line_of(const Passage& passage);

/// Starts the line when the pass has read the lines before the passage;
/// false when the passage has no lines and so nothing to read.
bool begin_listed_line(ListedLine& line, long long lines_read);

/// Takes the passage's next piece, file line `line_number`; false once the
/// line is found or the passage has ended, when it takes no more.
bool take_piece(ListedLine& line, const LinePiece& piece, long long line_number);

/// The file ended: an open-ended passage's line is what it has taken.
void end_listed_line(ListedLine& line);

/// True when the line is found and, for a bounded passage, the pass has read
/// up to its end line, so that the passage is known to be whole in the file.
bool listed_line_whole(const ListedLine& line, long long lines_read);

/// The line's text, trimmed and cut to the limit before a character that
/// would not fit whole (UTF-8).
std::string_view listed_text(const ListedLine& line);

}  // namespace pendrel
