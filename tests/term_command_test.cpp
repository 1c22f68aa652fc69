// pendrel --term against a small index of terms: entries with and without
// sub-entries, references with revision marks and annex references, a term
// that many entries hold, words that no term holds, and a broken line.
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "shell/command_line.h"
#include "shell/term_command.h"
#include "support/command_run.h"
#include "support/temp_folder.h"

namespace pendrel {
namespace {

// Checks the term lookup at two levels: run_term_command called directly on a folder, and
// run_command_line given the option among its arguments. Output, error text and status are
// captured and compared: 0 goes with printed references, 1 with no output at all, 2 with a message
// on the error stream. The tests share this index: a first line naming the format, then entries at
// the margin and sub-entries behind a tab, with comma-separated references after a further tab.
const std::string terms_fixture =
    "pendrel index of terms 1\n"
    "abort\n"
    "\tof a task\t9.8(4)\n"
    "access type\t3.10(1), N(2)\n"
    "\tsubpool\t13.11.4(22/3)\n"
    "access types\n"
    "\tinput-output unspecified\tA.7(6)\n"
    "access_definition\t3.10(6/2)\n"
    "\tused\t3.3.1(2/3), P\n"
    "AARM\t0.3(5/3)\n"
    "general access type\t3.10(7/1), 3.10(8)\n"
    "pool\n"
    "\tSee storage pool\n"
    "storage pool\t3.10(7/1), N(37.1/3)\n"
    "Storage_Pool aspect\t13.11(38.1/3)\n";

// `name` becomes the end of the test's name, so it must be unique and hold only characters
// GoogleTest accepts there; `out` is the complete expected output.
struct TermCase {
  std::string name;
  std::vector<std::string> words;
  std::string out;
  int status;
};

// GoogleTest finds this by argument-dependent lookup and prints the name in place of the struct's
// raw bytes.
void PrintTo(const TermCase& c, std::ostream* os) { *os << c.name; }

class TermCommand : public ::testing::TestWithParam<TermCase> {};

TEST_P(TermCommand, PrintsEachReferenceOfTheEntriesFound) {
  const TermCase& c = GetParam();
  test::TempFolder dir;
  test::write_file(dir / "terms.idx", terms_fixture);
  test::CommandRun run = test::run_on_sink(
      [&](WriteSink out, std::ostream& err) { return run_term_command(dir.name(""), c.words, std::move(out), err); });
  EXPECT_EQ(run.out, c.out);
  EXPECT_EQ(run.status, c.status);
  // Finding nothing is told by status 1 alone, so the error stream stays empty in those cases too.
  EXPECT_EQ(run.err, "");
}

// The words form one phrase of whole words that may stand anywhere in an entry: "access type"
// finds "general access type" but not "access types". A line is printed for each reference, so
// "3.10(1), N(2)" gives two, and "abort", with none of its own, shows only through its sub-entry.
INSTANTIATE_TEST_SUITE_P(
    Terms, TermCommand,
    ::testing::ValuesIn(std::vector<TermCase>{
        {"EntryWithSubEntryAndAnnexReference",
         {"access type"},
         "access type\t3.10(1)\naccess type\tN(2)\naccess type / subpool\t13.11.4(22/3)\n"
         "general access type\t3.10(7/1)\ngeneral access type\t3.10(8)\n",
         0},
        {"EntryWithoutReferencesOfItsOwn", {"abort"}, "abort / of a task\t9.8(4)\n", 0},
        {"WordsGivenApartAreAPhraseInEitherCase", {"STORAGE", "Pool"}, "storage pool\t3.10(7/1)\nstorage pool\tN(37.1/3)\n", 0},
        {"ManyEntriesHoldTheWordInTheIndexOrder",
         {"access"},
         "access type\t3.10(1)\naccess type\tN(2)\naccess type / subpool\t13.11.4(22/3)\n"
         "access types / input-output unspecified\tA.7(6)\n"
         "general access type\t3.10(7/1)\ngeneral access type\t3.10(8)\n",
         0},
        {"UnderscoreJoinsAWordAndABareAnnexIsKept",
         {"access_definition"},
         "access_definition\t3.10(6/2)\naccess_definition / used\t3.3.1(2/3)\naccess_definition / used\tP\n",
         0},
        {"FrontMatterReference", {"aarm"}, "AARM\t0.3(5/3)\n", 0},
        {"WordsOutOfOrderAreNoMatch", {"pool storage"}, "", 1},
        {"PartOfAWordIsNoMatch", {"acces"}, "", 1},
        {"OnlyEntriesWithoutReferences", {"pool", "see"}, "", 1},
    }),
    [](const auto& info) { return info.param.name; });

TEST(TermCommandFailure, NoWordNoIndexOrABrokenLineIsStatus2WithItsFileAndLine) {
  test::TempFolder dir;
  // Captures the folder by reference, so each call meets the files as they are at that moment:
  // first no index, then a broken one.
  auto run = [&](std::vector<std::string> words) {
    return test::run_on_sink(
        [&](WriteSink out, std::ostream& err) { return run_term_command(dir.name(""), words, std::move(out), err); });
  };
  test::CommandRun absent = run({"pool"});
  EXPECT_EQ(absent.status, 2);
  EXPECT_EQ(absent.err, "pendrel: " + dir.name("terms.idx") + ": the manual folder has no index of terms\n");

  test::write_file(dir / "terms.idx", terms_fixture + "bad\t3.10(1), see 8.5\n");
  test::CommandRun broken = run({"access"});
  EXPECT_EQ(broken.status, 2);
  // Entries above the broken line hold "access", yet none may be printed: a bad line anywhere
  // stops the whole answer.
  EXPECT_EQ(broken.out, "");
  EXPECT_EQ(broken.err, "pendrel: " + dir.name("terms.idx") +
                            ", line 16: \"see 8.5\" is not written as a reference (3.10(1), 13.11.4(22/3), A.18.2, P)\n"
                            "pendrel: to check the manual folder's files, run pendrel-check on it\n");

  // The broken index is still in the folder, but the expected message is about the blank words, so
  // these must be refused before the index is complained of.
  test::CommandRun blanks = run({"  ", ""});
  EXPECT_EQ(blanks.status, 2);
  EXPECT_EQ(blanks.err, "pendrel: --term needs a word to look for\n");
}

TEST(TermCommandLine, TermTakesTheWordsAfterItAndTheFolder) {
  test::TempFolder dir;
  test::write_file(dir / "terms.idx", terms_fixture);
  // Kept in a variable because the arguments are views; a view of the temporary string would
  // dangle by the time of the run.
  std::string folder = dir.name("");
  std::vector<std::string_view> args = {"-C", folder, "--term", "storage", "pool"};
  test::CommandRun run = test::run_on_strings([&](std::ostream& out, std::ostream& err) {
    std::istringstream in;
    return run_command_line(args, in, out, err);
  });
  EXPECT_EQ(run.out, "storage pool\t3.10(7/1)\nstorage pool\tN(37.1/3)\n");
  EXPECT_EQ(run.status, 0);

  std::vector<std::string_view> bare = {"--term"};
  test::CommandRun usage = test::run_on_strings([&](std::ostream& out, std::ostream& err) {
    std::istringstream in;
    return run_command_line(bare, in, out, err);
  });
  EXPECT_EQ(usage.status, 2);
  // Compares the first line only, leaving the text after it free to change.
  EXPECT_EQ(usage.err.substr(0, usage.err.find('\n')), "pendrel: option \"--term\" needs a word");
}

}  // namespace
}  // namespace pendrel
