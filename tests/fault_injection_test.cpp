// Faults injected into a whole tour of the sample manual: every file
// operation failing in turn (through the fake file system), every terminal
// write failing in turn, and the keyboard input cut after every line. Each
// run must end with its report and status 1, leave no file open, and keep
// in the save file everything written out before the fault.
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <istream>
#include <new>
#include <optional>
#include <ostream>
#include <sstream>
#include <streambuf>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "check/check_command.h"
#include "indexer/index_command.h"
#include "shell/program.h"
#include "support/fake_file_system.h"
#include "support/sample_copy.h"
#include "support/screens.h"
#include "support/session.h"
#include "support/temp_folder.h"

namespace pendrel::test {
namespace {

constexpr std::string_view save_name = "saved.txt";

// Notices; the foreword continued, saved, continued, shown again; the table
// of contents; a lookup saved in the reference display and an invalid one;
// annexes A (saved) and F; the postscripts; the credits, saved; leave.
constexpr std::string_view tour =
    "\n\n\n"
    "1\nc\ns\nc\nd\ne\n"
    "2\nc\ne\n"
    "3\n3\n5.4\n9\ns\nc\ne\nn\n3\n5.4\n99\n\ny\n"
    "4\na\ns\ne\nf\ne\nq\n"
    "5\ne\n"
    "6\ns\ne\n"
    "7\n";

// The size of the save file in the fake at each terminal write ('w') and
// each time the keyboard is asked for a line ('r'), in order.
using Events = std::vector<std::pair<char, std::size_t>>;

std::size_t saved_size(const FakeFileSystem& fake) {
  auto saved = fake.files.find(std::string(save_name));
  return saved == fake.files.end() ? 0 : saved->second.size();
}

// Typed lines as a keyboard gives them: the next one only when the reader
// asks for more, so every read finds nothing waiting and writes the terminal out.
class Keyboard : public std::streambuf {
 public:
  Keyboard(std::string_view typed, const FakeFileSystem& fake, Events& events)
      : typed_(typed), fake_(fake), events_(events) {}

 protected:
  int_type underflow() override {
    if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
    events_.emplace_back('r', saved_size(fake_));
    if (at_ == typed_.size()) return traits_type::eof();
    std::size_t end = typed_.find('\n', at_);
    end = end == std::string::npos ? typed_.size() : end + 1;
    char* line = typed_.data() + at_;
    setg(line, line, typed_.data() + end);
    at_ = end;
    return traits_type::to_int_type(*line);
  }

 private:
  std::string typed_;
  std::size_t at_ = 0;
  const FakeFileSystem& fake_;
  Events& events_;
};

// A terminal whose Nth write fails with EPIPE (0: none); records what
// reached it and, at each write, how much of the save file was in the fake.
class Terminal {
 public:
  Terminal(long fail_at, const FakeFileSystem& fake, Events& events)
      : fail_at_(fail_at), fake_(fake), events_(events) {}
  std::string shown;
  long writes = 0;
  std::vector<std::size_t> saved_at_write;  // saved bytes when write k + 1 came

  /// The terminal's sink: all bytes, or -EPIPE at the failing write.
  long write(const char* data, std::size_t size) {
    ++writes;
    saved_at_write.push_back(saved_size(fake_));
    events_.emplace_back('w', saved_at_write.back());
    if (writes == fail_at_) return -EPIPE;
    shown.append(data, size);
    return static_cast<long>(size);
  }

 private:
  long fail_at_;
  const FakeFileSystem& fake_;
  Events& events_;
};

struct TourRun {
  std::string shown;
  std::string errors;
  int status = 0;
  std::optional<std::string> saved;
  long operations = 0;
  long terminal_writes = 0;
  std::vector<std::size_t> saved_before_operation;  // saved bytes before operation k + 1
  std::vector<std::size_t> saved_at_write;
  std::vector<std::string> log;
  std::size_t left_open = 0;
  bool lock_file_left = false;
  Events events;
};

struct Fault {
  long operation = 0;  // the file operation that fails, counted from 1; 0: none
  int error = EIO;
  long terminal_write = 0;  // the terminal write that fails; 0: none
  bool no_locks = false;    // the file system takes no locks: the save file's lock is a lock file
};

TourRun run_tour(std::string_view typed, Fault fault) {
  static const std::map<std::string, std::string> sample = [] {
    std::map<std::string, std::string> files;
    for (const std::string& name : sample_file_names())
      files[name] = read_file(std::string(PENDREL_SAMPLE_DIR) + "/" + name);
    return files;
  }();
  FakeFileSystem fake;
  fake.files = sample;
  fake.fail_at = fault.operation;
  fake.fail_errno = fault.error;
  fake.no_locks = fault.no_locks;
  TourRun run;
  fake.before_each = [&] {
    auto saved = fake.files.find(std::string(save_name));
    run.saved_before_operation.push_back(saved == fake.files.end() ? 0 : saved->second.size());
  };
  Keyboard keyboard(typed, fake, run.events);
  std::istream in(&keyboard);
  Terminal terminal(fault.terminal_write, fake, run.events);
  std::ostringstream err;
  {
    FileSystemSwap swap(fake.interface());
    run.status = run_program(
        in, [&terminal](const char* data, std::size_t size) { return terminal.write(data, size); }, err);
  }
  run.shown = terminal.shown;
  run.errors = err.str();
  if (fake.files.count(std::string(save_name))) run.saved = fake.files[std::string(save_name)];
  run.operations = fake.operations;
  run.terminal_writes = terminal.writes;
  run.saved_at_write = terminal.saved_at_write;
  run.log = fake.log;
  run.left_open = fake.open.size();
  run.lock_file_left = fake.files.count(std::string(save_name) + ".lock") > 0;
  return run;
}

const TourRun& fault_free() {
  static const TourRun run = run_tour(tour, {});
  return run;
}

TEST(FaultInjection, TheTourRunsThroughWithoutAFault) {
  const TourRun& run = fault_free();
  EXPECT_EQ(run.status, 0);
  EXPECT_TRUE(run.shown.ends_with(farewell_line + crlf));
  ASSERT_TRUE(run.saved.has_value());
  // A piece each from the pager, the reference display, an annex and the credits.
  for (std::string_view subject : {"Foreword         \r\n", "Chapter 3 Section 5.4 Paragraph 9\r\n",
                                   "Annex A          \r\n", "Credits          \r\n"}) {
    EXPECT_NE(run.saved->find(subject), std::string::npos) << subject;
  }
  EXPECT_GT(run.operations, 100);
  EXPECT_GT(run.terminal_writes, 30);
  EXPECT_EQ(run.left_open, 0u);
  // Whatever ends the run at a terminal write (a signal, a power cut), every
  // line saved before the read that it prepares is in the save file already.
  for (std::size_t k = 1; k < run.events.size(); ++k) {
    if (run.events[k].first == 'r' && run.events[k - 1].first == 'w') {
      EXPECT_EQ(run.events[k - 1].second, run.events[k].second)
          << "the terminal was written before the save file, event " << k;
    }
  }
  // The same bytes as the reader on a plain string console.
  std::ostringstream plain_out;
  std::istringstream plain_in{std::string(tour)};
  std::string saved_plain;
  {
    FakeFileSystem fake;
    for (const std::string& name : sample_file_names())
      fake.files[name] = read_file(std::string(PENDREL_SAMPLE_DIR) + "/" + name);
    FileSystemSwap swap(fake.interface());
    EXPECT_EQ(run_program(plain_in, plain_out), 0);
    saved_plain = fake.files[std::string(save_name)];
  }
  EXPECT_TRUE(same_bytes(plain_out.str(), run.shown));
  EXPECT_TRUE(same_bytes(saved_plain, *run.saved));
}

// The save file after a fault: a prefix of the fault-free one, holding at
// least what had been written out when the fault came.
::testing::AssertionResult keeps_what_was_saved(const std::optional<std::string>& saved, std::size_t at_fault) {
  const std::string& full = *fault_free().saved;
  std::string got = saved.value_or("");
  if (!full.starts_with(got))
    return ::testing::AssertionFailure() << "the save file is no prefix of the fault-free one";
  if (got.size() < at_fault) {
    return ::testing::AssertionFailure() << "the save file holds " << got.size() << " bytes; " << at_fault
                                         << " had been written out before the fault";
  }
  return ::testing::AssertionSuccess();
}

TEST(FaultInjection, EveryFileOperationFailingEndsTheRunWithItsReport) {
  const TourRun& clean = fault_free();
  for (long n = 1; n <= clean.operations; ++n) {
    for (int error : {EIO, ENOSPC}) {
      SCOPED_TRACE("operation " + std::to_string(n) + " (" + clean.log[static_cast<std::size_t>(n - 1)] +
                   ") fails with " + (error == EIO ? "EIO" : "ENOSPC"));
      TourRun run = run_tour(tour, {n, error, 0});
      EXPECT_EQ(run.status, 1);
      EXPECT_TRUE(run.shown.ends_with("Exception never handled: file_refused\r\n\r\n"))
          << visible(run.shown.substr(run.shown.size() - std::min<std::size_t>(run.shown.size(), 120)));
      EXPECT_TRUE(clean.shown.starts_with(run.shown.substr(0, run.shown.rfind("Exception never handled"))))
          << "the console went another way before the fault";
      EXPECT_TRUE(keeps_what_was_saved(run.saved, clean.saved_before_operation[static_cast<std::size_t>(n - 1)]));
      EXPECT_EQ(run.left_open, 0u);
      if (HasFailure()) return;
    }
  }
}

// On a file system without locks the save file's lock is a lock file. A
// failing operation either ends the run with its report, or, where it
// keeps the lock file from being made (or falls in its release), the run goes
// on as without the fault, with the warning on standard error. The lock file never outlives the run
// but where its own removal fails.
TEST(FaultInjection, WithoutLocksEveryFileOperationFailingEndsTheRunOrGoesOnUnguarded) {
  const TourRun clean = run_tour(tour, {0, EIO, 0, true});
  ASSERT_EQ(clean.status, 0);
  EXPECT_TRUE(same_bytes(fault_free().shown, clean.shown));
  EXPECT_EQ(clean.saved, fault_free().saved);
  EXPECT_EQ(clean.errors, "");
  EXPECT_FALSE(clean.lock_file_left);
  const std::string lock_file = std::string(save_name) + ".lock";
  EXPECT_NE(std::find(clean.log.begin(), clean.log.end(), "create " + lock_file), clean.log.end());
  for (long n = 1; n <= clean.operations; ++n) {
    const std::string& operation = clean.log[static_cast<std::size_t>(n - 1)];
    for (int error : {EIO, ENOSPC}) {
      SCOPED_TRACE("operation " + std::to_string(n) + " (" + operation + ") fails with " +
                   (error == EIO ? "EIO" : "ENOSPC"));
      TourRun run = run_tour(tour, {n, error, 0, true});
      if (run.status == 0) {
        // A fault at the lock file's release passes unsaid; one at its making is said.
        if (!run.errors.empty()) {
          EXPECT_EQ(run.errors,
                    "pendrel: saving into saved.txt is not protected against another reader: its file "
                    "system takes no locks, and the lock file saved.txt.lock cannot be made: " +
                        std::string(std::strerror(error)) + "\n");
        }
        EXPECT_TRUE(same_bytes(clean.shown, run.shown));
        EXPECT_EQ(run.saved, clean.saved);
      } else {
        EXPECT_EQ(run.status, 1);
        EXPECT_TRUE(run.shown.ends_with("Exception never handled: file_refused\r\n\r\n"));
        EXPECT_TRUE(keeps_what_was_saved(run.saved, clean.saved_before_operation[static_cast<std::size_t>(n - 1)]));
      }
      EXPECT_EQ(run.left_open, 0u);
      if (operation != "remove " + lock_file) {
        EXPECT_FALSE(run.lock_file_left);
      }
      if (HasFailure()) return;
    }
  }
}

// pendrel-index --write on the sample: an old index of the mode 0640 and an
// older NAME~. The command checks folders and files by name on the disk, so
// it runs in a copy of the sample, while every read and write goes to the fake.
struct IndexWriteRun {
  int status = 0;
  std::string errors;
  std::map<std::string, std::string> files;
  std::map<std::string, unsigned> modes;
  std::vector<std::string> log;
  long operations = 0;
  std::size_t left_open = 0;
};

FakeFileSystem sample_with_old_index() {
  FakeFileSystem fake;
  for (const std::string& name : sample_file_names())
    fake.files[name] = read_file(std::string(PENDREL_SAMPLE_DIR) + "/" + name);
  fake.files["index.doc"] = "C1 1\r\n";
  fake.files["index.doc~"] = "older\r\n";
  fake.modes["index.doc"] = 0640;
  return fake;
}

/// The names whose bytes differ between the two, or that only one holds.
std::string names_that_differ(const std::map<std::string, std::string>& a,
                              const std::map<std::string, std::string>& b) {
  std::string names;
  for (const auto& [name, content] : a) {
    auto other = b.find(name);
    if (other == b.end() || other->second != content) names += name + " ";
  }
  for (const auto& [name, content] : b) {
    if (!a.count(name)) names += name + " ";
  }
  return names;
}

IndexWriteRun run_index_write(long fail_at, int error) {
  static const TempFolder copy = copy_sample_to_temp();
  FakeFileSystem fake = sample_with_old_index();
  fake.fail_at = fail_at;
  fake.fail_errno = error;
  IndexWriteRun run;
  std::ostringstream out, err;
  {
    WorkingDirectory here(copy);
    FileSystemSwap swap(fake.interface());
    run.status = indexer::run_index_command({"--write"}, stream_sink(out), err);
  }
  run.errors = err.str();
  run.files = fake.files;
  run.modes = fake.modes;
  run.log = fake.log;
  run.operations = fake.operations;
  run.left_open = fake.open.size();
  return run;
}

// Each operation of the index write failing in turn, with an I/O error, a
// full disk and a file past the size limit: the folder's lock, the files made
// anew, the second name, the renames and the folder's sync among them. Up to
// the rename that puts the new index in place, the run ends with status 2 and
// every file is as it was (a lock that cannot be taken only is said); after
// it, the new index stays and the run says what is not done.
TEST(FaultInjection, EveryOperationOfAnIndexWriteFailingLeavesWholeFiles) {
  const IndexWriteRun clean = run_index_write(0, 0);
  ASSERT_EQ(clean.status, 0) << clean.errors;
  EXPECT_EQ(clean.errors, "2392 of 2392 references found\nwrote index.doc (2392 lines)\n");
  const std::string new_index = read_file(std::string(PENDREL_SAMPLE_DIR) + "/index.doc");
  std::map<std::string, std::string> written = sample_with_old_index().files;
  written["index.doc"] = new_index;
  written["index.doc~"] = "C1 1\r\n";
  EXPECT_EQ(names_that_differ(clean.files, written), "");
  EXPECT_EQ(clean.modes.at("index.doc"), 0640u);
  long in_place = 0;
  for (std::string_view operation : {"lock folder .", "link index.doc ", "sync folder .", "rename index.doc."}) {
    auto at = std::find_if(clean.log.begin(), clean.log.end(),
                           [&](const std::string& done) { return done.starts_with(operation); });
    ASSERT_NE(at, clean.log.end()) << operation;
    if (operation == "rename index.doc.") in_place = at - clean.log.begin() + 1;
  }
  const FakeFileSystem before = sample_with_old_index();
  for (long n = 1; n <= clean.operations; ++n) {
    const std::string& operation = clean.log[static_cast<std::size_t>(n - 1)];
    for (int error : {EIO, ENOSPC, EFBIG}) {
      SCOPED_TRACE("operation " + std::to_string(n) + " (" + operation + ") fails with " + std::strerror(error));
      IndexWriteRun run = run_index_write(n, error);
      EXPECT_EQ(run.left_open, 0u);
      for (const auto& [name, content] : run.files) EXPECT_FALSE(name.ends_with(".new~")) << name;
      if (operation.starts_with("lock folder")) {
        EXPECT_TRUE(run.errors.starts_with("pendrel-index: index.doc: no lock can be taken in its folder (" +
                                           std::string(std::strerror(error)) + "); written without one\n"))
            << run.errors;
      }
      if (n <= in_place && run.status == 2) {
        EXPECT_EQ(run.errors.find("wrote"), std::string::npos) << run.errors;
        EXPECT_EQ(names_that_differ(run.files, before.files), "");
        EXPECT_TRUE(run.modes == before.modes);
      } else if (n <= in_place || operation.starts_with("close")) {
        // A fault that the run passes over: a chapter file's close, the lock.
        EXPECT_EQ(run.status, 0) << run.errors;
        EXPECT_EQ(names_that_differ(run.files, written), "");
      } else {
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.errors.find("wrote index.doc (2392 lines)\n"), std::string::npos) << run.errors;
        EXPECT_NE(run.errors.find(std::strerror(error)), std::string::npos) << run.errors;
        EXPECT_TRUE(run.files["index.doc"] == new_index);
        EXPECT_EQ(run.files["index.doc~"], operation.starts_with("rename") ? "older\r\n" : "C1 1\r\n");
      }
      if (HasFailure()) return;
    }
  }
}

TEST(FaultInjection, EveryTerminalWriteFailingEndsTheRunWithOneErrorLine) {
  const TourRun& clean = fault_free();
  for (long n = 1; n <= clean.terminal_writes; ++n) {
    SCOPED_TRACE("terminal write " + std::to_string(n) + " fails");
    TourRun run = run_tour(tour, {0, EIO, n});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.errors, "pendrel: writing to the terminal failed: Broken pipe; what was saved is in the save file\n");
    EXPECT_EQ(run.terminal_writes, n) << "the terminal was written after its write failed";
    EXPECT_TRUE(clean.shown.starts_with(run.shown)) << "the terminal got other bytes";
    EXPECT_TRUE(keeps_what_was_saved(run.saved, clean.saved_at_write[static_cast<std::size_t>(n - 1)]));
    EXPECT_EQ(run.left_open, 0u);
    if (HasFailure()) return;
  }
}

TEST(FaultInjection, InputCutAfterEveryLineEndsWithInputEnded) {
  std::vector<std::size_t> cuts;
  for (std::size_t at = tour.find('\n'); at + 1 < tour.size(); at = tour.find('\n', at + 1)) cuts.push_back(at + 1);
  cuts.insert(cuts.begin(), 0);
  for (std::size_t cut : cuts) {
    SCOPED_TRACE("input cut after \"" + visible(tour.substr(0, cut)) + "\"");
    TourRun run = run_tour(tour.substr(0, cut), {});
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.shown.ends_with("Exception never handled: input_ended\r\n\r\n"));
    EXPECT_TRUE(keeps_what_was_saved(run.saved, run.saved.value_or("").size()));
    EXPECT_EQ(run.left_open, 0u);
    if (HasFailure()) return;
  }
}

// Out of memory deep inside a run, after something was saved: the report
// instead of std::terminate, the save file closed with what was written.
TEST(FaultInjection, ALibraryExceptionAtTheEntryIsReported) {
  FakeFileSystem fake;
  for (const std::string& name : sample_file_names())
    fake.files[name] = read_file(std::string(PENDREL_SAMPLE_DIR) + "/" + name);
  FileSystem failing = fake.interface();
  auto read = failing.read;
  bool saved = false;
  failing.write = [&, write = failing.write](int fd, const char* data, std::size_t size) {
    saved = true;
    return write(fd, data, size);
  };
  failing.read = [&](int fd, char* data, std::size_t size) -> long {
    if (saved) throw std::bad_alloc();
    return read(fd, data, size);
  };
  FileSystemSwap swap(failing);
  std::istringstream in("\n\n\n1\ns\nc\ne\n7\n");
  std::ostringstream out, err;
  EXPECT_EQ(run_program(in, stream_sink(out), err), 1);
  std::string shown = out.str();
  std::size_t report =
      shown.rfind("Exception never handled: out_of_range\r\nNo memory left in shell/program.cpp, line ");
  EXPECT_NE(report, std::string::npos) << visible(
      shown.substr(shown.size() - std::min<std::size_t>(shown.size(), 200)));
  EXPECT_TRUE(shown.ends_with(".\r\n"));
  EXPECT_TRUE(
      fake.files["saved.txt"].starts_with("Reference from Ada Language Reference Manual:\r\nForeword         \r\n"));
  EXPECT_TRUE(fake.open.empty());

  saved = true;  // every read fails from the start
  std::ostringstream check_out, check_err;
  EXPECT_EQ(check::run_check_command({"."}, stream_sink(check_out), check_err), 2);
  EXPECT_EQ(check_err.str(), "pendrel-check: the check stopped: no memory left\n");
}

}  // namespace
}  // namespace pendrel::test
