#include "console/key_decoder.h"

namespace pendrel {
namespace {

constexpr char esc = '\x1b';

DecodedKey of(KeyKind kind, std::size_t length) { return {Key{kind, 0}, length}; }

// The arrows, Home and End end a CSI sequence and an SS3 one alike.
KeyKind cursor_key(char final_byte) {
  switch (final_byte) {
    case 'A': return KeyKind::up;
    case 'B': return KeyKind::down;
    case 'C': return KeyKind::right;
    case 'D': return KeyKind::left;
    case 'H': return KeyKind::home;
    case 'F': return KeyKind::end;
    default: return KeyKind::unknown;
  }
}

// The key of a finished CSI sequence: its parameter bytes and final byte.
KeyKind csi_key(std::string_view parameters, char final_byte) {
  // A modifier after the first parameter (ESC [ 1 ; 5 A) keeps the key.
  std::string_view first = parameters.substr(0, parameters.find(';'));
  if (final_byte != '~') return cursor_key(final_byte);
  if (first == "1" || first == "7") return KeyKind::home;
  if (first == "4" || first == "8") return KeyKind::end;
  if (first == "5") return KeyKind::page_up;
  if (first == "6") return KeyKind::page_down;
  return KeyKind::unknown;
}

KeyKind ss3_key(char final_byte) {
  if (final_byte == 'M') return KeyKind::enter;  // the keypad's Enter
  return cursor_key(final_byte);
}

// A sequence after ESC [: parameter bytes (0x30-0x3F), intermediate bytes
// (0x20-0x2F), then one final byte (0x40-0x7E).
DecodedKey decode_csi(std::string_view bytes, bool more_may_come) {
  std::size_t at = 2;
  while (at < bytes.size() && at < longest_key_sequence) {
    auto c = static_cast<unsigned char>(bytes[at]);
    if (c >= 0x40 && c <= 0x7e) {
      std::string_view parameters = bytes.substr(2, at - 2);
      return of(csi_key(parameters, static_cast<char>(c)), at + 1);
    }
    // A byte no sequence holds ends a broken one before it.
    if (c < 0x20 || c > 0x7e) return of(KeyKind::unknown, at);
    ++at;
  }
  if (at >= longest_key_sequence) return of(KeyKind::unknown, at);
  return more_may_come ? DecodedKey{} : of(KeyKind::escape, 1);
}

}  // namespace

DecodedKey decode_key(std::string_view bytes, bool more_may_come) {
  if (bytes.empty()) return {};
  char first = bytes[0];
  switch (first) {
    case '\r':
    case '\n': return of(KeyKind::enter, 1);
    case '\x7f':
    case '\b': return of(KeyKind::backspace, 1);
    case '\x15': return of(KeyKind::kill_line, 1);
    case '\x04': return of(KeyKind::end_of_input, 1);
    case esc: break;
    default:
      if (static_cast<unsigned char>(first) < 0x20) return of(KeyKind::unknown, 1);
      return {Key{KeyKind::character, first}, 1};
  }
  if (bytes.size() == 1) return more_may_come ? DecodedKey{} : of(KeyKind::escape, 1);
  if (bytes[1] == '[') return decode_csi(bytes, more_may_come);
  if (bytes[1] == 'O') {
    if (bytes.size() == 2) return more_may_come ? DecodedKey{} : of(KeyKind::escape, 1);
    if (static_cast<unsigned char>(bytes[2]) < 0x20) return of(KeyKind::escape, 1);
    return of(ss3_key(bytes[2]), 3);
  }
  // Esc, then a key of its own.
  return of(KeyKind::escape, 1);
}

}  // namespace pendrel
