#include "console/terminal_mode.h"

#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

#include "console/terminal_wake.h"

namespace pendrel {
namespace {

// Everything the handlers touch: set before they are installed, then read
// and written only with async-signal-safe calls.
struct termios saved_settings;
struct termios raw_settings;
volatile std::sig_atomic_t terminal_fd = -1;
volatile std::sig_atomic_t taken = 0;
volatile std::sig_atomic_t stopping = 0;
volatile std::sig_atomic_t continued = 0;

constexpr int handled_signals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGTSTP, SIGCONT};
constexpr int signal_count = sizeof handled_signals / sizeof handled_signals[0];
// Their actions before raw mode was taken; a signal that was ignored stays so.
struct sigaction previous_actions[signal_count];

void raw_from(const struct termios& settings) {
  raw_settings = settings;
  raw_settings.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
  raw_settings.c_cc[VMIN] = 1;
  raw_settings.c_cc[VTIME] = 0;
}

void set_handler(int signal_number, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;  // no SA_RESTART: a blocked read returns, and is made again
  sigaction(signal_number, &action, nullptr);
}

void restore_now() {
  if (taken) tcsetattr(terminal_fd, TCSADRAIN, &saved_settings);
}

// The terminal back, then the signal's own action: it is blocked while this
// runs, and acts as soon as the handler returns.
void on_ending_signal(int signal_number) {
  int saved = errno;
  restore_now();
  taken = 0;
  set_handler(signal_number, SIG_DFL);
  raise(signal_number);
  errno = saved;
}

void on_stop(int) {
  int saved = errno;
  stopping = 1;
  restore_now();
  set_handler(SIGTSTP, SIG_DFL);
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, SIGTSTP);
  sigprocmask(SIG_UNBLOCK, &stop, nullptr);
  raise(SIGTSTP);  // stopped here until SIGCONT
  sigprocmask(SIG_BLOCK, &stop, nullptr);
  set_handler(SIGTSTP, on_stop);
  if (taken) {
    // The settings the terminal has now are the ones to give back later.
    if (tcgetattr(terminal_fd, &saved_settings) == 0) raw_from(saved_settings);
    tcsetattr(terminal_fd, TCSADRAIN, &raw_settings);
  }
  stopping = 0;
  continued = 1;
  wake_key_reader();
  errno = saved;
}

// Continued after a stop that was no SIGTSTP of ours (SIGSTOP): raw again.
void on_continue(int) {
  if (stopping || !taken) return;
  int saved = errno;
  tcsetattr(terminal_fd, TCSADRAIN, &raw_settings);
  continued = 1;
  wake_key_reader();
  errno = saved;
}

}  // namespace

bool is_terminal(int fd) { return isatty(fd) == 1; }

bool take_raw_mode(int fd) {
  if (taken) return true;
  struct termios settings;
  if (!is_terminal(fd) || tcgetattr(fd, &settings) != 0) return false;
  saved_settings = settings;
  raw_from(settings);
  terminal_fd = fd;
  open_wake_pipe();
  for (int i = 0; i < signal_count; ++i) {
    int signal_number = handled_signals[i];
    sigaction(signal_number, nullptr, &previous_actions[i]);
    if (previous_actions[i].sa_handler == SIG_IGN) continue;
    set_handler(signal_number, signal_number == SIGTSTP   ? on_stop
                               : signal_number == SIGCONT ? on_continue
                                                          : on_ending_signal);
  }
  taken = 1;
  if (tcsetattr(fd, TCSADRAIN, &raw_settings) != 0) {
    give_back_terminal();
    return false;
  }
  return true;
}

bool raw_mode_taken() { return taken != 0; }

void give_back_terminal() {
  if (!taken) return;
  // The handlers go first, so that no signal finds the settings half given back.
  for (int i = 0; i < signal_count; ++i) sigaction(handled_signals[i], &previous_actions[i], nullptr);
  tcsetattr(terminal_fd, TCSADRAIN, &saved_settings);
  taken = 0;
}

bool take_continued() {
  if (!continued) return false;
  continued = 0;
  return true;
}

}  // namespace pendrel
