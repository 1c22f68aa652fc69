// The terminal given back as it was: the reader runs in a tmux pane between
// two `stty -a` of the shell around it, takes single-key mode while it
// runs (seen from outside through the pane's terminal), and leaves the same
// settings behind on every way out: the farewell, a failure report, the end
// of input, each ending signal, and a stop (Ctrl-Z) followed by fg.
#include <signal.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "console/concat.h"
#include "support/sample_copy.h"
#include "support/temp_folder.h"
#include "support/terminal.h"

namespace pendrel::test {
namespace {
namespace fs = std::filesystem;

// The settings of the pane's terminal, read from outside it.
std::string pane_settings(Terminal& terminal) {
  std::string tty = terminal.pane("#{pane_tty}");
  std::string out;
  if (std::FILE* pipe = popen(concat("stty -a -F ", shell_quoted(tty), " 2>&1").c_str(), "r")) {
    char chunk[4096];
    std::size_t got;
    while ((got = std::fread(chunk, 1, sizeof chunk, pipe)) > 0) out.append(chunk, got);
    pclose(pipe);
  }
  return out;
}

bool single_keys(const std::string& settings) {
  return settings.find(" -icanon") != std::string::npos && settings.find(" -echo ") != std::string::npos;
}

/// The reader between two stty -a in a pane, in `dir`; its pid, status and
/// the settings before and after it are files in `dir`. `after_reader` runs in
/// the shell right after the reader stops or ends (`fg` brings a stopped one back).
/// The shell traps SIGINT, so that a reader ended by it does not end the shell too.
class GivenBack : public ::testing::Test {
 protected:
  void start(const std::string& arguments = "", const std::string& after_reader = "", bool keys = true) {
    if (!tmux_available()) GTEST_SKIP() << "tmux is not installed";
    std::string reader = concat("sh -c 'echo $$ > pid; exec \"$0\" \"$@\"' ", shell_quoted(PENDREL_BINARY), arguments);
    // Job control (set -m) only where fg brings a stop back: a shell with it
    // ends with a job that SIGINT ended, trap or not.
    std::string script = concat(after_reader.find("fg") != std::string::npos ? "set -m; " : "",
                                "trap : INT; stty -a > before; ", reader, "; ", after_reader,
                                " echo $? > status; stty -a > after; read line");
    terminal.emplace(dir, concat("bash -c ", shell_quoted(script)));
    ASSERT_TRUE(terminal->started()) << "tmux did not start";
    ASSERT_TRUE(terminal->wait_for([](const Screen& screen) { return !screen.back().empty(); }))
        << screen_dump(terminal->last);
    ASSERT_EQ(single_keys(pane_settings(*terminal)), keys) << pane_settings(*terminal);
  }

  bool file_there(const std::string& name) {
    return terminal->wait_for([&](const Screen&) { return fs::exists(dir / name); });
  }

  int reader_pid() {
    if (!file_there("pid")) return -1;
    return std::atoi(read_file(dir / "pid").c_str());
  }

  /// Waits for the shell to finish and compares its two stty -a.
  void expect_given_back(const std::string& status) {
    ASSERT_TRUE(file_there("after")) << screen_dump(terminal->last);
    ASSERT_TRUE(terminal->wait_for([&](const Screen&) { return read_file(dir / "after").find("speed") == 0; }));
    EXPECT_EQ(read_file(dir / "status"), status + "\n");
    EXPECT_EQ(read_file(dir / "before"), read_file(dir / "after"));
  }

  TempFolder dir = copy_sample_to_temp();
  std::optional<Terminal> terminal;
};

TEST_F(GivenBack, AfterTheFarewell) {
  ASSERT_NO_FATAL_FAILURE(start());
  for (int pause = 0; pause < 3; ++pause) terminal->keys("Enter");
  terminal->keys("7 Enter");
  expect_given_back("0");
}

TEST_F(GivenBack, AfterResizesWhileAnswersAreTyped) {
  // Drawn again at a notice, the main menu and in the dialog, below 24x80 too.
  ASSERT_NO_FATAL_FAILURE(start());
  auto bottom_is = [&](const std::string& row) {
    return terminal->wait_for([&](const Screen& screen) { return screen.back() == row; });
  };
  terminal->keys("a");
  terminal->resize(100, 30);
  ASSERT_TRUE(bottom_is("   Strike RETURN to continue: a")) << screen_dump(terminal->last);
  terminal->keys("BSpace Enter");
  for (int guard = 0; guard < 10 && !bottom_is("Choose from 1 - 7, please:"); ++guard) terminal->keys("Enter");
  terminal->keys("3");
  terminal->resize(70, 20);
  ASSERT_TRUE(terminal->wait_for([](const Screen& screen) { return screen[0].starts_with("Please enlarge"); }))
      << screen_dump(terminal->last);
  terminal->resize(120, 40);
  ASSERT_TRUE(bottom_is("Choose from 1 - 7, please: 3")) << screen_dump(terminal->last);
  terminal->keys("Enter 3");
  terminal->resize(90, 26);
  terminal->keys("Escape");
  ASSERT_TRUE(terminal->wait_for([](const Screen& screen) {
    return screen[0] == "Do you want to leave the Chapter Menu now?";
  })) << screen_dump(terminal->last);
  terminal->keys("Escape");
  // Back at the size the shell had, so that its two stty -a compare; tmux
  // gives the terminal a size some time after the window takes it.
  terminal->resize(80, 24);
  ASSERT_TRUE(terminal->wait_for([&](const Screen& screen) {
    return screen.back() == "Choose from 1 - 7, please:" && terminal->cursor() == Cursor{24, 28} &&
           pane_settings(*terminal).find("rows 24; columns 80;") != std::string::npos;
  })) << screen_dump(terminal->last);
  terminal->keys("7 Enter");
  expect_given_back("0");
}

TEST_F(GivenBack, AfterAFailureReport) {
  // A chapter file is gone: looking up a passage in it ends the run with the report.
  fs::remove(dir / "docs" / "chap03.doc");
  ASSERT_NO_FATAL_FAILURE(start());
  for (int pause = 0; pause < 3; ++pause) terminal->keys("Enter");
  terminal->type("3");
  terminal->type("3.5");
  expect_given_back("1");
  EXPECT_TRUE(terminal->wait_for([](const Screen& screen) {
    for (const std::string& row : screen)
      if (row.starts_with("Exception never handled: missing_file")) return true;
    return false;
  })) << screen_dump(terminal->last);
}

TEST_F(GivenBack, AfterTheEndOfInput) {
  ASSERT_NO_FATAL_FAILURE(start());
  terminal->keys("C-d");
  expect_given_back("1");
}

TEST_F(GivenBack, AfterEachEndingSignal) {
  for (int signal_number : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
    SCOPED_TRACE(strsignal(signal_number));
    dir = copy_sample_to_temp();
    ASSERT_NO_FATAL_FAILURE(start());
    int pid = reader_pid();
    ASSERT_GT(pid, 0);
    ASSERT_EQ(kill(pid, signal_number), 0);
    expect_given_back(std::to_string(128 + signal_number));
  }
}

TEST_F(GivenBack, AfterAStopAndFg) {
  // The shell around the reader finds the terminal given back while it is
  // stopped, and brings it back with fg; it then takes single keys again.
  ASSERT_NO_FATAL_FAILURE(start("", "stty -a > stopped; fg;"));
  terminal->keys("C-z");
  ASSERT_TRUE(file_there("stopped"));
  ASSERT_TRUE(terminal->wait_for([&](const Screen&) { return single_keys(pane_settings(*terminal)); }))
      << pane_settings(*terminal);
  EXPECT_EQ(read_file(dir / "before"), read_file(dir / "stopped"));
  for (int pause = 0; pause < 3; ++pause) terminal->keys("Enter");
  terminal->keys("7 Enter");
  expect_given_back("0");
}

TEST_F(GivenBack, LineKeysLeaveTheTerminalAsItIs) {
  ASSERT_NO_FATAL_FAILURE(start(" --line-keys", "", false));
  terminal->type("");
  terminal->type("");
  terminal->type("");
  terminal->type("7");
  expect_given_back("0");
}

// At the main menu an answer is shown as typed, Backspace and Ctrl-U take
// it back, and what a longer answer left on the row is cleared.
TEST_F(GivenBack, AnAnswerIsShownAsTypedOnAClearedRow) {
  ASSERT_NO_FATAL_FAILURE(start());
  for (int pause = 0; pause < 3; ++pause) terminal->keys("Enter");
  const std::string prompt = "Choose from 1 - 7, please: ";
  ASSERT_TRUE(terminal->wait_for_bottom_row("Choose from 1 - 7, please:")) << screen_dump(terminal->last);
  terminal->keys("-l zebra");
  ASSERT_TRUE(terminal->wait_for_bottom_row(prompt + "zebra")) << screen_dump(terminal->last);
  terminal->keys("BSpace BSpace");
  EXPECT_TRUE(terminal->wait_for([&](const Screen& screen) { return screen.back() == prompt + "zeb"; }))
      << screen_dump(terminal->last);
  terminal->keys("C-u");
  terminal->keys("-l 7");
  EXPECT_TRUE(terminal->wait_for([&](const Screen& screen) { return screen.back() == prompt + "7"; }))
      << screen_dump(terminal->last);
  terminal->keys("Enter");
  expect_given_back("0");
}

TEST(SmallTerminal, IsRefusedWithWhatTheReaderNeeds) {
  if (!tmux_available()) GTEST_SKIP() << "tmux is not installed";
  TempFolder dir = copy_sample_to_temp();
  struct Case {
    int columns, rows;
    std::string environment;
  };
  for (const Case& c :
       {Case{79, 24, ""}, Case{80, 23, ""}, Case{120, 40, "LINES=20 "}, Case{60, 20, "COLUMNS=80 LINES=24 "}}) {
    SCOPED_TRACE(concat(std::to_string(c.columns), "x", std::to_string(c.rows), " ", c.environment));
    fs::remove(dir / "status");
    fs::remove(dir / "err");
    Terminal terminal(dir, concat(c.environment, shell_quoted(PENDREL_BINARY), " 2> err; echo $? > status"), c.columns,
                      c.rows);
    ASSERT_TRUE(terminal.started());
    bool refused = c.environment.find("COLUMNS") == std::string::npos;
    if (!refused) {
      // LINES and COLUMNS stand for the terminal's own size at the start.
      ASSERT_TRUE(terminal.wait_for([](const Screen& screen) {
        return std::find(screen.begin(), screen.end(), "   Strike RETURN to continue:") != screen.end();
      })) << screen_dump(terminal.last);
      continue;
    }
    ASSERT_TRUE(terminal.wait_for([&](const Screen&) { return fs::exists(dir / "status"); }));
    EXPECT_EQ(read_file(dir / "status"), "2\n");
    EXPECT_TRUE(
        read_file(dir / "err")
            .starts_with("pendrel: the reader needs a terminal of at least 24 rows and 80 columns; this one has "))
        << read_file(dir / "err");
  }
}

}  // namespace
}  // namespace pendrel::test
