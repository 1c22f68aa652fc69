// Test support: the reader in a real 80x24 terminal. A detached tmux pane on a
// socket of its own, typed into with send-keys and read with capture-pane.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "support/temp_folder.h"

namespace pendrel::test {

/// The pane's 24 rows as shown, trailing blanks cut.
using Screen = std::vector<std::string>;

inline constexpr int terminal_rows = 24;

/// True when tmux can be run here.
bool tmux_available();

/// The text in single quotes for a POSIX shell.
std::string shell_quoted(std::string_view text);

/// The rows numbered, one a line: for failure messages.
std::string screen_dump(const Screen& screen);

/// One tmux server with no status line (the pane has all 24 rows) that keeps
/// the pane after its program ends; killed, with its socket, on destruction.
class Terminal {
 public:
  /// Starts `shell_command` in a pane of 80x24 with `dir` as the current directory.
  Terminal(const std::filesystem::path& dir, const std::string& shell_command);
  ~Terminal();
  Terminal(const Terminal&) = delete;
  Terminal& operator=(const Terminal&) = delete;

  bool started() const { return started_; }

  /// Types the text literally, then RETURN.
  void type(const std::string& text);
  /// Sends keys as tmux names them ("7 Enter").
  void keys(const std::string& keys);

  Screen capture();
  /// The cursor's row, counted from 0.
  int cursor_row();
  /// A pane value such as "#{socket_path}".
  std::string pane(const std::string& format);

  /// Polls the screen until `seen` holds or a generous deadline passes (only
  /// a guard against a hang; nothing is timed). The last screen read stays in `last`.
  bool wait_for(const std::function<bool(const Screen&)>& seen);
  /// wait_for a bottom row that starts with `start`.
  bool wait_for_bottom_row(const std::string& start);

  Screen last;

 private:
  std::string tmux(const std::string& arguments);

  std::string socket_;
  TempFolder config_dir_;
  std::string socket_path_;
  bool started_ = false;
};

}  // namespace pendrel::test
