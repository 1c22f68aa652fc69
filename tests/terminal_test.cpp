// What a person sees: the reader in a real 80x24 terminal (a detached tmux
// pane), driven by keystrokes and read back from the pane's contents.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "support/session.h"

namespace pendrel::test {
namespace {
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

std::string shell_quoted(const std::string& text) {
  std::string q = "'";
  for (char c : text) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

class Terminal {
 public:
  Terminal(const fs::path& dir, const fs::path& config) {
    static int serial = 0;
    socket_ = "pendrel-test-" + std::to_string(getpid()) + "-" + std::to_string(++serial);
    std::string program = "exec " + shell_quoted(PENDREL_BINARY);
    started_ = run("-f " + shell_quoted(config.string()) + " new-session -d -x 80 -y 24 -c " +
                   shell_quoted(dir.string()) + " " + shell_quoted(program));
  }
  ~Terminal() {
    run("kill-server");
    // The server leaves its socket behind in the folder of -L sockets.
    const char* tmp = std::getenv("TMUX_TMPDIR");
    fs::path folder = fs::path(tmp && *tmp ? tmp : "/tmp") / ("tmux-" + std::to_string(getuid()));
    std::error_code ignored;
    fs::remove(folder / socket_, ignored);
  }

  bool started() const { return started_; }
  void keys(const std::string& keys) { run("send-keys " + keys); }

  /// The pane's rows, trailing blanks trimmed.
  std::vector<std::string> rows() {
    std::vector<std::string> lines;
    FILE* pipe = popen(("env -u TMUX tmux -L " + socket_ + " capture-pane -p 2>/dev/null").c_str(), "r");
    if (!pipe) return lines;
    std::string text;
    char chunk[4096];
    std::size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, pipe)) > 0) text.append(chunk, n);
    pclose(pipe);
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
      line.erase(line.find_last_not_of(' ') + 1);
      lines.push_back(line);
    }
    return lines;
  }

  /// Polls the pane until `seen` holds or the deadline passes; the last rows read stay in `last`.
  bool wait_for(const std::function<bool(const std::vector<std::string>&)>& seen) {
    for (;;) {
      last = rows();
      if (seen(last)) return true;
      if (Clock::now() > deadline_) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  }

  std::string shown() const {
    std::string text;
    for (std::size_t i = 0; i < last.size(); ++i) text += std::to_string(i + 1) + "|" + last[i] + "\n";
    return text;
  }

  std::vector<std::string> last;

 private:
  bool run(const std::string& arguments) {
    return std::system(("env -u TMUX tmux -L " + socket_ + " " + arguments + " >/dev/null 2>&1").c_str()) == 0;
  }

  std::string socket_;
  bool started_ = false;
  // Only a guard against a hang: nothing here measures time.
  Clock::time_point deadline_ = Clock::now() + std::chrono::seconds(30);
};

bool bottom_row_is(const std::vector<std::string>& rows, const std::string& text) {
  return rows.size() == 24 && rows[23] == text;
}

TEST(Terminal, MenuPromptOnTheBottomRowAndFarewell) {
  if (std::system("tmux -V >/dev/null 2>&1") != 0) GTEST_SKIP() << "tmux is not installed";
  fs::path dir = write_data_set(tiny_data_set());
  fs::path config = make_temp_dir() / "tmux.conf";
  // No status line, so the pane has all 24 rows; keep the pane after the program ends.
  write_file(config, "set -g status off\nset -g remain-on-exit on\n");
  {
    Terminal terminal(dir, config);
    ASSERT_TRUE(terminal.started()) << "tmux did not start";

    ASSERT_TRUE(terminal.wait_for([](const auto& rows) { return bottom_row_is(rows, "   Strike RETURN to continue:"); }))
        << terminal.shown();
    terminal.keys("Enter");
    ASSERT_TRUE(terminal.wait_for([](const auto& rows) { return bottom_row_is(rows, "    Strike RETURN to continue:"); }))
        << terminal.shown();
    terminal.keys("Enter");
    ASSERT_TRUE(terminal.wait_for([](const auto& rows) { return bottom_row_is(rows, "Choose from 1 - 7, please:"); }))
        << terminal.shown();
    bool menu_listed = false;
    for (const std::string& row : terminal.last) menu_listed = menu_listed || row == "Main menu";
    EXPECT_TRUE(menu_listed) << terminal.shown();

    terminal.keys("7 Enter");
    EXPECT_TRUE(terminal.wait_for([](const auto& rows) {
      for (const std::string& row : rows) {
        if (row == "Thank you for using the Pendrel.") return true;
      }
      return false;
    })) << terminal.shown();
  }
  fs::remove_all(dir);
  fs::remove_all(config.parent_path());
}

}  // namespace
}  // namespace pendrel::test
