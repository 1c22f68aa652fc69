// Test support: the reader in a real terminal. A detached tmux pane (80x24
// unless a test asks for another size) on a socket of its own, typed into
// with send-keys and read with capture-pane. Screens are waited for with a
// condition on what the pane shows; nothing waits a fixed time.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "support/temp_folder.h"

namespace pendrel::test {

/// The pane's rows as shown, trailing blanks cut; one entry for every row.
using Screen = std::vector<std::string>;

inline constexpr int terminal_rows = 24;
inline constexpr int terminal_columns = 80;

/// True when tmux can be run here.
bool tmux_available();

/// The text in single quotes for a POSIX shell.
std::string shell_quoted(std::string_view text);

/// The rows numbered, one a line ("3|text"): for failure messages.
std::string screen_dump(const Screen& screen);

/// A screen written as screen_dump writes one: lines "row|text", rows counted
/// from 1. Rows left out are empty; trailing blanks are cut.
Screen screen_of(std::string_view numbered_rows, int rows = terminal_rows);

/// Where the cursor stands, counted from 1 as rows are numbered.
struct Cursor {
  int row = 0;
  int column = 0;
  bool operator==(const Cursor&) const = default;
};

/// One tmux server with no status line (the pane has all its rows) that keeps
/// the pane after its program ends; killed, with its socket, on destruction.
class Terminal {
 public:
  /// Starts `shell_command` in a pane of `columns` x `rows` with `dir` as the current directory.
  Terminal(const std::filesystem::path& dir, const std::string& shell_command, int columns = terminal_columns,
           int rows = terminal_rows);
  ~Terminal();
  Terminal(const Terminal&) = delete;
  Terminal& operator=(const Terminal&) = delete;

  bool started() const { return started_; }
  int rows() const { return rows_; }

  /// Types the text literally, then RETURN.
  void type(const std::string& text);
  /// Sends keys as tmux names them ("7 Enter").
  void keys(const std::string& keys);

  /// The pane's rows. Once the pane's command has ended, tmux writes a note
  /// of its own ("Pane is dead ...") on it.
  Screen capture();
  /// The pane's text with its attributes as escape sequences (capture-pane -e).
  std::string capture_with_attributes();
  /// Gives the window a new size; later captures take its rows.
  void resize(int columns, int rows);
  Cursor cursor();
  /// The cursor's row, counted from 0.
  int cursor_row();
  /// A pane value such as "#{socket_path}".
  std::string pane(const std::string& format);

  /// Polls the screen until `seen` holds or a generous deadline passes (only
  /// a guard against a hang; nothing is timed). The last screen read stays in `last`.
  bool wait_for(const std::function<bool(const Screen&)>& seen);
  /// wait_for a bottom row that starts with `start`.
  bool wait_for_bottom_row(const std::string& start);

  /// Waits until the pane shows exactly `expected`, every row, and, when
  /// given, the cursor stands at `at`. On failure shows both screens.
  ::testing::AssertionResult shows(const Screen& expected, std::optional<Cursor> at = std::nullopt);

  Screen last;

 private:
  std::string tmux(const std::string& arguments);

  std::string socket_;
  TempFolder config_dir_;
  std::string socket_path_;
  int rows_;
  bool started_ = false;
};

}  // namespace pendrel::test
