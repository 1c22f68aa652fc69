#include "console/key_reader.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string_view>

#include "console/terminal_mode.h"
#include "console/terminal_size.h"
#include "console/terminal_wake.h"

namespace pendrel {
namespace {

// How long the rest of a sequence after Esc may take to come: a terminal
// sends a key's bytes together, a person types Esc alone.
constexpr int sequence_wait_ms = 50;

enum class Ready { terminal, woken, timed_out, failed };

// Waits for the terminal or the wake pipe; -1 waits as long as it takes.
Ready wait_ready(int fd, int timeout_ms) {
  pollfd fds[2] = {{fd, POLLIN, 0}, {wake_descriptor(), POLLIN, 0}};
  nfds_t count = fds[1].fd >= 0 ? 2 : 1;
  int n = poll(fds, count, timeout_ms);
  if (n < 0) return errno == EINTR ? Ready::woken : Ready::failed;
  if (n == 0) return Ready::timed_out;
  if (count == 2 && (fds[1].revents & POLLIN)) drain_wake_pipe();
  if (fds[0].revents & (POLLIN | POLLHUP | POLLERR | POLLNVAL)) return Ready::terminal;
  return Ready::woken;
}

KeyRead of(KeyEvent event) { return KeyRead{event, {}, 0}; }

}  // namespace

KeyReader key_reader(int fd) {
  KeyReader reader;
  reader.fd = fd;
  return reader;
}

KeyRead read_key(KeyReader& reader) {
  for (;;) {
    if (take_continued()) return of(KeyEvent::continued);
    if (take_resized()) return of(KeyEvent::resized);
    bool wait_short = false;
    if (reader.size > 0) {
      DecodedKey decoded = decode_key(std::string_view(reader.held, reader.size), true);
      if (decoded.length > 0) {
        std::memmove(reader.held, reader.held + decoded.length, reader.size - decoded.length);
        reader.size -= decoded.length;
        return KeyRead{KeyEvent::key, decoded.key, 0};
      }
      wait_short = true;  // the start of a sequence
    }
    Ready ready = wait_ready(reader.fd, wait_short ? sequence_wait_ms : -1);
    if (ready == Ready::woken) continue;
    if (ready == Ready::timed_out) {
      // Nothing more came: the sequence's start is keys of their own.
      DecodedKey decoded = decode_key(std::string_view(reader.held, reader.size), false);
      std::memmove(reader.held, reader.held + decoded.length, reader.size - decoded.length);
      reader.size -= decoded.length;
      return KeyRead{KeyEvent::key, decoded.key, 0};
    }
    if (ready == Ready::failed) return KeyRead{KeyEvent::ended, {}, errno};
    ssize_t n = read(reader.fd, reader.held + reader.size, sizeof reader.held - reader.size);
    if (n == 0) return of(KeyEvent::ended);
    if (n < 0) {
      if (errno == EINTR || errno == EAGAIN) continue;
      return KeyRead{KeyEvent::ended, {}, errno};
    }
    reader.size += static_cast<std::size_t>(n);
  }
}

}  // namespace pendrel
