// Keys read from the terminal's descriptor: bytes read as they come, decoded
// one key at a time, the bytes of a key not yet whole kept for the next read.
// A read blocked on the terminal also wakes for a resize and for a continue
// after a stop, and then takes no key, so no key press is lost or read twice.
// Owns the bytes read and not yet decoded.
#pragma once

#include <cstddef>

#include "console/key_decoder.h"

namespace pendrel {

/// What a read of a key gives.
enum class KeyEvent {
  key,        // a key, in KeyRead::key
  resized,    // the terminal changed its size
  continued,  // the reader was continued after a stop: draw the screen again
  ended,      // the terminal closed (end of input, or a read failed: KeyRead::error)
};

struct KeyRead {
  KeyEvent event = KeyEvent::ended;
  Key key;
  int error = 0;  // the errno of a failed read; 0 at the end of input
};

struct KeyReader {
  int fd = -1;
  char held[64] = {};
  std::size_t size = 0;
};

/// A reader of the terminal `fd`.
KeyReader key_reader(int fd);

/// The next key, or a resize, continue or end that came first. A lone Esc is
/// told from the start of a sequence by a short wait for its rest.
KeyRead read_key(KeyReader& reader);

}  // namespace pendrel
