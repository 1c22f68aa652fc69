// The built program itself, run as a separate process with pipes for its
// standard input and output: its exit status, and that what it writes is out
// before it waits for the keyboard.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "catalogue/first_edition.h"
#include "catalogue/reference_index.h"
#include "console/concat.h"
#include "shell/command_line.h"
#include "shell/program.h"
#include "support/failures.h"
#include "support/reader_process.h"
#include "support/sample_copy.h"
#include "support/screens.h"
#include "support/session.h"
#include "support/shell_run.h"

namespace pendrel::test {
namespace {
namespace fs = std::filesystem;

std::array<char, index_line_size> index_line(std::string_view text) {
  std::array<char, index_line_size> line;
  line.fill(' ');
  text.copy(line.data(), line.size());
  return line;
}

class ProgramTest : public ::testing::Test {
 protected:
  void SetUp() override { previous_ = std::signal(SIGPIPE, SIG_IGN); }
  void TearDown() override { std::signal(SIGPIPE, previous_); }
  const fs::path& tiny_folder() { return (dir_ = write_data_set(tiny_data_set())).path(); }
  const fs::path& empty_folder() { return (dir_ = TempFolder()).path(); }

 private:
  TempFolder dir_;
  void (*previous_)(int) = nullptr;
};

TEST_F(ProgramTest, ExitsWithZeroAfterTheFarewell) {
  const fs::path& dir = tiny_folder();
  ReaderProcess program(dir);
  program.send(start_and_leave_keys);
  program.close_input();
  EXPECT_EQ(program.finish(), 0);
  EXPECT_TRUE(same_bytes(started_and_left(), program.output()));
  EXPECT_FALSE(fs::exists(dir / "saved.txt")) << "leaving without a save creates no save file";
}

TEST_F(ProgramTest, ExitsWithOneAfterAFailure) {
  ReaderProcess program(empty_folder());
  program.offer(start_and_leave_keys);
  program.close_input();
  EXPECT_EQ(program.finish(), 1);
  EXPECT_TRUE(same_bytes(greeting() + report("missing_file", ""), program.output()));
  EXPECT_EQ(
      "pendrel: REVuruv: No such file or directory\n"
      "pendrel: the reader starts in a manual folder, the one that holds REVuruv: cd sample, or pendrel -C DIR\n",
      program.errors());
}

// A bad index line: the report on the console is as it was, and standard
// error names the file and its line, counted as the reader reads it (the
// first line, of 66 characters, is read in two pieces of its own and is
// still line 1).
TEST_F(ProgramTest, ABadIndexLineIsNamedOnStandardError) {
  DataSet data = tiny_data_set();
  data.files["index.doc"] = "C3 1" + std::string(56, ' ') + "C3S1 2\nC3S1P1 3\nC3S2 4\nC15 5\nC3S3 6\n";
  TempFolder dir = write_data_set(data);
  ReaderProcess program(dir);
  program.offer(start_and_leave_keys);
  program.close_input();
  EXPECT_EQ(program.finish(), 1);
  EXPECT_TRUE(same_bytes(greeting() + report("out_of_range", "Text \"C15\" is no reference key" +
                                                                 place("catalogue/reference_index.cpp", caught([] {
                                                                         parse_index_line(first_edition(),
                                                                                          index_line("C15 5"));
                                                                       }))),
                         program.output()));
  EXPECT_EQ(
      "pendrel: index.doc, line 4: text \"C15\" is no reference key\n"
      "pendrel: to check the manual folder's files, run: pendrel-check .\n",
      program.errors());
}

// A start line beyond the end of its chapter file: the reading runs out of
// lines, and standard error names the chapter file, not the keyboard.
TEST_F(ProgramTest, AChapterFileShorterThanItsIndexIsNamedOnStandardError) {
  DataSet data = tiny_data_set();
  data.files["index.doc"] = "C3 50\n";
  TempFolder dir = write_data_set(data);
  ReaderProcess program(dir);
  program.offer("\n\n3\n3\n\n\n");
  program.close_input();
  EXPECT_EQ(program.finish(), 1);
  EXPECT_TRUE(program.output().ends_with("paragraph: Exception never handled: input_ended\r\n\r\n"))
      << visible(program.output());
  EXPECT_EQ(
      "pendrel: docs/chap03.doc: the file is shorter than the reader expected\n"
      "pendrel: to check the manual folder's files, run: pendrel-check .\n",
      program.errors());
}

TEST_F(ProgramTest, ExitsWithOneWhenTheInputEnds) {
  ReaderProcess program(tiny_folder());
  program.send("\n");
  program.close_input();
  EXPECT_EQ(program.finish(), 1);
  EXPECT_TRUE(
      program.output().ends_with(paged_pause + "Exception never handled: input_ended\r\n\r\n"))
      << visible(program.output());
  EXPECT_EQ("pendrel: standard input ended before the reader was left\n", program.errors());
}

TEST_F(ProgramTest, EveryPromptIsOutBeforeTheProgramWaits) {
  // The input stays open and each answer is sent only once its prompt has
  // arrived: a prompt held in a buffer would never arrive.
  ReaderProcess program(tiny_folder());
  ASSERT_TRUE(program.read_until(screen_pause)) << visible(program.output());
  program.send("\n");
  ASSERT_TRUE(program.read_until(paged_pause)) << visible(program.output());
  program.send("\n");
  ASSERT_TRUE(program.read_until(menu_prompt)) << visible(program.output());
  program.send("1\n");
  ASSERT_TRUE(program.read_until(short_cmd)) << visible(program.output());
  program.send("e\n");
  ASSERT_TRUE(program.read_until(menu_prompt)) << visible(program.output());
  program.send("7\n");
  ASSERT_TRUE(program.read_until(farewell_line + crlf)) << visible(program.output());
  program.close_input();
  EXPECT_EQ(program.finish(), 0);
}

// The hint after the report: the file as the user can name it, the system's
// reason or the file's line, and what to do.
struct HintCase {
  std::string name;
  Failure failure;
  std::string save_file;
  std::string manual_dir;
  std::string hint;
};

void PrintTo(const HintCase& c, std::ostream* os) { *os << c.name; }

class FailureHint : public ::testing::TestWithParam<HintCase> {};

TEST_P(FailureHint, NamesTheFileAndWhatToDo) {
  const HintCase& c = GetParam();
  EXPECT_EQ(c.hint, failure_hint(c.failure, c.save_file, c.manual_dir));
}

Failure on_file(FailureKind kind, std::string file, int error_number, long line = 0) {
  return Failure{kind, {}, {}, std::move(file), error_number, line};
}

const std::string in_a_manual_folder =
    "pendrel: the reader starts in a manual folder, the one that holds REVuruv: cd sample, or pendrel -C DIR\n";
const std::string check_here = "pendrel: to check the manual folder's files, run: pendrel-check .\n";
std::string reason(int error_number) { return std::strerror(error_number); }

INSTANTIATE_TEST_SUITE_P(
    Program, FailureHint,
    ::testing::Values(
        HintCase{"MissingConfiguration", on_file(FailureKind::missing_file, "REVuruv", ENOENT), "", "",
                 "pendrel: REVuruv: " + reason(ENOENT) + "\n" + in_a_manual_folder},
        HintCase{"MissingConfigurationInTheFolderGiven", on_file(FailureKind::missing_file, "REVuruv", ENOENT), "",
                 "ada", "pendrel: ada/REVuruv: " + reason(ENOENT) + "\n" + in_a_manual_folder},
        HintCase{"RefusedConfiguration", on_file(FailureKind::file_refused, "REVuruv", EACCES), "", "",
                 "pendrel: REVuruv: " + reason(EACCES) + "\n" + check_here},
        HintCase{"EmptyConfigurationLine", on_file(FailureKind::out_of_range, "REVuruv", 0, 4), "", "",
                 "pendrel: REVuruv, line 4: the reader cannot read this line\n" + check_here},
        HintCase{"EmptyConfigurationLineWithItsDetail",
                 Failure{FailureKind::out_of_range, "Value 0 out of range 1..35", {}, "REVuruv", 0, 4}, "", "",
                 "pendrel: REVuruv, line 4: value 0 out of range 1..35\n" + check_here},
        HintCase{"ByteOrderMarkBeforeTheIndexFileName",
                 on_file(FailureKind::missing_file, "\xEF\xBB\xBFindex.doc", ENOENT), "", "ada",
                 "pendrel: ada/\xEF\xBB\xBFindex.doc: " + reason(ENOENT) +
                     "\npendrel: ada/REVuruv, line 1: the line begins with a byte-order mark (EF BB BF); save the "
                     "file without it\n"},
        HintCase{"ShortConfiguration", on_file(FailureKind::input_ended, "REVuruv", 0, 9), "", "",
                 "pendrel: REVuruv, line 9: the file ends before this line\n" + check_here},
        HintCase{"ChapterFileShorterThanItsIndex", on_file(FailureKind::input_ended, "docs/chap03.doc", 0), "", "",
                 "pendrel: docs/chap03.doc: the file is shorter than the reader expected\n" + check_here},
        HintCase{"MissingChapterFileInTheFolderGiven", on_file(FailureKind::missing_file, "docs/chap03.doc", ENOENT),
                 "saved.txt", "/tmp/ada",
                 "pendrel: /tmp/ada/docs/chap03.doc: " + reason(ENOENT) +
                     "\npendrel: to check the manual folder's files, run: pendrel-check /tmp/ada\n"},
        HintCase{"NameEndsAtItsFirstZeroCharacter",
                 on_file(FailureKind::missing_file, std::string("docs/chap03.doc\0.old", 20), ENOENT), "", "ada",
                 "pendrel: ada/docs/chap03.doc: " + reason(ENOENT) +
                     "\npendrel: to check the manual folder's files, run: pendrel-check ada\n"},
        HintCase{"AbsoluteNameStaysAsItIs", on_file(FailureKind::missing_file, "/srv/ada/index.doc", ENOENT), "", "ada",
                 "pendrel: /srv/ada/index.doc: " + reason(ENOENT) +
                     "\npendrel: to check the manual folder's files, run: pendrel-check ada\n"},
        HintCase{"SaveFileRefused", on_file(FailureKind::file_refused, "saved.txt", ENOSPC), "saved.txt", "",
                 "pendrel: saved.txt: " + reason(ENOSPC) +
                     "\npendrel: the save file, named by line 5 of REVuruv, must be a file that can be written\n"},
        HintCase{"ConsoleInputEnded", Failure{FailureKind::input_ended}, "saved.txt", "",
                 "pendrel: standard input ended before the reader was left\n"},
        HintCase{"ConsoleReadFailed", on_file(FailureKind::input_ended, "", EISDIR), "saved.txt", "",
                 "pendrel: standard input could not be read: " + reason(EISDIR) +
                     "; the reader ended there as at the end of its input\n"},
        HintCase{"NoFileNoHint", Failure{FailureKind::file_state}, "saved.txt", "", ""}),
    [](const auto& info) { return info.param.name; });

// The command line, run from an empty folder: each option, a wrong one, and
// the manual folder given with -C. In the arguments and the expected texts,
// TINY stands for a folder with a data set, MISSING for one that does not
// exist and FILE for a plain file.
struct CommandCase {
  std::string name;
  std::vector<std::string> args;
  int status;
  std::string out;  // standard output; "READER" for a whole run that starts and leaves
  std::string err;  // standard error
};

void PrintTo(const CommandCase& c, std::ostream* os) { *os << c.name; }

std::string usage_error(std::string_view line) {
  return std::string(line) +
         "\nUsage: pendrel [-C DIR | --edition YEAR] [--screen=ROWSxCOLUMNS] [--line-keys]\n"
         "       pendrel [-C DIR | --edition YEAR] --show REF...\n"
         "       pendrel [-C DIR | --edition YEAR] --search WORD...\n"
         "       pendrel [-C DIR | --edition YEAR] --list [REF...]\n"
         "       pendrel [-C DIR | --edition YEAR] --term WORD...\n"
         "       pendrel --edition\n"
         "       pendrel -h | --help | --version\n";
}

class CommandLineRun : public ::testing::TestWithParam<CommandCase> {
 protected:
  void SetUp() override { previous_ = std::signal(SIGPIPE, SIG_IGN); }
  void TearDown() override { std::signal(SIGPIPE, previous_); }

 private:
  void (*previous_)(int) = nullptr;
};

TEST_P(CommandLineRun, GivesItsStatusAndBothStreams) {
  const CommandCase& c = GetParam();
  TempFolder here;
  TempFolder tiny = write_data_set(tiny_data_set());
  write_file(here / "plain.txt", "not a folder\n");
  auto substitute = [&](std::string text) {
    for (auto [word, path] : {std::pair<std::string_view, fs::path>{"TINY", tiny.path()},
                              {"MISSING", here / "missing"},
                              {"FILE", here / "plain.txt"}}) {
      for (auto at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) {
        text.replace(at, word.size(), path.string());
      }
    }
    return text;
  };
  std::vector<std::string> args;
  for (const std::string& arg : c.args) args.push_back(substitute(arg));
  ReaderProcess program(here, args);
  program.offer(start_and_leave_keys);
  program.close_input();
  EXPECT_EQ(c.status, program.finish());
  EXPECT_TRUE(same_bytes(c.out == "READER" ? started_and_left() : c.out, program.output()));
  EXPECT_EQ(substitute(c.err), program.errors());
  EXPECT_FALSE(fs::exists(here / "saved.txt"));
}

INSTANTIATE_TEST_SUITE_P(
    Program, CommandLineRun,
    ::testing::Values(
        CommandCase{"ShortHelp", {"-h"}, 0, std::string(usage_text()), ""},
        CommandCase{"LongHelp", {"--help"}, 0, std::string(usage_text()), ""},
        CommandCase{"Version", {"--version"}, 0, "pendrel (Pendrel) 1.0.0\n" + licence_lines, ""},
        CommandCase{"UnknownOption", {"--frobnicate"}, 2, "", usage_error("pendrel: unknown option \"--frobnicate\"")},
        CommandCase{"PlainArgument", {"REVuruv", "7"}, 2, "", usage_error("pendrel: unexpected argument \"REVuruv\"")},
        CommandCase{"CWithoutFolder", {"-C"}, 2, "", usage_error("pendrel: option \"-C\" needs a folder")},
        CommandCase{"CToAManualFolder", {"-C", "TINY"}, 0, "READER", ""},
        CommandCase{"ManualToAManualFolder", {"--manual=TINY"}, 0, "READER", ""},
        CommandCase{"CToAMissingFolder",
                    {"-C", "MISSING"},
                    2,
                    "",
                    "pendrel: cannot run in the folder MISSING: No such file or directory\n"},
        CommandCase{"CToAFile", {"-C", "FILE"}, 2, "", "pendrel: cannot run in the folder FILE: Not a directory\n"}),
    [](const auto& info) { return info.param.name; });

// -C is checked and used one way in every mode: a manual folder named
// relative to where the program starts or absolute serves the reader and each
// command alike; a missing folder or a plain file gives every mode the same
// message and status 2, before anything is read or written.
TEST(CommandLineFolder, EveryModeTakesTheFolderOneWay) {
  struct Mode {
    std::string name;
    std::vector<std::string> args;  // after -C DIR
  };
  struct Folder {
    std::string name;
    std::string folder;  // HERE stands for the absolute path of the folder the program starts in
    int status;
    std::string err;  // DIR stands for the folder as given
  };
  const Mode modes[] = {{"reader", {}}, {"--show", {"--show", "3"}}, {"--search", {"--search", "text"}},
                        {"--list", {"--list"}}};
  const Folder folders[] = {
      {"relative", "manual", 0, ""},
      {"relative inside a subfolder", "./deeper/../manual", 0, ""},
      {"absolute", "HERE/manual", 0, ""},
      {"missing", "missing", 2, "pendrel: cannot run in the folder DIR: No such file or directory\n"},
      {"missing, absolute", "HERE/missing/manual", 2, "pendrel: cannot run in the folder DIR: No such file or directory\n"},
      {"a plain file", "plain.txt", 2, "pendrel: cannot run in the folder DIR: Not a directory\n"},
      {"below a plain file", "plain.txt/manual", 2, "pendrel: cannot run in the folder DIR: Not a directory\n"},
  };
  for (const Mode& mode : modes) {
    for (const Folder& folder : folders) {
      SCOPED_TRACE(concat(mode.name, " in a folder ", folder.name));
      TempFolder here;
      write_data_set_into(here / "manual", tiny_data_set());
      fs::create_directory(here / "deeper");
      write_file(here / "plain.txt", "not a folder\n");
      std::string dir = folder.folder;
      if (dir.starts_with("HERE")) dir.replace(0, 4, here.path().string());
      std::vector<std::string> args = {"-C", dir};
      args.insert(args.end(), mode.args.begin(), mode.args.end());
      ReaderProcess program(here, args);
      if (mode.args.empty()) program.offer(start_and_leave_keys);
      EXPECT_EQ(program.finish(), folder.status);
      std::string err = folder.err;
      if (auto at = err.find("DIR"); at != std::string::npos) err.replace(at, 3, dir);
      EXPECT_EQ(program.errors(), err);
      if (folder.status == 0) {
        EXPECT_FALSE(program.output().empty());
        // The reader's save file would go into the manual folder; no mode writes where it started.
        EXPECT_FALSE(fs::exists(here / "saved.txt"));
      } else {
        EXPECT_EQ(program.output(), "");
      }
    }
  }
}

// One run of the reader in-process in a copy of the sample: what the
// terminal, the hints and the save file got, and the status.
struct ReaderRun {
  int status = -1;
  std::string terminal;
  std::string hints;
  std::string saved;
};

WriteSink append_to(std::string& bytes) {
  return [&bytes](const char* data, std::size_t size) {
    bytes.append(data, size);
    return static_cast<long>(size);
  };
}

ReaderRun run_on_stream(std::istream& in) {
  TempFolder dir = copy_sample_to_temp();
  WorkingDirectory inside(dir);
  ReaderRun run;
  std::ostringstream err;
  run.status = run_program(in, append_to(run.terminal), err);
  run.hints = err.str();
  run.saved = read_file(dir / "saved.txt");
  return run;
}

ReaderRun run_on_descriptor(int in) {
  TempFolder dir = copy_sample_to_temp();
  WorkingDirectory inside(dir);
  ReaderRun run;
  run.status = run_program(in, append_to(run.terminal), append_to(run.hints));
  run.saved = read_file(dir / "saved.txt");
  return run;
}

void expect_same_run(const ReaderRun& expected, const ReaderRun& actual) {
  EXPECT_EQ(expected.status, actual.status);
  EXPECT_TRUE(same_bytes(expected.terminal, actual.terminal));
  EXPECT_EQ(expected.hints, actual.hints);
  EXPECT_TRUE(same_bytes(expected.saved, actual.saved));
}

// The program reads standard input itself where the tests' sessions read a
// stream: the same keystrokes, from a file or a pipe, give every byte alike.
TEST(ReaderOnStandardInput, PlaysTheSessionsAsTheStream) {
  struct Case {
    std::string name;
    std::string keys;
    int status;
    bool saves;
  };
  const Case cases[] = {
      {"start and leave", "\n\n\n7\n", 0, false},
      {"foreword saved", "\n\n\n1\ns\nc\ne\n7\n", 0, true},
      {"chapter lookup", "\n\n\n3\n3\n5.4\n99\n\nn\n3\n5.4\n9\ns\ne\ny\n7\n", 0, true},
      {"CR, Ctrl-Z and FFs typed", "\r\n\n\x1a\n1\r\n\fe\r\n7", 0, false},
      {"the input ends at the foreword", "\n\n\n1\n", 1, false},
      {"nothing typed", "", 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::istringstream keys(c.keys);
    ReaderRun expected = run_on_stream(keys);
    EXPECT_EQ(expected.status, c.status);
    EXPECT_EQ(!expected.saved.empty(), c.saves);
    {
      SCOPED_TRACE("a file");
      TempFolder typed;
      write_file(typed / "keys", c.keys);
      int fd = open((typed / "keys").c_str(), O_RDONLY | O_CLOEXEC);
      ASSERT_GE(fd, 0);
      expect_same_run(expected, run_on_descriptor(fd));
      close(fd);
    }
    {
      SCOPED_TRACE("a pipe");
      int ends[2];
      ASSERT_EQ(pipe(ends), 0);
      ASSERT_EQ(write(ends[1], c.keys.data(), c.keys.size()), static_cast<ssize_t>(c.keys.size()));
      close(ends[1]);
      expect_same_run(expected, run_on_descriptor(ends[0]));
      close(ends[0]);
    }
  }
}

TEST(ReaderOnStandardInput, AFolderAsStandardInputEndsTheRunAsTheStream) {
  TempFolder folder;
  std::ifstream folder_stream(folder.path());
  ASSERT_TRUE(folder_stream.is_open());
  ReaderRun expected = run_on_stream(folder_stream);
  int fd = open(folder.path().c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  ReaderRun actual = run_on_descriptor(fd);
  close(fd);
  expect_same_run(expected, actual);
  EXPECT_EQ(actual.status, 1);
  EXPECT_TRUE(actual.terminal.ends_with("Exception never handled: input_ended\r\n\r\n")) << visible(actual.terminal);
  EXPECT_EQ(actual.hints,
            "pendrel: standard input could not be read: Is a directory; the reader ended there as at the end of its "
            "input\n");
}

// A session of the reader makes no stream: a stream's construction sets up
// the library's locales, a cost that every run would pay at start-up. Seen
// from a debugger, neither that set-up nor the standard streams' is reached,
// on the way to the farewell nor on the way to a failure's report and hint.
TEST(ReaderOnStandardInput, ASessionNeverSetsUpTheLibrarysLocales) {
  if (std::system("command -v gdb >/dev/null 2>&1") != 0) GTEST_SKIP() << "gdb is not installed";
  struct Case {
    std::string name;
    std::string keys;
    std::string end;  // gdb's words for how the program ended
    bool named = false;  // the folder named by -C, from another folder
  };
  const Case cases[] = {
      {"foreword saved", "\n\n\n1\ns\ne\n7\n", "exited normally"},
      {"the input ends", "\n", "exited with code 01"},
      {"foreword saved, -C DIR", "\n\n\n1\ns\ne\n7\n", "exited normally", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder dir = copy_sample_to_temp();
    write_file(dir / "keys", c.keys);
    std::string folder = dir.path().string();
    // A leak check cannot run under a debugger (a sanitized build).
    std::string command = "cd '" + (c.named ? std::string("/") : folder) +
                          "' && ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0\""
                          " gdb -batch -nx -ex 'set breakpoint pending on'"
                          " -ex 'break std::locale::_Impl::_Impl' -ex 'break std::ios_base::Init::Init'"
                          " -ex 'run " + (c.named ? "-C \"" + folder + "\" " : std::string()) + "<\"" + folder +
                          "/keys\" >/dev/null 2>&1' '" PENDREL_BINARY "' 2>&1";
    std::string output = test::shell_output(command);
    EXPECT_NE(output.find(c.end), std::string::npos) << output;
    EXPECT_EQ(output.find("Breakpoint 1,"), std::string::npos) << output;
    EXPECT_EQ(output.find("Breakpoint 2,"), std::string::npos) << output;
    EXPECT_TRUE(fs::exists(dir / "saved.txt") || c.keys == "\n") << "the session did not run in its folder";
  }
}

}  // namespace
}  // namespace pendrel::test
