// The built reader with a terminal that fails under it (a pipe whose reader
// went away, standard output closed, a full device) and with data files that
// are no plain files (FIFOs, a socket, a character device). Each run must end
// promptly with its status, its one line on standard error and the save file
// complete; none may hang or die by a signal.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "support/sample_copy.h"
#include "support/session.h"
#include "support/temp_folder.h"

namespace pendrel::test {
namespace {
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Only a guard against a hang: nothing here measures how long anything takes.
constexpr auto deadline_after = std::chrono::seconds(30);

enum class Output { pipe, closed, full_device };

// The reader in `dir` with pipes for its input and standard error and the
// chosen standard output.
class Reader {
 public:
  Reader(const fs::path& dir, Output output) : deadline_(Clock::now() + deadline_after) {
    int in[2], out[2], err[2];
    if (pipe2(in, O_CLOEXEC) || pipe2(out, O_CLOEXEC) || pipe2(err, O_CLOEXEC)) throw std::runtime_error("pipe");
    pid_ = fork();
    if (pid_ == 0) {
      std::signal(SIGPIPE, SIG_DFL);  // as a shell starts it: the reader itself must ignore SIGPIPE
      dup2(in[0], STDIN_FILENO);
      dup2(err[1], STDERR_FILENO);
      if (output == Output::pipe) dup2(out[1], STDOUT_FILENO);
      if (output == Output::closed) close(STDOUT_FILENO);
      if (output == Output::full_device) {
        int full = open("/dev/full", O_WRONLY);
        dup2(full, STDOUT_FILENO);
      }
      if (chdir(dir.c_str()) != 0) _exit(126);
      execl(PENDREL_BINARY, "pendrel", static_cast<char*>(nullptr));
      _exit(127);
    }
    close(in[0]);
    close(out[1]);
    close(err[1]);
    in_ = in[1];
    out_ = out[0];
    err_ = err[0];
  }
  ~Reader() {
    close_fd(in_);
    close_fd(out_);
    close_fd(err_);
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
  }

  void type(std::string_view keys) {
    // The reader may be gone already; its input is then simply not read.
    if (in_ >= 0 && write(in_, keys.data(), keys.size()) < 0) close_fd(in_);
  }
  /// Reads the output until it ends with `text`, there for the `times`th
  /// time; false at its end or the deadline.
  bool read_until(std::string_view text, int times = 1) {
    auto seen = [&] {
      int n = 0;
      for (std::size_t at = shown.find(text); at != std::string::npos; at = shown.find(text, at + 1)) ++n;
      return n;
    };
    while (!shown.ends_with(text) || seen() < times) {
      if (!read_some(out_, shown)) return false;
    }
    return true;
  }
  /// The reader of its output goes away: a write to the pipe now fails.
  void close_output() { close_fd(out_); }
  /// Waits for the end: the exit status, or -signal when a signal ended it, or 999 on a hang.
  int finish() {
    close_fd(in_);
    while (read_some(err_, errors) || read_some(out_, shown)) {
    }
    for (;;) {
      int status = 0;
      pid_t done = waitpid(pid_, &status, WNOHANG);
      if (done == pid_) {
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
      }
      if (Clock::now() > deadline_) return 999;
      poll(nullptr, 0, 10);
    }
  }

  std::string shown;
  std::string errors;

 private:
  static void close_fd(int& fd) {
    if (fd >= 0) close(fd);
    fd = -1;
  }
  bool read_some(int& fd, std::string& into) {
    if (fd < 0) return false;
    pollfd p{fd, POLLIN, 0};
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline_ - Clock::now()).count();
    if (left <= 0 || poll(&p, 1, static_cast<int>(left)) <= 0) return false;
    char chunk[4096];
    ssize_t n = read(fd, chunk, sizeof chunk);
    if (n <= 0) {
      close_fd(fd);
      return false;
    }
    into.append(chunk, static_cast<std::size_t>(n));
    return true;
  }

  Clock::time_point deadline_;
  pid_t pid_ = -1;
  int in_ = -1, out_ = -1, err_ = -1;
};

constexpr std::string_view pager_command = "     E[xit]   C[ontinue]   S[ave]   D[isplay again] ";
constexpr std::string_view terminal_failed = "pendrel: writing to the terminal failed: ";

// The foreword saved on its first screen, then continued after the terminal
// went away: the run ends at that screen's write with the save file holding
// both screens (all but the three closing line ends an E would have added).
TEST(BrokenOutput, APipeWithoutReaderEndsTheRunWithEverythingSaved) {
  TempFolder expected_dir = copy_sample_to_temp();
  std::string full_run = "\n\n\n1\ns\nc\ne\n7\n";
  {
    Reader reader(expected_dir, Output::pipe);
    reader.type(full_run);
    ASSERT_EQ(reader.finish(), 0);
  }
  std::string full_save = read_file(expected_dir / "saved.txt");
  ASSERT_TRUE(full_save.ends_with("\r\n\r\n\r\n"));

  TempFolder dir = copy_sample_to_temp();
  Reader reader(dir, Output::pipe);
  reader.type("\n\n\n1\n");
  ASSERT_TRUE(reader.read_until(pager_command));
  reader.type("s\n");
  // The command line comes again: S is taken, and the reader waits.
  ASSERT_TRUE(reader.read_until(pager_command, 2));
  reader.close_output();
  reader.type("c\n");
  EXPECT_EQ(reader.finish(), 1);
  EXPECT_TRUE(reader.errors.starts_with(std::string(terminal_failed) + "Broken pipe")) << reader.errors;
  EXPECT_EQ(std::count(reader.errors.begin(), reader.errors.end(), '\n'), 1) << reader.errors;
  EXPECT_TRUE(same_bytes(full_save.substr(0, full_save.size() - 6), read_file(dir / "saved.txt")));
}

TEST(BrokenOutput, AClosedOrFullStandardOutputEndsTheRunAtOnce) {
  struct Case {
    std::string_view name;
    Output output;
    std::string_view reason;
  };
  for (const Case& c : {Case{"closed", Output::closed, "Bad file descriptor"},
                        Case{"/dev/full", Output::full_device, "No space left on device"}}) {
    SCOPED_TRACE(c.name);
    TempFolder dir = copy_sample_to_temp();
    Reader reader(dir, c.output);
    reader.type("\n\n\n1\ns\nc\ne\n7\n");
    EXPECT_EQ(reader.finish(), 1);
    EXPECT_EQ(reader.errors,
              std::string(terminal_failed) + std::string(c.reason) + "; what was saved is in the save file\n");
    EXPECT_FALSE(fs::exists(dir / "saved.txt")) << "the run went on after the terminal failed";
  }
}

// A FIFO, a socket or a folder where a data file, the index or the save file
// should be: refused at once, with nobody at the other end of the FIFO.
TEST(BrokenOutput, FilesThatAreNoPlainFilesAreRefusedWithoutWaiting) {
  enum class Kind { fifo, socket, folder };
  struct Case {
    std::string_view name;
    std::string_view file;
    Kind kind;
    std::string_view typed;
  };
  const Case cases[] = {
      {"the foreword a FIFO", "docs/foreward.doc", Kind::fifo, "\n\n\n1\n"},
      {"the index a FIFO", "index.doc", Kind::fifo, ""},
      {"the save file a FIFO", "saved.txt", Kind::fifo, "\n\n\n1\ns\n"},
      {"the save file a socket", "saved.txt", Kind::socket, "\n\n\n1\ns\n"},
      {"the credits a socket", "credits.doc", Kind::socket, "\n\n\n6\n"},
      {"the save file a folder", "saved.txt", Kind::folder, "\n\n\n1\ns\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder dir = copy_sample_to_temp();
    fs::path path = dir / c.file;
    fs::remove(path);
    if (c.kind == Kind::fifo) {
      ASSERT_EQ(mkfifo(path.c_str(), 0644), 0);
    }
    if (c.kind == Kind::folder) fs::create_directory(path);
    int sock = -1;
    if (c.kind == Kind::socket) {
      sock = socket(AF_UNIX, SOCK_STREAM, 0);
      sockaddr_un address{};
      address.sun_family = AF_UNIX;
      std::string where = path.string();
      ASSERT_LT(where.size(), sizeof address.sun_path);
      where.copy(address.sun_path, where.size());
      ASSERT_EQ(bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    }
    Reader reader(dir, Output::pipe);
    reader.type(c.typed);
    EXPECT_EQ(reader.finish(), 1);
    EXPECT_TRUE(reader.shown.ends_with("Exception never handled: file_refused\r\n\r\n")) << visible(reader.shown);
    EXPECT_NE(reader.errors.find(std::string(c.file)), std::string::npos) << reader.errors;
    if (sock >= 0) close(sock);
  }
}

// A character device reads as a file: /dev/null is an empty foreword.
TEST(BrokenOutput, ACharacterDeviceIsReadAsAFile) {
  TempFolder dir = copy_sample_to_temp();
  fs::remove(dir / "docs/foreward.doc");
  fs::create_symlink("/dev/null", dir / "docs/foreward.doc");
  Reader reader(dir, Output::pipe);
  reader.type("\n\n\n1\ne\n7\n");
  EXPECT_EQ(reader.finish(), 0);
  EXPECT_TRUE(reader.shown.ends_with("Thank you for using the Pendrel.\r\n"));
  EXPECT_EQ(reader.errors, "");
}

}  // namespace
}  // namespace pendrel::test
