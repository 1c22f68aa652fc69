// Single keys played to a console as a terminal would send them: the bytes
// of the keys decoded one key at a time, with a resize or a continue where a
// test puts one, and the end of the terminal after the last. Typed answers
// may be given up with Esc the way the terminal's line editor gives them up.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "console/key_reader.h"

namespace pendrel::test {

/// A byte in a script that stands for a resize of the terminal, not a key.
inline constexpr char resize_mark = '\x01';

/// The keys a console reads, in order; must outlive the console's reads.
struct KeyScript {
  std::vector<KeyRead> reads;
  std::size_t next = 0;
};

/// The keys of `bytes` as a terminal sends them (an Esc followed by
/// nothing that continues a sequence is Esc alone); resize_mark is a resize.
KeyScript key_script(std::string_view bytes);

/// Makes the console read its single keys from `script`.
void play_keys(Console& console, KeyScript& script);

/// The typed line that stands for an answer given up with Esc, for
/// play_escapes: a line of Esc alone.
inline constexpr std::string_view escape_answer = "\x1b\n";

/// Typed answers at a terminal: a line of Esc alone is given up (an empty
/// line, marked), every other line as typed.
struct EscapingAnswers {
  std::string typed;
  std::size_t at = 0;
  bool* gave_up = nullptr;
};

/// Makes the console read its typed lines from `answers` in place of its
/// stream; `answers` must outlive the console's reads.
void play_escapes(Console& console, EscapingAnswers& answers);

}  // namespace pendrel::test
