// Keys from a terminal's bytes: ordinary characters, RETURN, Backspace,
// Ctrl-U, Ctrl-D, Esc alone, the arrows, Page Up and Down, Home and End, in
// the CSI (ESC [) and SS3 (ESC O) forms that xterm and tmux send. A pure
// function over the bytes held; it owns nothing and reads nothing.
#pragma once

#include <cstddef>
#include <string_view>

namespace pendrel {

enum class KeyKind {
  character,     // an ordinary byte, in Key::character
  enter,         // RETURN (CR or LF)
  backspace,     // Backspace or DEL
  kill_line,     // Ctrl-U
  end_of_input,  // Ctrl-D
  escape,        // Esc alone
  up,
  down,
  left,
  right,
  page_up,
  page_down,
  home,
  end,
  unknown,  // a control byte or a sequence the reader does not know: ignored
};

struct Key {
  KeyKind kind = KeyKind::unknown;
  char character = 0;  // for KeyKind::character
  bool operator==(const Key&) const = default;
};

/// The first key of `bytes` and how many bytes it takes; a length of 0 when
/// `bytes` is empty, or holds only the start of a sequence and
/// `more_may_come` (the rest may still be on its way). Without more to come,
/// an unfinished sequence is Esc alone, of one byte.
struct DecodedKey {
  Key key;
  std::size_t length = 0;
};

DecodedKey decode_key(std::string_view bytes, bool more_may_come);

/// The longest sequence taken as one key; a longer one is cut there as unknown.
inline constexpr std::size_t longest_key_sequence = 32;

}  // namespace pendrel
