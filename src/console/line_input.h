// Line input: the one way lines are taken from the console and from text files.
// CR and Ctrl-Z count as nothing, LF and FF end a line, FFs that follow a line
// end are taken with it, and nothing after a line end is looked at before the
// next read, so the console never waits for a line the user has not typed.
#pragma once

#include <cstddef>
#include <iosfwd>
#include <optional>
#include <span>
#include <string>

namespace pendrel {

/// A source of lines: a stream read a character at a time (the console), or a
/// whole text held in memory (a text file, read once when it is opened).
struct LineInput {
  std::istream* stream = nullptr;  // when set, the source; otherwise `text`
  std::string text;
  std::size_t pos = 0;
  bool after_line_end = false;  // the last character taken ended a line
};

/// Stores characters of the next line into `buffer` until a line end or a full
/// buffer; positions after the count keep their contents. A full buffer leaves
/// the rest of the line, line end included, for the next read. nullopt when
/// nothing at all is left.
std::optional<std::size_t> take_line(LineInput& in, std::span<char> buffer);

/// True when nothing is left but one line end and the FFs it takes. Only text
/// files are asked this; for a stream it tells whether anything at all is
/// left, and waits for input to know.
bool input_at_end(LineInput& in);

/// Discards input up to and including the next line end, or to the end.
void skip_past_line_end(LineInput& in);

/// Back to the first line of an in-memory text.
void rewind_input(LineInput& in);

}  // namespace pendrel
