// The editor files of editors/ in the editors themselves, in batch mode: the
// Vim plugin under vim -Es, the Emacs file under emacs --batch (its ERT tests,
// and a byte-compilation without a warning). Each is skipped, with the
// reason, where its editor is not installed.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "support/sample_copy.h"
#include "support/shell_run.h"
#include "support/temp_folder.h"

namespace pendrel {
namespace {
namespace fs = std::filesystem;

const fs::path source_dir = fs::path(PENDREL_TEST_DIR) / "..";

std::string quoted(const fs::path& path) {
  std::string text = "'";
  for (char c : path.string()) text += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return text + "'";
}

struct EditorRun {
  int status = -1;
  std::string output;  // standard output and error together
};

EditorRun run(const std::string& command) {
  test::ShellRun shell = test::run_shell(command + " </dev/null 2>&1");
  EditorRun result;
  result.status = shell.status;
  result.output = std::move(shell.output);
  return result;
}

/// The environment that both editors' tests read: the program and a copy of the sample.
std::string environment(const fs::path& manual) {
  return "PENDREL_BINARY=" + quoted(PENDREL_BINARY) + " PENDREL_MANUAL=" + quoted(manual) + " ";
}

TEST(Editors, TheVimPluginInVim) {
  if (run("vim -es -u NONE -c 'if has(\"eval\") | qa! | else | cq | endif'").status != 0) {
    GTEST_SKIP() << "no vim with Vim script (+eval) is installed: the Vim plugin was not tested";
  }
  test::TempFolder sample = test::copy_sample_to_temp();
  test::TempFolder scratch;
  const fs::path result = scratch / "result";
  EditorRun vim = run(environment(sample.path()) + "PENDREL_PLUGIN=" + quoted(source_dir / "editors/pendrel.vim") +
                      " PENDREL_RESULT=" + quoted(result) + " vim -Es -u NONE -i NONE -N -S " +
                      quoted(source_dir / "tests/editors/pendrel_test.vim"));
  EXPECT_EQ(0, vim.status) << vim.output;
  ASSERT_TRUE(fs::exists(result)) << "the Vim script did not finish\n" << vim.output;
  EXPECT_EQ("", test::read_file(result));
}

TEST(Editors, TheEmacsFileInEmacs) {
  if (run("emacs --batch -Q --eval t").status != 0) {
    GTEST_SKIP() << "emacs is not installed: the Emacs file was not tested";
  }
  test::TempFolder sample = test::copy_sample_to_temp();
  EditorRun ert =
      run(environment(sample.path()) + "emacs --batch -Q -l " + quoted(source_dir / "editors/pendrel.el") + " -l " +
          quoted(source_dir / "tests/editors/pendrel-test.el") + " -f ert-run-tests-batch-and-exit");
  EXPECT_EQ(0, ert.status) << ert.output;
  EXPECT_NE(std::string::npos, ert.output.find(" 0 unexpected")) << ert.output;

  // Compiled in a folder of its own, so that no .elc lands beside the source.
  test::TempFolder scratch;
  fs::copy_file(source_dir / "editors/pendrel.el", scratch / "pendrel.el");
  EditorRun compile = run("emacs --batch -Q --eval '(setq byte-compile-error-on-warn t)' -f batch-byte-compile " +
                          quoted(scratch / "pendrel.el"));
  EXPECT_EQ(0, compile.status) << compile.output;
}

}  // namespace
}  // namespace pendrel
