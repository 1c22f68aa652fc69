// The answers of the chapter dialog's three questions as the console gives
// them, when the first question reads more of the typed line at once than
// its own five characters, so that a reference typed whole can be seen:
// what was read beyond the chapter answer is handed out to the next
// questions exactly as reading the console into their fields would give it
// (a full field leaves the line end behind; the rest of a longer line is the
// next answer).
#pragma once

#include <cstddef>
#include <string>

#include "console/console.h"

namespace pendrel {

inline constexpr std::size_t chapter_field = 5;
inline constexpr std::size_t section_field = 10;
inline constexpr std::size_t paragraph_field = 5;

/// The first question reads this much: the chapter and the section answer's
/// fields, more than the longest reference of the catalogue (12 characters).
inline constexpr std::size_t typed_line_field = chapter_field + section_field;

/// What the first question read and has not yet handed out as an answer.
struct TypedLine {
  std::string held;            // characters read, not yet answered
  bool line_end_held = false;  // the line end after `held` was read too
  bool goes_on = false;        // the line may go on in the console after `held`
};

/// Reads the typed line into the longer field of `size` characters
/// (input_ended when nothing is left).
TypedLine read_typed_line(Console& console, std::size_t size = typed_line_field);

/// True when the whole typed line, line end included, is in `held`.
bool whole_line_held(const TypedLine& line);

/// The next answer of at most `size` characters, exactly as reading the
/// console into a field of that size would give it: what is held first.
std::string next_answer(Console& console, TypedLine& line, std::size_t size);

}  // namespace pendrel
