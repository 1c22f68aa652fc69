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
#include <sys/syscall.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "support/reader_process.h"
#include "support/sample_copy.h"
#include "support/screens.h"
#include "support/session.h"
#include "support/temp_folder.h"

namespace pendrel::test {
namespace {
namespace fs = std::filesystem;

const std::string& pager_command = full_cmd;
constexpr std::string_view terminal_failed = "pendrel: writing to the terminal failed: ";

// The foreword saved on its first screen, then continued after the terminal
// went away: the run ends at that screen's write with the save file holding
// both screens (all but the three closing line ends an E would have added).
TEST(BrokenOutput, APipeWithoutReaderEndsTheRunWithEverythingSaved) {
  TempFolder expected_dir = copy_sample_to_temp();
  std::string full_run = "\n\n\n1\ns\nc\ne\n7\n";
  {
    ReaderProcess reader(expected_dir, {}, StandardOutput::pipe);
    reader.offer(full_run);
    ASSERT_EQ(reader.finish(), 0);
  }
  std::string full_save = read_file(expected_dir / "saved.txt");
  ASSERT_TRUE(full_save.ends_with("\r\n\r\n\r\n"));

  TempFolder dir = copy_sample_to_temp();
  ReaderProcess reader(dir, {}, StandardOutput::pipe);
  reader.offer("\n\n\n1\n");
  ASSERT_TRUE(reader.read_until(pager_command));
  reader.offer("s\n");
  // The command line comes again: S is taken, and the reader waits.
  ASSERT_TRUE(reader.read_until(pager_command, 2));
  reader.close_output();
  reader.offer("c\n");
  EXPECT_EQ(reader.finish(), 1);
  EXPECT_TRUE(reader.errors().starts_with(std::string(terminal_failed) + "Broken pipe")) << reader.errors();
  EXPECT_EQ(std::count(reader.errors().begin(), reader.errors().end(), '\n'), 1) << reader.errors();
  EXPECT_TRUE(same_bytes(full_save.substr(0, full_save.size() - 6), read_file(dir / "saved.txt")));
}

TEST(BrokenOutput, AClosedOrFullStandardOutputEndsTheRunAtOnce) {
  struct Case {
    std::string_view name;
    StandardOutput output;
    std::string_view reason;
  };
  for (const Case& c : {Case{"closed", StandardOutput::closed, "Bad file descriptor"},
                        Case{"/dev/full", StandardOutput::full_device, "No space left on device"}}) {
    SCOPED_TRACE(c.name);
    TempFolder dir = copy_sample_to_temp();
    ReaderProcess reader(dir, {}, c.output);
    reader.offer("\n\n\n1\ns\nc\ne\n7\n");
    EXPECT_EQ(reader.finish(), 1);
    EXPECT_EQ(reader.errors(),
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
    ReaderProcess reader(dir, {}, StandardOutput::pipe);
    reader.offer(c.typed);
    EXPECT_EQ(reader.finish(), 1);
    EXPECT_TRUE(reader.output().ends_with("Exception never handled: file_refused\r\n\r\n")) << visible(reader.output());
    EXPECT_NE(reader.errors().find(std::string(c.file)), std::string::npos) << reader.errors();
    if (sock >= 0) close(sock);
  }
}

// A document or chapter file that is a character device is refused as it is
// opened, before a screen is drawn: a device may never end, and a search
// through /dev/zero would never return.
TEST(BrokenOutput, ACharacterDeviceIsRefusedAsADocument) {
  struct Case {
    std::string_view name;
    std::string_view file;
    std::string_view device;
    std::string_view typed;
  };
  const Case cases[] = {
      {"the foreword /dev/zero, searched", "docs/foreward.doc", "/dev/zero", "\n\n\n1\n/absent words\ne\n7\n"},
      {"the foreword /dev/null", "docs/foreward.doc", "/dev/null", "\n\n\n1\ne\n7\n"},
      {"the credits /dev/zero", "credits.doc", "/dev/zero", "\n\n\n6\n/absent\ne\n7\n"},
      {"chapter 3 /dev/zero, 3.5 searched", "docs/chap03.doc", "/dev/zero", "\n\n\n3\n3.5\n/absent\ne\n7\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder dir = copy_sample_to_temp();
    fs::remove(dir / c.file);
    fs::create_symlink(c.device, dir / c.file);
    ReaderProcess reader(dir, {}, StandardOutput::pipe);
    reader.offer(c.typed);
    EXPECT_EQ(reader.finish(), 1);
    EXPECT_TRUE(reader.output().ends_with("Exception never handled: file_refused\r\n\r\n")) << visible(reader.output());
    EXPECT_EQ(reader.errors(), "pendrel: " + std::string(c.file) +
                                   ": the reader cannot read it as a text file\n"
                                   "pendrel: to check the manual folder's files, run: pendrel-check .\n");
  }
}

// Standard input that cannot be read (a folder; a terminal that went away
// while the reader waited on it, which reads as EIO): the input has ended,
// and standard error says why.
TEST(BrokenInput, AFailedReadOfTheTerminalIsInputEnded) {
  const std::string report = "Exception never handled: input_ended\r\n\r\n";
  const std::string hint_end = "; the reader ended there as at the end of its input\n";
  {
    TempFolder dir = copy_sample_to_temp();
    int folder = open("/", O_RDONLY | O_CLOEXEC);
    ASSERT_GE(folder, 0);
    ReaderProcess reader(dir, {}, StandardOutput::pipe, folder);
    close(folder);
    EXPECT_EQ(reader.finish(), 1);
    EXPECT_TRUE(reader.output().ends_with(report)) << visible(reader.output());
    EXPECT_EQ(reader.errors(), "pendrel: standard input could not be read: Is a directory" + hint_end);
  }
  {
    TempFolder dir = copy_sample_to_temp();
    int master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    ASSERT_GE(master, 0);
    ASSERT_EQ(grantpt(master), 0);
    ASSERT_EQ(unlockpt(master), 0);
    int terminal = open(ptsname(master), O_RDWR | O_NOCTTY | O_CLOEXEC);
    ASSERT_GE(terminal, 0);
    ReaderProcess reader(dir, {}, StandardOutput::pipe, terminal);
    close(terminal);
    ASSERT_TRUE(reader.read_until(screen_pause));
    // The terminal goes away while the reader waits in its read of it.
    std::string waiting = std::to_string(SYS_read) + " 0x0 ";
    std::string proc = "/proc/" + std::to_string(reader.pid()) + "/syscall";
    auto guard = std::chrono::steady_clock::now() + std::chrono::seconds(30);  // against a hang only
    for (std::string now; !now.starts_with(waiting); poll(nullptr, 0, 5)) {
      ASSERT_LT(std::chrono::steady_clock::now(), guard) << "the reader never waited on its terminal: " << now;
      now = read_file(proc);
    }
    close(master);
    EXPECT_EQ(reader.finish(), 1);
    EXPECT_TRUE(reader.output().ends_with(report)) << visible(reader.output());
    EXPECT_EQ(reader.errors(), "pendrel: standard input could not be read: Input/output error" + hint_end);
  }
}

// A closed standard input reads as one: no file the reader opens takes its
// place (the screen notice, open while the reader waits, would be read as
// the keyboard).
TEST(BrokenInput, AClosedStandardInputIsABadDescriptor) {
  TempFolder dir = copy_sample_to_temp();
  ReaderProcess reader(dir, {"-c", "exec \"$0\" <&-", PENDREL_BINARY}, StandardOutput::pipe, -1, "/bin/sh");
  EXPECT_EQ(reader.finish(), 1);
  EXPECT_TRUE(reader.output().ends_with("Exception never handled: input_ended\r\n\r\n")) << visible(reader.output());
  EXPECT_EQ(reader.errors(), "pendrel: standard input could not be read: Bad file descriptor; the reader ended there "
                             "as at the end of its input\n");
}

}  // namespace
}  // namespace pendrel::test
