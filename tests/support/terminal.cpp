/*
 * Drives a tmux server by shell commands: after the constructor has started it, the operations
 * build tmux arguments and one private call sends them to the server's own socket and returns what
 * tmux prints. Waiting is polling: wait_for captures the pane until its condition holds and keeps
 * the latest rows in `last`, from which shows builds its failure report. Captured and written-out
 * screens are cut and padded alike, so they compare row by row.
 */
#include "support/terminal.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <thread>

#include "support/session.h"
#include "support/shell_run.h"

namespace pendrel::test {
namespace fs = std::filesystem;

bool tmux_available() { return std::system("command -v tmux >/dev/null 2>&1") == 0; }

std::string shell_quoted(std::string_view text) {
  std::string q = "'";
  // A quote inside closes the string, adds an escaped quote and opens it again: it's becomes
  // 'it'\''s'.
  for (char c : text) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

std::string screen_dump(const Screen& screen) {
  std::string text;
  for (std::size_t i = 0; i < screen.size(); ++i) text += std::to_string(i + 1) + "|" + screen[i] + "\n";
  return text;
}

Screen screen_of(std::string_view numbered_rows, int rows) {
  Screen screen(static_cast<std::size_t>(rows));
  std::size_t at = 0;
  while (at < numbered_rows.size()) {
    std::size_t end = numbered_rows.find('\n', at);
    if (end == std::string_view::npos) end = numbered_rows.size();
    std::string_view line = numbered_rows.substr(at, end - at);
    // After a last line without a line break this is one past the size, which ends the loop.
    at = end + 1;
    std::size_t bar = line.find('|');
    if (bar == std::string_view::npos) continue;
    int row = std::atoi(std::string(line.substr(0, bar)).c_str());
    // atoi gives 0 for text that is no number, so such a row is refused here as well.
    if (row < 1 || row > rows) throw std::invalid_argument("no row " + std::string(line.substr(0, bar)));
    std::string text(line.substr(bar + 1));
    // On a row of blanks find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole row is
    // erased.
    text.erase(text.find_last_not_of(' ') + 1);
    screen[static_cast<std::size_t>(row - 1)] = text;
  }
  return screen;
}

Terminal::Terminal(const fs::path& dir, const std::string& shell_command, int columns, int rows) : rows_(rows) {
  static int serial = 0;
  // The process id keeps test programs running side by side apart, the serial the terminals within
  // one program.
  socket_ = "pendrel-test-" + std::to_string(getpid()) + "-" + std::to_string(++serial);
  write_file(config_dir_ / "tmux.conf", "set -g status off\nset -g remain-on-exit on\n");
  std::string command = "-f " + shell_quoted((config_dir_ / "tmux.conf").string()) + " new-session -d -x " +
                        std::to_string(columns) + " -y " + std::to_string(rows) + " -c " + shell_quoted(dir.string()) +
                        " " + shell_quoted(shell_command);
  started_ = std::system(("env -u TMUX tmux -L " + socket_ + " " + command + " >/dev/null 2>&1").c_str()) == 0;
  // Asked now because only a running server can answer; the destructor needs the path after the
  // server is killed.
  if (started_) socket_path_ = pane("#{socket_path}");
}

Terminal::~Terminal() {
  tmux("kill-server");
  std::error_code ignored;
  if (!socket_path_.empty()) fs::remove(socket_path_, ignored);
}

void Terminal::type(const std::string& text) {
  // With -l tmux types the text as it stands, so "Enter" here is five letters and not the key.
  if (!text.empty()) tmux("send-keys -l " + shell_quoted(text));
  tmux("send-keys Enter");
}

// Left unquoted so that the shell splits it: "7 Enter" reaches tmux as two keys.
void Terminal::keys(const std::string& keys) { tmux("send-keys " + keys); }

std::string Terminal::capture_with_attributes() { return tmux("capture-pane -p -e"); }

void Terminal::resize(int columns, int rows) {
  tmux("resize-window -x " + std::to_string(columns) + " -y " + std::to_string(rows));
  rows_ = rows;
}

Screen Terminal::capture() {
  Screen screen;
  std::string text = tmux("capture-pane -p");
  std::size_t start = 0;
  while (start < text.size() && screen.size() < static_cast<std::size_t>(rows_)) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string row = text.substr(start, end - start);
    row.erase(row.find_last_not_of(' ') + 1);
    screen.push_back(row);
    start = end + 1;
  }
  // Pads a short or failed capture to the full height, so that back() is the bottom row.
  screen.resize(static_cast<std::size_t>(rows_));
  return screen;
}

Cursor Terminal::cursor() {
  std::string value = pane("#{cursor_y} #{cursor_x}");
  Cursor at;
  // tmux counts from 0, Cursor from 1. An empty answer leaves 0, 0, which is no place on the
  // screen.
  if (std::sscanf(value.c_str(), "%d %d", &at.row, &at.column) == 2) {
    ++at.row;
    ++at.column;
  }
  return at;
}

int Terminal::cursor_row() { return cursor().row - 1; }

std::string Terminal::pane(const std::string& format) {
  std::string value = tmux("display-message -p " + shell_quoted(format));
  value.erase(value.find_last_not_of("\n ") + 1);
  return value;
}

bool Terminal::wait_for(const std::function<bool(const Screen&)>& seen) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  for (;;) {
    Screen screen = capture();
    last = screen;
    if (seen(screen)) return true;
    // Checked after the condition, so even a late poll gets its screen looked at before the wait
    // gives up.
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

bool Terminal::wait_for_bottom_row(const std::string& start) {
  return wait_for([&](const Screen& screen) { return screen.back().starts_with(start); });
}

::testing::AssertionResult Terminal::shows(const Screen& expected, std::optional<Cursor> at) {
  Cursor seen_at;
  bool seen = wait_for([&](const Screen& screen) {
    if (screen != expected) return false;
    if (!at) return true;
    seen_at = cursor();
    return seen_at == *at;
  });
  if (seen) return ::testing::AssertionSuccess();
  auto failure = ::testing::AssertionFailure();
  failure << "--- expected screen ---\n" << screen_dump(expected) << "--- screen ---\n" << screen_dump(last);
  // Equal rows in the last poll mean that only the cursor was wrong, and that same poll set
  // seen_at.
  if (at && last == expected) {
    failure << "cursor at row " << seen_at.row << ", column " << seen_at.column << "; expected row " << at->row
            << ", column " << at->column;
  }
  return failure;
}

std::string Terminal::tmux(const std::string& arguments) {
  // Errors are dropped, so a call that fails without output looks like an empty answer to the
  // callers.
  return shell_output("env -u TMUX tmux -L " + socket_ + " " + arguments + " 2>/dev/null");
}

}  // namespace pendrel::test
