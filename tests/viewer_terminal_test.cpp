// The document pager as a person sees it: the reader runs in a tmux pane of
// 80x24 and is answered with send-keys; each screen is read with capture-pane.
// The terminal echoes what is typed, and a screen clear leaves the cursor where
// it was, so after the first prompt every screen is written from the bottom
// row up: the text rows end on row 23 and the command line sits on row 24.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "support/session.h"

namespace pendrel::test {
namespace {
namespace fs = std::filesystem;

constexpr int rows = 24;
const std::string full_command = "     E[xit]   C[ontinue]   S[ave]   D[isplay again]";
const std::string short_command = "     E[xit]   S[ave]   D[isplay again]";

std::string shell_quoted(const std::string& text) {
  std::string q = "'";
  for (char c : text) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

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

std::string trimmed(std::string text) {
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

using Screen = std::vector<std::string>;

std::string shown(const Screen& screen) {
  std::string text;
  for (std::size_t i = 0; i < screen.size(); ++i) text += std::to_string(i + 1) + "|" + screen[i] + "\n";
  return text;
}

/// One tmux server on its own socket, killed when the test ends however it ends.
class Terminal {
 public:
  explicit Terminal(const fs::path& dir)
      : socket_("pendrel-viewer-" + std::to_string(getpid())), config_(dir / "tmux.conf") {
    write_file(config_, "set -g status off\nset -g remain-on-exit on\n");
    // The shell around the reader keeps its exit status in the data folder.
    std::string command = shell_quoted(PENDREL_BINARY) + "; echo $? > exit-status";
    tmux("new-session -d -x 80 -y 24 -c " + shell_quoted(dir.string()) + " " + shell_quoted(command));
    socket_path_ = pane("#{socket_path}");
  }
  ~Terminal() {
    tmux("kill-server");
    if (!socket_path_.empty()) {
      std::error_code ignored;
      fs::remove(socket_path_, ignored);
    }
  }
  Terminal(const Terminal&) = delete;
  Terminal& operator=(const Terminal&) = delete;

  Screen capture() {
    Screen screen;
    std::string text = tmux("capture-pane -p");
    std::size_t start = 0;
    while (start < text.size() && screen.size() < rows) {
      std::size_t end = text.find('\n', start);
      if (end == std::string::npos) end = text.size();
      screen.push_back(trimmed(text.substr(start, end - start)));
      start = end + 1;
    }
    screen.resize(rows);
    return screen;
  }

  /// Types the text and RETURN.
  void type(const std::string& text) {
    if (!text.empty()) tmux("send-keys -l " + shell_quoted(text));
    tmux("send-keys Enter");
  }

  std::string pane(const std::string& format) {
    std::string value = tmux("display-message -p " + shell_quoted(format));
    value.erase(value.find_last_not_of("\n ") + 1);
    return value;
  }

 private:
  std::string tmux(const std::string& arguments) {
    return output_of("env -u TMUX tmux -L " + socket_ + " -f " + shell_quoted(config_.string()) + " " + arguments +
                     " 2>/dev/null");
  }
  std::string socket_;
  fs::path config_;
  std::string socket_path_;
};

/// Polls until `done` holds or a generous deadline passes; true when it held.
template <typename Done>
bool eventually(Done done) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
  for (;;) {
    if (done()) return true;
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

::testing::AssertionResult shows(Terminal& terminal, const Screen& expected) {
  Screen last;
  if (eventually([&] { return (last = terminal.capture()) == expected; })) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "--- expected screen ---\n"
                                       << shown(expected) << "--- screen ---\n"
                                       << shown(last);
}

/// A screen of blank rows with `text` from row `first` (1-based) down.
Screen screen_with(int first, const std::vector<std::string>& text) {
  Screen screen(rows);
  for (std::size_t i = 0; i < text.size(); ++i) screen[first - 1 + i] = text[i];
  return screen;
}

std::vector<std::string> foreword_lines(int first, int last) {
  std::vector<std::string> lines;
  for (int i = first; i <= last; ++i) lines.push_back("Foreword line " + std::to_string(i));
  return lines;
}

std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

std::string saved_piece(int last_line, bool closed) {
  std::string bytes = "Reference from Ada Language Reference Manual:\r\nForeword         \r\n\r\n\r\n";
  for (int i = 1; i <= last_line; ++i) bytes += "Foreword line " + std::to_string(i) + "\r\n";
  return closed ? bytes + "\r\n\r\n\r\n" : bytes;
}

TEST(ViewerTerminal, PagesALongDocumentWithTheCommandLineOnTheBottomRow) {
  if (std::system("command -v tmux >/dev/null 2>&1") != 0) GTEST_SKIP() << "tmux is not installed";
  DataSet data = tiny_data_set();
  std::string foreword;
  for (int i = 1; i <= 50; ++i) foreword += "Foreword line " + std::to_string(i) + "\n";
  data.files["docs/foreward.doc"] = foreword;
  fs::path dir = write_data_set(data);
  {
    Terminal terminal(dir);
    ASSERT_TRUE(eventually([&] { return terminal.capture()[rows - 1] == "   Strike RETURN to continue:"; }));
    terminal.type("");
    ASSERT_TRUE(eventually([&] { return terminal.capture()[rows - 1] == "    Strike RETURN to continue:"; }));
    terminal.type("");
    ASSERT_TRUE(eventually([&] { return terminal.capture()[rows - 1] == "Choose from 1 - 7, please:"; }));
    terminal.type("1");

    // The first screen: 21 rows of text right above the command line.
    ASSERT_TRUE(shows(terminal, screen_with(3, foreword_lines(1, 21) + std::vector<std::string>{full_command})));

    // S: no redraw; the answer scrolls up with the screen and the command line
    // comes again on the bottom row. What was saved is on disk while the
    // reader waits for the next answer.
    terminal.type("s");
    EXPECT_TRUE(shows(terminal, screen_with(2, foreword_lines(1, 21) +
                                                   std::vector<std::string>{full_command + " s", full_command})));
    EXPECT_TRUE(eventually([&] { return read_file(dir / "saved.txt") == saved_piece(21, false); }))
        << visible(read_file(dir / "saved.txt"));

    terminal.type("c");
    EXPECT_TRUE(shows(terminal, screen_with(3, foreword_lines(22, 42) + std::vector<std::string>{full_command})));
    terminal.type("c");
    // The last screen: 8 rows, then the short command line.
    EXPECT_TRUE(shows(terminal, screen_with(16, foreword_lines(43, 50) + std::vector<std::string>{short_command})));

    // A refused answer: the cursor goes left and down a line; the text stays.
    terminal.type("x");
    EXPECT_TRUE(shows(terminal, screen_with(14, foreword_lines(43, 50) +
                                                    std::vector<std::string>{short_command + " x", "", short_command})));

    terminal.type("e");
    EXPECT_TRUE(shows(terminal, screen_with(22, {"Main menu", "", "Choose from 1 - 7, please:"})));
    terminal.type("7");
    EXPECT_TRUE(eventually([&] { return read_file(dir / "exit-status") == "0\n"; }))
        << "exit status: " << read_file(dir / "exit-status");
    Screen last = terminal.capture();
    EXPECT_NE(std::find(last.begin(), last.end(), "Thank you for using the Pendrel."), last.end()) << shown(last);
  }
  EXPECT_TRUE(same_bytes(saved_piece(50, true), read_file(dir / "saved.txt")));
  fs::remove_all(dir);
}

}  // namespace
}  // namespace pendrel::test
