// The bash completion of completion/pendrel.bash, run in a real bash: the
// words it offers for options, folders after -C and --manual, and the
// references of the manual in use after --show and --list.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "support/release_fixture.h"
#include "support/sample_copy.h"
#include "support/shell_run.h"
#include "support/temp_folder.h"

namespace pendrel {
namespace {
namespace fs = std::filesystem;

// The script sources this after its cd into the case's folder, so a relative PENDREL_TEST_DIR
// would be looked up from there.
const std::string completion_file = std::string(PENDREL_TEST_DIR) + "/../completion/pendrel.bash";

// Makes one shell word of any text. Only a quote ends a single-quoted string, so each one closes
// it, adds an escaped quote and opens it again: it's becomes 'it'\''s'.
std::string single_quoted(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

/// The words the completion function offers for `words`, the last being the
/// one completed, in `dir`: one line, each word followed by a blank.
std::string offered(const std::vector<std::string>& words, const fs::path& dir) {
  test::TempFolder scratch;
  std::string script =
      "cd " + single_quoted(dir.string()) + " || exit 1\nsource " + single_quoted(completion_file) + "\nCOMP_WORDS=(";
  for (const std::string& word : words) script += single_quoted(word) + " ";
  script += ")\nCOMP_CWORD=" + std::to_string(words.size() - 1) +
            "\nCOMP_LINE=\"${COMP_WORDS[*]}\"\nCOMP_POINT=${#COMP_LINE}\n_pendrel\n"
            "((${#COMPREPLY[@]} == 0)) || printf '%s ' \"${COMPREPLY[@]}\"\n";
  test::write_file(scratch / "script", script);
  std::string command = "bash --norc --noprofile " + single_quoted((scratch / "script").string()) + " 2>&1";
  return test::shell_output(command);
}

// The blank after each word matches the script's printf, so results can be joined:
// numbered("3.5(", 1, 2, ")") gives "3.5(1) 3.5(2) ".
std::string numbered(const std::string& before, int first, int last, const std::string& after = "") {
  std::string words;
  for (int n = first; n <= last; ++n) words += before + std::to_string(n) + after + " ";
  return words;
}

TEST(BashCompletion, OffersOptionsFoldersAndReferences) {
  if (std::system("command -v bash >/dev/null 2>&1") != 0) GTEST_SKIP() << "bash is not installed";
  test::TempFolder sample = test::copy_sample_to_temp();
  test::TempFolder here;
  fs::create_directories(here / "samples");
  fs::create_directories(here / "saved");
  test::write_file(here / "sa-file.txt", "not a folder\n");
  const std::string pendrel = PENDREL_BINARY;
  const std::string check = PENDREL_CHECK_BINARY;
  const std::string dir = sample.path().string();
  struct Case {
    std::string name;
    std::vector<std::string> words;
    std::string offered;
  };
  const Case cases[] = {
      {"the options", {pendrel, "--"}, "--manual= --edition --show --search --list --term --help --version "},
      {"one option", {pendrel, "--l"}, "--list "},
      {"folders after -C", {pendrel, "-C", "sa"}, "samples saved "},
      {"folders after --manual=", {pendrel, "--manual=sa"}, "--manual=samples --manual=saved "},
      {"folders after --manual = as bash breaks the words", {pendrel, "--manual", "=", "sam"}, "samples "},
      {"under a subsection end with a dot: the paragraphs and subsections under the section",
       {pendrel, "-C", dir, "--show", "3.5."},
       numbered("3.5(", 1, 11, ")") + numbered("3.5.", 1, 10)},
      {"a reference offers itself and the ones just under it",
       {pendrel, "--manual=" + dir, "--list", "3.5.4"},
       "3.5.4 " + numbered("3.5.4(", 1, 14, ")")},
      {"a typed ( with its backslash", {pendrel, "-C", dir, "--show", "1.1\\("}, "1.1(1) "},
      {"--manual DIR as three words",
       {pendrel, "--manual", "=", dir, "--show", "14.1"},
       "14.1 " + numbered("14.1(", 1, 14, ")")},
      {"nothing typed: the chapters", {pendrel, "-C", dir, "--show", "3", ""}, numbered("", 1, 14)},
      {"the references of the current folder",
       {pendrel, "--list", "3.5.4(1"},
       "3.5.4(1) 3.5.4(10) 3.5.4(11) 3.5.4(12) 3.5.4(13) 3.5.4(14) "},
      {"no manual there: nothing", {pendrel, "-C", here.path().string(), "--show", "3"}, ""},
      {"no reference after --search", {pendrel, "-C", dir, "--search", ""}, ""},
      {"the terms of the index of terms after --term", {pendrel, "-C", dir, "--term", "s"},
       "save file static cases static meaning "},
      {"a term's blank with its backslash, letters in either case", {pendrel, "-C", dir, "--term", "PAGE\\ f"},
       "page footer "},
      {"no index of terms: no term", {pendrel, "-C", here.path().string(), "--term", "s"}, ""},
      {"pendrel-check: its options", {check, "--"}, "--help --version -- "},
      {"pendrel-check: a folder", {check, "sam"}, "samples "},
      {"pendrel-index: its options", {"pendrel-index", "--"}, "--manual= --write --help --version "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::path in = c.name == "the references of the current folder" ? sample.path() : here.path();
    EXPECT_EQ(offered(c.words, in), c.offered);
  }
}

/// A copy of the sample in a folder whose name holds a blank, a quote and a
/// $, and the ways a shell's line can spell that name.
struct QuotedFolder {
  test::TempFolder parent;
  fs::path dir;
  std::vector<std::pair<std::string, std::string>> spellings;  // how, as typed

  QuotedFolder() : dir(parent / "sp ace it's $HOME") {
    test::TempFolder sample = test::copy_sample_to_temp();
    fs::copy(sample.path(), dir, fs::copy_options::recursive);
    const std::string name = dir.string();
    std::string backslashed, in_double_quotes = "\"";
    for (char c : name) {
      if (c == ' ' || c == '\'' || c == '$') backslashed += '\\';
      backslashed += c;
      if (c == '$') in_double_quotes += '\\';
      in_double_quotes += c;
    }
    spellings = {{"in single quotes", single_quoted(name)},
                 {"with backslashes", backslashed},
                 {"in double quotes", in_double_quotes + "\""}};
  }
};

TEST(BashCompletion, AFolderNameIsReadAsTheShellReadsIt) {
  if (std::system("command -v bash >/dev/null 2>&1") != 0) GTEST_SKIP() << "bash is not installed";
  QuotedFolder folder;
  const std::string under_14_1 = "14.1 " + numbered("14.1(", 1, 14, ")");
  for (const auto& [how, typed] : folder.spellings) {
    SCOPED_TRACE(how + ": " + typed);
    EXPECT_EQ(offered({PENDREL_BINARY, "-C", typed, "--show", "14.1"}, folder.parent.path()), under_14_1);
    EXPECT_EQ(offered({PENDREL_BINARY, "--manual=" + typed, "--list", "14.1"}, folder.parent.path()), under_14_1);
  }
}

/// What the zsh completion offers after --show 3.5. with `folder_word`, as
/// typed, after -C: compadd stands in for the completion system and prints
/// the words it is given.
std::string zsh_offered(const std::string& folder_word) {
  test::TempFolder scratch;
  std::string script =
      "compadd() { print -r -- \"${argv[(r)--,-1][2,-1]}\"; }\n"
      "words=(" +
      single_quoted(PENDREL_BINARY) + " -C " + single_quoted(folder_word) +
      " --show 3.5.)\nCURRENT=5\nPREFIX=3.5.\nservice=pendrel\nsource " +
      single_quoted(std::string(PENDREL_TEST_DIR) + "/../completion/_pendrel") + "\n";
  test::write_file(scratch / "script", script);
  std::string command = "zsh -f " + single_quoted((scratch / "script").string()) + " 2>&1";
  return test::shell_output(command);
}

TEST(ZshCompletion, OffersTheReferencesUnderTheWord) {
  if (std::system("command -v zsh >/dev/null 2>&1") != 0) GTEST_SKIP() << "zsh is not installed";
  test::TempFolder sample = test::copy_sample_to_temp();
  std::string expected = numbered("3.5.", 1, 10);
  expected.back() = '\n';
  EXPECT_EQ(zsh_offered(sample.path().string()), expected);
  // A folder name is read as the shell reads it, however it is quoted.
  QuotedFolder folder;
  for (const auto& [how, typed] : folder.spellings) {
    SCOPED_TRACE(how + ": " + typed);
    EXPECT_EQ(zsh_offered(typed), expected);
  }
}

/// The environment of a run of --edition: the releases root and the data
/// folder of a test, the values before put back when it goes.
struct EditionEnvironment {
  EditionEnvironment(const fs::path& releases, const fs::path& data) {
    for (const char* name : {"PENDREL_RELEASES", "XDG_DATA_HOME"}) {
      const char* value = std::getenv(name);
      before.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
    }
    setenv("PENDREL_RELEASES", releases.c_str(), 1);
    setenv("XDG_DATA_HOME", data.c_str(), 1);
  }
  ~EditionEnvironment() {
    for (const auto& [name, value] : before) {
      if (value) {
        setenv(name, value->c_str(), 1);
      } else {
        unsetenv(name);
      }
    }
  }
  EditionEnvironment(const EditionEnvironment&) = delete;
  EditionEnvironment& operator=(const EditionEnvironment&) = delete;
  std::vector<std::pair<const char*, std::optional<std::string>>> before;
};

TEST(Completion, OffersTheYearsOfTheEditionsAndTheirReferences) {
  test::TempFolder root;
  test::write_small_release(root / "doc" / "ada-reference-manual-2012");
  // An edition imported before whose release is gone is offered too.
  test::write_file(root / "data" / "pendrel" / "1995" / "edition.cat", "pendrel edition 1\n");
  EditionEnvironment environment(root / "doc", root / "data");
  const std::string pendrel = PENDREL_BINARY;
  if (std::system("command -v bash >/dev/null 2>&1") == 0) {
    EXPECT_EQ(offered({pendrel, "--edition", ""}, root.path()), "1995 2012 ");
    EXPECT_EQ(offered({pendrel, "--edition", "20"}, root.path()), "2012 ");
    // The references of the edition are those of its folder.
    std::string folder = (root / "data" / "pendrel" / "2012").string();
    std::string by_edition = offered({pendrel, "--edition", "2012", "--show", "1."}, root.path());
    EXPECT_NE(by_edition, "");
    EXPECT_EQ(by_edition, offered({pendrel, "-C", folder, "--show", "1."}, root.path()));
  }
  if (std::system("command -v zsh >/dev/null 2>&1") == 0) {
    test::TempFolder scratch;
    test::write_file(scratch / "script", "compadd() { print -r -- \"${argv[(r)--,-1][2,-1]}\"; }\nwords=(" +
                                             single_quoted(pendrel) + " --edition '')\nCURRENT=3\nsource " +
                                             single_quoted(std::string(PENDREL_TEST_DIR) + "/../completion/_pendrel") +
                                             " >/dev/null 2>&1\n_pendrel_years\n");
    std::string command = "zsh -f " + single_quoted((scratch / "script").string()) + " 2>&1";
    EXPECT_EQ(test::shell_output(command), "1995 2012\n");
  }
}

TEST(ZshCompletion, OffersTheTermsOfTheIndexOfTermsAfterTerm) {
  if (std::system("command -v zsh >/dev/null 2>&1") != 0) GTEST_SKIP() << "zsh is not installed";
  test::TempFolder sample = test::copy_sample_to_temp();
  test::TempFolder scratch;
  // compadd stands in for the completion system: it prints each word it is given on a line.
  std::string script =
      "compadd() { print -rl -- \"${argv[(r)--,-1][2,-1]}\"; }\n"
      "words=(" +
      single_quoted(PENDREL_BINARY) + " -C " + single_quoted(sample.path().string()) +
      " --term s)\nCURRENT=5\nPREFIX=s\nservice=pendrel\nsource " +
      single_quoted(std::string(PENDREL_TEST_DIR) + "/../completion/_pendrel") + "\n";
  test::write_file(scratch / "script", script);
  std::string command = "zsh -f " + single_quoted((scratch / "script").string()) + " 2>&1";
  std::string output = test::shell_output(command);
  // Every term once, in the index's order; the completion system then takes those that fit the word.
  EXPECT_EQ(output,
            "basic rules conversions declaration elaboration footer legality rules line names and scopes page footer "
            "passage save file static cases static meaning\n");
}

}  // namespace
}  // namespace pendrel
