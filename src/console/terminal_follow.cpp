#include "console/terminal_follow.h"

#include <poll.h>

#include <cerrno>
#include <string>

#include "console/file_system.h"
#include "console/terminal_size.h"
#include "console/terminal_wake.h"

namespace pendrel {

ScreenSize size_large_enough(int fd) {
  for (;;) {
    take_resized();
    ScreenSize size = reported_size(fd);
    // A terminal that reports no size keeps the one it was drawn at.
    if (size.rows <= 0 || size.columns <= 0 || screen_fits(size)) return size;
    std::string note = std::string("\x1b[2J\x1b[H") + enlarge_note;
    write_to_descriptor(fd, note.data(), note.size());
    // Only the wake-up is waited for: the keys typed stay for the next read.
    pollfd wake{wake_descriptor(), POLLIN, 0};
    if (wake.fd < 0) return size;
    while (poll(&wake, 1, -1) < 0 && errno == EINTR) {
    }
    drain_wake_pipe();
  }
}

}  // namespace pendrel
