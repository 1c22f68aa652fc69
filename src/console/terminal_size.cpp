/*
 * Reads the terminal's size by ioctl, lets the environment override it at the start, and turns
 * SIGWINCH into a mark and a wake-up byte. The handler only sets these; take_resized reads and
 * clears the mark in ordinary code.
 */
#include "console/terminal_size.h"

#include <sys/ioctl.h>

#include <csignal>
#include <cstdlib>

#include "console/terminal_wake.h"

namespace pendrel {
namespace {

volatile std::sig_atomic_t resized = 0;

void on_resize(int) {
  resized = 1;
  wake_key_reader();
}

// A count of 1 to 9999 from the environment; 0 when unset or anything else.
int environment_count(const char* name) {
  const char* text = std::getenv(name);
  if (!text || !*text) return 0;
  int value = 0;
  for (const char* at = text; *at; ++at) {
    // Tested before the multiply, so 999 can still grow to 9999, while a digit after 1000 gives 0
    // and the int cannot overflow.
    if (*at < '0' || *at > '9' || value > 999) return 0;
    value = value * 10 + (*at - '0');
  }
  return value;
}

}  // namespace

ScreenSize reported_size(int fd) {
  winsize size{};
  if (ioctl(fd, TIOCGWINSZ, &size) != 0) return {0, 0};
  return {size.ws_row, size.ws_col};
}

ScreenSize starting_size(int fd) {
  ScreenSize size = reported_size(fd);
  // A 0 keeps the reported count, so either variable can override alone.
  if (int rows = environment_count("LINES")) size.rows = rows;
  if (int columns = environment_count("COLUMNS")) size.columns = columns;
  return size;
}

std::string too_small_line(const ScreenSize& size) {
  if (screen_fits(size)) return {};
  std::string line = "pendrel: the reader needs a terminal of at least 24 rows and 80 columns; this one has ";
  line += std::to_string(size.rows);
  line += " rows and ";
  line += std::to_string(size.columns);
  line += " columns\n";
  return line;
}

void watch_resizes() {
  // Before the handler, whose first wake-up needs the pipe.
  open_wake_pipe();
  struct sigaction action {};
  action.sa_handler = on_resize;
  sigemptyset(&action.sa_mask);
  sigaction(SIGWINCH, &action, nullptr);
}

bool take_resized() {
  if (!resized) return false;
  resized = 0;
  return true;
}

}  // namespace pendrel
