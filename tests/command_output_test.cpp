// The modes of the three programs that only print (pendrel-check's report,
// the index that pendrel-index prints, the help and version texts, --show,
// --search, --list, --term and the list of editions) on a standard output
// that fails: none may report success for a text that was lost, and none
// may die by a signal or say a word when the pipe's reader went away. And
// "--", which both programs take as the end of the options.
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "support/reader_process.h"
#include "support/sample_copy.h"
#include "support/screens.h"
#include "support/session.h"
#include "support/temp_folder.h"

namespace pendrel::test {
namespace {

using Ran = FinishedRun;

Ran run(const char* program, std::vector<std::string> arguments, StandardOutput output = StandardOutput::pipe,
        std::string_view typed = "", const std::filesystem::path& dir = PENDREL_SAMPLE_DIR) {
  return run_to_end(dir, std::move(arguments), typed, output, program);
}

TEST(PrintOnly, AFailedOutputIsStatus2WithOneLine) {
  struct Case {
    const char* program;
    std::vector<std::string> arguments;
  };
  const Case cases[] = {
      {PENDREL_CHECK_BINARY, {"."}},
      {PENDREL_CHECK_BINARY, {"--help"}},
      {PENDREL_CHECK_BINARY, {"--version"}},
      {PENDREL_INDEX_BINARY, {}},
      {PENDREL_INDEX_BINARY, {"--help"}},
      {PENDREL_INDEX_BINARY, {"--version"}},
      {PENDREL_BINARY, {"--help"}},
      {PENDREL_BINARY, {"--version"}},
      {PENDREL_BINARY, {"--show", "3.5.4(9)"}},
      {PENDREL_BINARY, {"--show", "3", "3", "3"}},
      {PENDREL_BINARY, {"--search", "static"}},
      {PENDREL_BINARY, {"--search", "the"}},
      {PENDREL_BINARY, {"--list"}},
      {PENDREL_BINARY, {"--term", "declaration"}},
      {PENDREL_BINARY, {"--edition"}},
  };
  for (const Case& c : cases) {
    std::string name = std::filesystem::path(c.program).filename().string();
    std::string command = name;
    for (const std::string& argument : c.arguments) command += " " + argument;
    Ran whole = run(c.program, c.arguments);
    SCOPED_TRACE(command);
    ASSERT_FALSE(whole.output.empty());
    for (StandardOutput output : {StandardOutput::full_device, StandardOutput::closed}) {
      SCOPED_TRACE(output == StandardOutput::closed ? " >&-" : " >/dev/full");
      Ran ran = run(c.program, c.arguments, output);
      EXPECT_EQ(ran.status, 2);
      std::string reason = output == StandardOutput::closed ? "Bad file descriptor" : "No space left on device";
      EXPECT_EQ(ran.errors, name + ": cannot write the output: " + reason + "\n");
    }
    // A reader that went away before the first byte: the run ends as a whole one does.
    SCOPED_TRACE(" | (reader gone)");
    Ran unread = run(c.program, c.arguments, StandardOutput::reader_gone);
    EXPECT_EQ(unread.status, whole.status);
    EXPECT_EQ(unread.errors, whole.errors);
  }
  // Written whole, the same modes end as before.
  EXPECT_EQ(run(PENDREL_CHECK_BINARY, {"."}).status, 0);
  EXPECT_EQ(run(PENDREL_BINARY, {"--version"}).status, 0);
}

TEST(EndOfOptions, BothProgramsTakeItAsTheGetoptConventionSays) {
  Ran plain = run(PENDREL_BINARY, {"--show", "3.5.4(9)"});
  ASSERT_EQ(plain.status, 0);
  for (std::vector<std::string> arguments :
       {std::vector<std::string>{"--show", "--", "3.5.4(9)"}, std::vector<std::string>{"--", "--show", "3.5.4(9)"}}) {
    Ran ran = run(PENDREL_BINARY, arguments);
    if (arguments[0] == "--") {
      // After "--" even "--show" is an operand, and the reader takes none.
      EXPECT_EQ(ran.status, 2);
      EXPECT_TRUE(ran.errors.starts_with("pendrel: unexpected argument \"--show\"\n")) << ran.errors;
    } else {
      EXPECT_EQ(ran.status, 0) << ran.errors;
      EXPECT_EQ(ran.output, plain.output);
    }
  }

  TempFolder dir = copy_sample_to_temp();
  Ran reader = run(PENDREL_BINARY, {"-C", dir.path().string(), "--"}, StandardOutput::pipe, "\n\n\n7\n", "/");
  EXPECT_EQ(reader.status, 0) << reader.errors;
  EXPECT_TRUE(reader.output.ends_with(farewell_line + crlf));

  Ran checked = run(PENDREL_CHECK_BINARY, {"--", "."});
  EXPECT_EQ(checked.status, 0);
  EXPECT_EQ(checked.output, "0 errors, 0 warnings, 2392 of 2392 keys listed\n");
  Ran operand = run(PENDREL_CHECK_BINARY, {"--", "--help"});
  EXPECT_EQ(operand.status, 2);
  EXPECT_EQ(operand.errors, "pendrel-check: no such folder \"--help\"\n");
}

}  // namespace
}  // namespace pendrel::test
