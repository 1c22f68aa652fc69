#include "support/reader_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <ctime>
#include <stdexcept>

#include <gtest/gtest.h>

namespace pendrel::test {
namespace {

// Only a guard against a hang: no test measures how long anything takes.
constexpr auto overall_deadline = std::chrono::seconds(30);

void close_fd(int& fd) {
  if (fd >= 0) close(fd);
  fd = -1;
}

void read_from(int& fd, std::string& text, short events) {
  if (fd < 0 || events == 0) return;
  char chunk[4096];
  ssize_t n = read(fd, chunk, sizeof chunk);
  if (n > 0) {
    text.append(chunk, static_cast<std::size_t>(n));
  } else {
    close_fd(fd);
  }
}

// Writes into the pipe to the reader's input. A reader that has ended (or
// closed its input) makes the write fail with EPIPE, never with a SIGPIPE
// that would end the tests: the signal is held back for the write and
// taken off again when it came. -1 when the reader stopped reading.
ssize_t write_to_reader(int fd, std::string_view bytes) {
  sigset_t pipe_signal, before;
  sigemptyset(&pipe_signal);
  sigaddset(&pipe_signal, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &pipe_signal, &before);
  ssize_t n;
  do {
    n = write(fd, bytes.data(), bytes.size());
  } while (n < 0 && errno == EINTR);
  if (n < 0 && errno == EPIPE) {
    const timespec at_once{};
    while (sigtimedwait(&pipe_signal, nullptr, &at_once) < 0 && errno == EINTR) {
    }
  }
  pthread_sigmask(SIG_SETMASK, &before, nullptr);
  return n;
}

}  // namespace

ReaderProcess::ReaderProcess(const std::filesystem::path& dir, std::vector<std::string> arguments,
                             StandardOutput output, int input, const char* program)
    : deadline_(std::chrono::steady_clock::now() + overall_deadline) {
  int to_child[2], from_child[2], errors_of_child[2];
  if (pipe2(to_child, O_CLOEXEC) != 0 || pipe2(from_child, O_CLOEXEC) != 0 || pipe2(errors_of_child, O_CLOEXEC) != 0) {
    throw std::runtime_error("pipe failed");
  }
  std::vector<std::string> argv_text = {std::filesystem::path(program).filename().string()};
  argv_text.insert(argv_text.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& a : argv_text) argv.push_back(a.data());
  argv.push_back(nullptr);
  if (output == StandardOutput::reader_gone) close_fd(from_child[0]);  // before the fork: no process holds it
  pid_ = fork();
  if (pid_ < 0) throw std::runtime_error("fork failed");
  if (pid_ == 0) {
    std::signal(SIGPIPE, SIG_DFL);  // as a shell starts it: the reader itself must ignore SIGPIPE
    dup2(input >= 0 ? input : to_child[0], STDIN_FILENO);
    dup2(errors_of_child[1], STDERR_FILENO);
    if (output == StandardOutput::pipe || output == StandardOutput::reader_gone) dup2(from_child[1], STDOUT_FILENO);
    if (output == StandardOutput::closed) close(STDOUT_FILENO);
    if (output == StandardOutput::full_device) dup2(open("/dev/full", O_WRONLY | O_CLOEXEC), STDOUT_FILENO);
    if (chdir(dir.c_str()) != 0) _exit(126);
    execv(program, argv.data());
    _exit(127);
  }
  close(to_child[0]);
  close(from_child[1]);
  close(errors_of_child[1]);
  in_ = to_child[1];
  out_ = from_child[0];
  err_ = errors_of_child[0];
}

ReaderProcess::~ReaderProcess() {
  close_fd(in_);
  close_fd(out_);
  close_fd(err_);
  if (pid_ > 0) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
}

void ReaderProcess::send(std::string_view keys) {
  while (!keys.empty()) {
    ssize_t n = in_ >= 0 ? write_to_reader(in_, keys) : -1;
    if (n <= 0) {
      ADD_FAILURE() << "the program no longer reads its input";
      return;
    }
    keys.remove_prefix(static_cast<std::size_t>(n));
  }
}

void ReaderProcess::offer(std::string_view keys) {
  while (!keys.empty() && in_ >= 0) {
    ssize_t n = write_to_reader(in_, keys);
    if (n <= 0) {  // the reader stopped reading: what it did not read is not typed
      close_fd(in_);
      return;
    }
    keys.remove_prefix(static_cast<std::size_t>(n));
  }
}

void ReaderProcess::close_input() { close_fd(in_); }

void ReaderProcess::close_output() { close_fd(out_); }

bool ReaderProcess::read_until(std::string_view text, int times) {
  auto seen = [&] {
    int n = 0;
    for (auto at = output_.find(text); at != std::string::npos; at = output_.find(text, at + 1)) ++n;
    return n;
  };
  while (!output_.ends_with(text) || seen() < times) {
    if (!read_some()) return false;
  }
  return true;
}

int ReaderProcess::finish() {
  close_input();
  while (read_some()) {
  }
  for (;;) {
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
      pid_ = -1;
      return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
    }
    if (std::chrono::steady_clock::now() > deadline_) return 999;
    poll(nullptr, 0, 10);
  }
}

// Reads what is there on standard output or standard error; false once both
// are closed or the deadline has passed.
bool ReaderProcess::read_some() {
  auto left =
      std::chrono::duration_cast<std::chrono::milliseconds>(deadline_ - std::chrono::steady_clock::now()).count();
  if (left <= 0 || (out_ < 0 && err_ < 0)) return false;
  pollfd p[2] = {{out_, POLLIN, 0}, {err_, POLLIN, 0}};
  if (poll(p, 2, static_cast<int>(left)) <= 0) return false;
  read_from(out_, output_, p[0].revents);
  read_from(err_, errors_, p[1].revents);
  return true;
}

FinishedRun run_to_end(const std::filesystem::path& dir, std::vector<std::string> arguments, std::string_view typed,
                       StandardOutput output, const char* program) {
  ReaderProcess process(dir, std::move(arguments), output, -1, program);
  process.offer(typed);
  FinishedRun done;
  done.status = process.finish();
  done.output = process.output();
  done.errors = process.errors();
  return done;
}

}  // namespace pendrel::test
