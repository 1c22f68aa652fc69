// Single keys: a console at a terminal in raw mode reads the command line's
// keys one at a time from a key source, and remembers whether the last typed
// answer was given up with Esc. A console without a source (a pipe, a file,
// --line-keys) reads typed lines only. Owns nothing but the source's handle.
#pragma once

#include "console/key_reader.h"

namespace pendrel {

class Console;

/// Where a console's single keys come from: the terminal's key reader, or a
/// test's list of keys.
struct KeySource {
  KeyRead (*read)(void* context) = nullptr;  // null: the console reads no single keys
  void* context = nullptr;
};

/// True when the console reads single keys.
bool reads_single_keys(const Console& console);

/// Runs the before-wait hook, writes out the terminal and reads the next key
/// (or a resize or continue). input_ended when the terminal is closed.
KeyRead read_console_key(Console& console);

/// True when the typed answer read last was given up with Esc; it was read
/// as an empty line.
bool answer_given_up(const Console& console);

}  // namespace pendrel
