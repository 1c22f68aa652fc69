#include "support/terminal.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "support/session.h"

namespace pendrel::test {
namespace fs = std::filesystem;

namespace {

std::string output_of(const std::string& command) {
  std::string out;
  if (std::FILE* pipe = popen(command.c_str(), "r")) {
    char chunk[4096];
    std::size_t got;
    while ((got = std::fread(chunk, 1, sizeof chunk, pipe)) > 0) out.append(chunk, got);
    pclose(pipe);
  }
  return out;
}

}  // namespace

bool tmux_available() { return std::system("command -v tmux >/dev/null 2>&1") == 0; }

std::string shell_quoted(std::string_view text) {
  std::string q = "'";
  for (char c : text) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

std::string screen_dump(const Screen& screen) {
  std::string text;
  for (std::size_t i = 0; i < screen.size(); ++i) text += std::to_string(i + 1) + "|" + screen[i] + "\n";
  return text;
}

Terminal::Terminal(const fs::path& dir, const std::string& shell_command) {
  static int serial = 0;
  socket_ = "pendrel-test-" + std::to_string(getpid()) + "-" + std::to_string(++serial);
  write_file(config_dir_ / "tmux.conf", "set -g status off\nset -g remain-on-exit on\n");
  std::string command = "-f " + shell_quoted((config_dir_ / "tmux.conf").string()) +
                        " new-session -d -x 80 -y 24 -c " + shell_quoted(dir.string()) + " " +
                        shell_quoted(shell_command);
  started_ = std::system(("env -u TMUX tmux -L " + socket_ + " " + command + " >/dev/null 2>&1").c_str()) == 0;
  if (started_) socket_path_ = pane("#{socket_path}");
}

Terminal::~Terminal() {
  tmux("kill-server");
  std::error_code ignored;
  if (!socket_path_.empty()) fs::remove(socket_path_, ignored);
}

void Terminal::type(const std::string& text) {
  if (!text.empty()) tmux("send-keys -l " + shell_quoted(text));
  tmux("send-keys Enter");
}

void Terminal::keys(const std::string& keys) { tmux("send-keys " + keys); }

Screen Terminal::capture() {
  Screen screen;
  std::string text = tmux("capture-pane -p");
  std::size_t start = 0;
  while (start < text.size() && screen.size() < terminal_rows) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string row = text.substr(start, end - start);
    row.erase(row.find_last_not_of(' ') + 1);
    screen.push_back(row);
    start = end + 1;
  }
  screen.resize(terminal_rows);
  return screen;
}

int Terminal::cursor_row() { return std::atoi(pane("#{cursor_y}").c_str()); }

std::string Terminal::pane(const std::string& format) {
  std::string value = tmux("display-message -p " + shell_quoted(format));
  value.erase(value.find_last_not_of("\n ") + 1);
  return value;
}

bool Terminal::wait_for(const std::function<bool(const Screen&)>& seen) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
  for (;;) {
    Screen screen = capture();
    last = screen;
    if (seen(screen)) return true;
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

bool Terminal::wait_for_bottom_row(const std::string& start) {
  return wait_for([&](const Screen& screen) { return screen[terminal_rows - 1].starts_with(start); });
}

std::string Terminal::tmux(const std::string& arguments) {
  return output_of("env -u TMUX tmux -L " + socket_ + " " + arguments + " 2>/dev/null");
}

}  // namespace pendrel::test
