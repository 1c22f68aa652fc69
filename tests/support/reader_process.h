// The built reader as a separate process, for the tests of the whole program:
// pipes for its standard input and error, a chosen standard output, and a
// deadline that guards against a hang (nothing here measures time).
#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace pendrel::test {

/// Where the reader's standard output goes: a pipe the test reads, nowhere
/// (the descriptor closed), a device that is always full, or a pipe whose
/// reader went away before the program started (every write fails with EPIPE).
enum class StandardOutput { pipe, closed, full_device, reader_gone };

/// The reader started in `dir` with `arguments`, as a shell starts it (SIGPIPE
/// at its default). Killed and reaped when destroyed. `input`, when not -1,
/// is its standard input in place of the pipe; `program` runs in its place
/// (pendrel-check).
class ReaderProcess {
 public:
  explicit ReaderProcess(const std::filesystem::path& dir, std::vector<std::string> arguments = {},
                         StandardOutput output = StandardOutput::pipe, int input = -1,
                         const char* program = PENDREL_BINARY);
  ~ReaderProcess();
  ReaderProcess(const ReaderProcess&) = delete;
  ReaderProcess& operator=(const ReaderProcess&) = delete;

  /// Types keys the reader must read: a test failure when it no longer reads its input.
  void send(std::string_view keys);
  /// Types keys the reader may end without reading: a closed input is no failure.
  void offer(std::string_view keys);
  void close_input();
  /// The reader of its output goes away: a write to the pipe now fails.
  void close_output();

  /// Reads until the output ends with `text`, there for the `times`th time;
  /// false when the output ends or the deadline passes first.
  bool read_until(std::string_view text, int times = 1);
  /// Closes the input, reads both streams to their end and waits: the exit
  /// status, minus the signal when a signal ended it, 999 on a hang.
  int finish();

  const std::string& output() const { return output_; }
  const std::string& errors() const { return errors_; }
  pid_t pid() const { return pid_; }

 private:
  bool read_some();

  std::chrono::steady_clock::time_point deadline_;
  pid_t pid_ = -1;
  int in_ = -1;
  int out_ = -1;
  int err_ = -1;
  std::string output_;
  std::string errors_;
};

/// What a whole run of a program gave: its exit status and both streams.
struct FinishedRun {
  int status = 0;
  std::string output;
  std::string errors;
};

/// Starts `program` in `dir` with `arguments`, types `typed` (which it may end
/// without reading) and runs it to its end.
FinishedRun run_to_end(const std::filesystem::path& dir, std::vector<std::string> arguments, std::string_view typed,
                       StandardOutput output = StandardOutput::pipe, const char* program = PENDREL_BINARY);

}  // namespace pendrel::test
