// The pendrel-check command line: options, the folder argument, what goes
// to the standard output and the error output, and the exit status.
#include "check/check_command.h"

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/command_run.h"
#include "support/screens.h"
#include "support/session.h"

namespace pendrel::check {
namespace {
namespace fs = std::filesystem;

// The fields stand in the order in which run() fills them by position.
struct CommandRun {
  int status;
  std::string out;
  std::string err;
};

// Runs the command in this process with its output caught by a sink, so the tests see the status
// and both outputs without starting a program.
CommandRun run(const std::vector<std::string>& args) {
  test::CommandRun run =
      test::run_on_sink([&](WriteSink out, std::ostream& err) { return run_check_command(args, out, err); });
  return {run.status, run.out, run.err};
}

// A data set that is clean but for a missing credits file.
test::TempFolder data_without_credits() {
  test::DataSet data = test::tiny_data_set();
  data.files.erase("credits.doc");
  return test::write_data_set(data);
}

// One call that must end before any check: its arguments, the status and the whole text of the
// error output.
struct ArgumentCase {
  std::string name;
  std::vector<std::string> args;
  int status;
  std::string err;
};

// ctest shows the case by its name, not as bytes.
void PrintTo(const ArgumentCase& c, std::ostream* os) { *os << c.name; }

class CannotStart : public ::testing::TestWithParam<ArgumentCase> {};

// The standard output must stay empty, so that a caller reading the report never takes a refusal
// for one.
TEST_P(CannotStart, SaysWhyOnTheErrorOutput) {
  const ArgumentCase& c = GetParam();
  CommandRun result = run(c.args);
  EXPECT_EQ(c.status, result.status);
  EXPECT_EQ("", result.out);
  EXPECT_TRUE(test::same_bytes(c.err, result.err));
}

// Follows the message when the arguments themselves are wrong. A folder that is missing or is no
// folder gets its one line without it.
const std::string try_help = "usage: pendrel-check [--help] [--version] [DIR]\nTry 'pendrel-check --help' for more.\n";

INSTANTIATE_TEST_SUITE_P(
    Command, CannotStart,
    ::testing::Values(
        ArgumentCase{"NoSuchFolder",
                     {"/nonexistent/pendrel-data"},
                     2,
                     "pendrel-check: no such folder \"/nonexistent/pendrel-data\"\n"},
        ArgumentCase{"NotAFolder", {"/dev/null"}, 2, "pendrel-check: \"/dev/null\" is not a folder\n"},
        ArgumentCase{"UnknownOption", {"--verbose"}, 2, "pendrel-check: unknown option \"--verbose\"\n" + try_help},
        ArgumentCase{"TwoFolders", {"a", "b"}, 2, "pendrel-check: give at most one folder\n" + try_help}),
    [](const auto& info) { return info.param.name; });

TEST(Command, HelpAndVersionLeaveAtOnce) {
  // The folder does not exist, but --help comes first and returns before it is looked at.
  CommandRun help = run({"--help", "/nonexistent"});
  EXPECT_EQ(0, help.status);
  EXPECT_EQ(0u, help.out.rfind("usage: pendrel-check [--help] [--version] [DIR]\n", 0)) << help.out;
  EXPECT_NE(std::string::npos, help.out.find("Exit status: 0 when no error was found")) << help.out;
  // The nine lines of REVuruv, in their order.
  std::size_t at = 0;
  for (const char* line : {"  1  index file name: ", "  4  document directory: ", "  9  screen notice file name: "}) {
    // Each search starts where the last line was found, so a line in the wrong order is not found.
    at = help.out.find(line, at);
    EXPECT_NE(std::string::npos, at) << line << "\n" << help.out;
  }
  CommandRun version = run({"--version"});
  EXPECT_EQ(0, version.status);
  EXPECT_EQ("pendrel-check (Pendrel) 1.0.0\n" + test::licence_lines, version.out);
  EXPECT_EQ("", help.err + version.err);
}

// The folder is put in front of the file's name just as it was given, and an error in the data
// gives status 1 with nothing on the error output.
TEST(Command, ShowsTheFolderInFrontOfEveryFileWhenOneIsGiven) {
  test::TempFolder dir = data_without_credits();
  CommandRun result = run({dir.path().string()});
  EXPECT_EQ(1, result.status);
  EXPECT_EQ(dir.path().string() +
                "/REVuruv:2: error: credits file \"credits.doc\" is missing (missing_file)\n"
                "1 error, 0 warnings, 1 of 2392 keys listed\n",
            result.out);
  EXPECT_EQ("", result.err);
}

// No argument and "." must give the same report, with bare file names. The "--" before the dot
// also shows that it is not itself taken for a folder.
TEST(Command, ChecksTheCurrentFolderWhenNoneIsGiven) {
  test::TempFolder dir = data_without_credits();
  CommandRun none, dot;
  {
    // Both runs stay inside this block, while the data set's folder is the current one.
    test::WorkingDirectory inside(dir);
    none = run({});
    dot = run({"--", "."});
  }
  const std::string expected =
      "REVuruv:2: error: credits file \"credits.doc\" is missing (missing_file)\n"
      "1 error, 0 warnings, 1 of 2392 keys listed\n";
  EXPECT_EQ(1, none.status);
  EXPECT_EQ(expected, none.out);
  EXPECT_EQ(1, dot.status);
  EXPECT_EQ(expected, dot.out);
}

}  // namespace
}  // namespace pendrel::check
