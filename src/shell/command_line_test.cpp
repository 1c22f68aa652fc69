// The command-line parser: each option in its forms, what ends a parse, and
// the usage errors with the argument they name.
#include "shell/command_line.h"

#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace pendrel {
namespace {

// One row of the parser's table. The arguments are views of string literals, which last for the
// whole program, so the row can be copied freely. The error is empty wherever the action is not
// usage_error.
struct ParseCase {
  std::string name;
  std::vector<std::string_view> args;
  CommandAction action;
  std::string manual_dir;
  std::string error;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the row's name when a
// test fails, so it has to stay in the namespace of ParseCase.
void PrintTo(const ParseCase& c, std::ostream* os) { *os << c.name; }

class CommandLineParse : public ::testing::TestWithParam<ParseCase> {};

// Compares three fields for each row. The casts to int let a mismatch show as two plain numbers,
// because a scoped enum has no stream output of its own.
TEST_P(CommandLineParse, GivesTheActionFolderAndError) {
  const ParseCase& c = GetParam();
  CommandLine line = parse_command_line(c.args);
  EXPECT_EQ(static_cast<int>(c.action), static_cast<int>(line.action));
  EXPECT_EQ(c.manual_dir, line.manual_dir);
  EXPECT_EQ(c.error, line.error);
}

using enum CommandAction;

// The lambda makes each row's name the end of its test name, so names must be unique and hold
// nothing but letters, digits and underscores. Rows ending in help or usage_error expect an empty
// folder even after a valid -C: "-C a -h" gives help with no folder, and "-C a 7" gives the error
// alone. "-C --" shows that the argument after -C is taken as a folder whatever it looks like.
INSTANTIATE_TEST_SUITE_P(
    Shell, CommandLineParse,
    ::testing::Values(
        ParseCase{"NoArgumentsReadsHere", {}, read, "", ""}, ParseCase{"ShortHelp", {"-h"}, help, "", ""},
        ParseCase{"LongHelp", {"--help"}, help, "", ""}, ParseCase{"Version", {"--version"}, version, "", ""},
        ParseCase{"HelpEndsTheParse", {"--help", "--bogus"}, help, "", ""},
        ParseCase{"FolderAfterC", {"-C", "sample"}, read, "sample", ""},
        ParseCase{"FolderJoinedToC", {"-Csample"}, read, "sample", ""},
        ParseCase{"FolderAfterManualEquals", {"--manual=/tmp/ada"}, read, "/tmp/ada", ""},
        ParseCase{"FolderAfterManual", {"--manual", "ada"}, read, "ada", ""},
        ParseCase{"LastFolderCounts", {"-C", "a", "-C", "b"}, read, "b", ""},
        ParseCase{"FolderThenHelp", {"-C", "a", "-h"}, help, "", ""},
        ParseCase{"CWithoutFolder", {"-C"}, usage_error, "", "option \"-C\" needs a folder"},
        ParseCase{"ManualWithEmptyFolder", {"--manual="}, usage_error, "", "option \"--manual=\" needs a folder"},
        ParseCase{"UnknownLongOption", {"--frobnicate"}, usage_error, "", "unknown option \"--frobnicate\""},
        ParseCase{"UnknownShortOption", {"-x"}, usage_error, "", "unknown option \"-x\""},
        ParseCase{"VersionIsLongOnly", {"-v"}, usage_error, "", "unknown option \"-v\""},
        ParseCase{"PlainArgument", {"REVuruv"}, usage_error, "", "unexpected argument \"REVuruv\""},
        ParseCase{"ErrorAfterAFolder", {"-C", "a", "7"}, usage_error, "", "unexpected argument \"7\""},
        ParseCase{"EndOfOptionsAlone", {"--"}, read, "", ""},
        ParseCase{"EndOfOptionsAfterAFolder", {"-C", "a", "--"}, read, "a", ""},
        ParseCase{"FolderNamedLikeTheEnd", {"-C", "--"}, read, "--", ""},
        ParseCase{"AnOptionAfterTheEndIsAnOperand", {"--", "-C", "a"}, usage_error, "", "unexpected argument \"-C\""}),
    [](const auto& info) { return info.param.name; });

// --show and --search take every argument after them; the first "--" among
// them ends the options and is dropped, a later one is an operand.
TEST(CommandLineParse, TheEndOfOptionsAmongOperands) {
  struct Case {
    std::vector<std::string_view> args;
    std::vector<std::string> operands;
  };
  // In the second row the "--" stands between two operands and is dropped, so "-1" arrives as an
  // operand and not as an unknown option. In the third row the first "--" is dropped and the
  // second is the word searched for.
  for (const Case& c : {Case{{"--show", "--", "3.5"}, {"3.5"}}, Case{{"--show", "3.5", "--", "-1"}, {"3.5", "-1"}},
                        Case{{"--search", "--", "--"}, {"--"}}, Case{{"-C", "a", "--search", "--", "-x"}, {"-x"}}}) {
    CommandLine line = parse_command_line(c.args);
    // The argument count is printed to help tell which row failed, since these rows have no names.
    EXPECT_EQ(c.operands, line.operands) << c.args.size();
    EXPECT_TRUE(line.error.empty());
  }
  // A "--" that is dropped leaves no operand behind, so the command still lacks its reference.
  EXPECT_EQ("option \"--show\" needs a reference", parse_command_line({{"--show", "--"}}).error);
}

// Looks for exact spellings in the help text, so rewording an option there, such as "-C DIR", has
// to be matched here. REVuruv is in the list because the help must name the configuration file
// too.
TEST(CommandLineUsage, NamesEveryOption) {
  std::string_view usage = usage_text();
  for (std::string_view option : {"-C DIR", "--manual=DIR", "-h, --help", "--version", "REVuruv"}) {
    EXPECT_NE(std::string_view::npos, usage.find(option)) << option;
  }
}

}  // namespace
}  // namespace pendrel

namespace pendrel {
namespace {

// Separates two kinds of wrong size. 23x80 reads as a size but is below the reader's minimum,
// while 10000x80, +24x80 and 24x80x2 are not sizes at all, and each kind has its own message.
TEST(CommandLineScreen, TakesASizeOfAtLeast24By80AndLineKeys) {
  // The screen and line_keys of a row count only when its error is empty; a size of 0 by 0 then
  // means that no --screen was given.
  struct Case {
    std::vector<std::string_view> args;
    ScreenSize screen;
    bool line_keys;
    std::string error;
  };
  const std::vector<Case> cases = {
      {{}, {0, 0}, false, ""},
      {{"--line-keys"}, {0, 0}, true, ""},
      {{"--screen=24x80", "--line-keys"}, {24, 80}, true, ""},
      {{"--screen=40x120", "-C", "a"}, {40, 120}, false, ""},
      {{"--screen=9999x9999"}, {9999, 9999}, false, ""},
      {{"--screen=23x80"},
       {0, 0},
       false,
       "option \"--screen=23x80\": the reader needs at least 24 rows and 80 columns"},
      {{"--screen=24x79"},
       {0, 0},
       false,
       "option \"--screen=24x79\": the reader needs at least 24 rows and 80 columns"},
      {{"--screen=24"}, {0, 0}, false, "option \"--screen=24\" needs a size such as 24x80"},
      {{"--screen=x80"}, {0, 0}, false, "option \"--screen=x80\" needs a size such as 24x80"},
      {{"--screen=24x80x2"}, {0, 0}, false, "option \"--screen=24x80x2\" needs a size such as 24x80"},
      {{"--screen=10000x80"}, {0, 0}, false, "option \"--screen=10000x80\" needs a size such as 24x80"},
      {{"--screen=+24x80"}, {0, 0}, false, "option \"--screen=+24x80\" needs a size such as 24x80"},
      {{"--screen="}, {0, 0}, false, "option \"--screen=\" needs a size such as 24x80"},
      {{"--screen"}, {0, 0}, false, "option \"--screen\" needs a size such as 24x80"},
  };
  for (const Case& c : cases) {
    CommandLine line = parse_command_line(c.args);
    // Joins the arguments for the trace, so a failure in this loop shows the command line it
    // belongs to.
    std::string shown;
    for (std::string_view arg : c.args) shown.append(arg).append(" ");
    SCOPED_TRACE(shown);
    EXPECT_EQ(line.error, c.error);
    EXPECT_EQ(line.action, c.error.empty() ? CommandAction::read : CommandAction::usage_error);
    // After a usage error the remaining fields are left unchecked, so the zeros in those rows
    // promise nothing about them.
    if (!c.error.empty()) continue;
    EXPECT_EQ(line.screen.rows, c.screen.rows);
    EXPECT_EQ(line.screen.columns, c.screen.columns);
    EXPECT_EQ(line.line_keys, c.line_keys);
  }
}

}  // namespace
}  // namespace pendrel
