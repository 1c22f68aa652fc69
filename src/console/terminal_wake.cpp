/*
 * Carries a wake-up from a signal handler to a poll: the handler writes a byte, the poll on the
 * read end returns, and draining lets the next poll wait again.
 */
#include "console/terminal_wake.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

namespace pendrel {
namespace {

volatile std::sig_atomic_t read_end = -1;
volatile std::sig_atomic_t write_end = -1;

}  // namespace

bool open_wake_pipe() {
  if (read_end >= 0) return true;
  int ends[2];
  if (pipe(ends) != 0) return false;
  for (int fd : ends) {
    fcntl(fd, F_SETFD, FD_CLOEXEC);
    // Neither end ever blocks: a full pipe already holds a wake-up.
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
  }
  write_end = ends[1];
  read_end = ends[0];
  return true;
}

int wake_descriptor() { return read_end; }

void wake_key_reader() {
  // The interrupted code may still have to read errno, which a failed write changes.
  int saved = errno;
  if (write_end >= 0) {
    char byte = 1;
    [[maybe_unused]] ssize_t ignored = write(write_end, &byte, 1);
  }
  errno = saved;
}

void drain_wake_pipe() {
  if (read_end < 0) return;
  char bytes[64];
  // Stops at the error an empty non-blocking pipe gives.
  while (read(read_end, bytes, sizeof bytes) > 0) {
  }
}

}  // namespace pendrel
