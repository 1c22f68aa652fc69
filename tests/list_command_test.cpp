// pendrel --list on a small manual: every listed reference with the first
// line of its passage, the references under those asked for, the references
// that are none of the manual's, the failures of the data set, and the built
// program writing into a pipe that closes, a closed standard output and a
// full device; and each line's text against what --show prints.
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "catalogue/catalogue.h"
#include "lookup/reference_text.h"
#include "shell/command_line.h"
#include "shell/list_command.h"
#include "shell/show_command.h"
#include "support/command_run.h"
#include "support/first_edition_keys.h"
#include "support/read_tally.h"
#include "support/reader_process.h"
#include "support/sample_copy.h"
#include "support/session.h"
#include "support/temp_folder.h"

namespace pendrel {
namespace {
namespace fs = std::filesystem;
using Lines = std::vector<std::string>;


const std::string footer = std::string(30, ' ') + "1-1";
// 170 characters: two lines as the reader counts them, one line of the list.
const std::string long_line = "1   Scope: " + std::string(150, 'y') + " tailword";

// Numbers on the right are the lines as the reader counts them.
const Lines chapter_1 = {
    "",                                     // 1  C1
    "1.  General   ",                       // 2
    "",                                     // 3  C1P1
    "   ",                                  // 4  blanks only
    "\t1   Leading blanks and a tab.  \t",  // 5
    "",                                     // 6  C1P2
    footer,                                 // 7  hidden in a bounded passage
    "2   After the footer.",                // 8
    "",                                     // 9  C1S1
    "1.1  Scope",                           // 10
    "",                                     // 11 C1S1P1
    long_line,                              // 12, 13
    "",                                     // 14 C1S1V1
    "1.1.1  Terms",                         // 15
    "",                                     // 16 C1S1V1P1
    "1   Terms.",                           // 17
    "",                                     // 18 C1S1V1P2: nothing but an empty line
    "",                                     // 19 C1S1V1P3: its next key is not listed
    "3   Three.",                           // 20
    "",                                     // 21 C1S1V2
    "1.1.2  More",                          // 22
    "",                                     // 23 C1S2: its next section is not listed
    "1.2  Next",                            // 24
};

// 2.1 itself is not listed, two of its paragraphs are.
const Lines chapter_2 = {"", "2.  Second", "", "1   Under an unlisted section.", "", "2   Two."};

// One key and its start line per row, counted within that key's own chapter file, so C2 begins at
// 1 again. The counts are the reader's: C1S1P1 starts at 11, its long line takes 12 and 13, and
// the next key therefore stands at 14. A line added to a chapter moves every later number of that
// chapter.
const std::string index_file =
    "C1 1\nC1P1 3\nC1P2 6\nC1S1 9\nC1S1P1 11\nC1S1V1 14\nC1S1V1P1 16\nC1S1V1P2 18\nC1S1V1P3 19\n"
    "C1S1V2 21\nC1S2 23\nC2 1\nC2S1P1 3\nC2S1P2 5\n";

// The expected output for each key of index_file. Nothing after the tab means the reference is
// listed but its passage gives no text: 1.1.1(2) is a single empty line, and 1.1.1(3) has no
// listed key after it to end it, so its "3   Three." does not appear.
const std::map<std::string, std::string> list_lines = {
    {"1", "1\t1.  General\n"},
    {"1(1)", "1(1)\t1   Leading blanks and a tab.\n"},
    {"1(2)", "1(2)\t2   After the footer.\n"},
    {"1.1", "1.1\t1.1  Scope\n"},
    {"1.1(1)", "1.1(1)\t" + long_line + "\n"},
    {"1.1.1", "1.1.1\t1.1.1  Terms\n"},
    {"1.1.1(1)", "1.1.1(1)\t1   Terms.\n"},
    {"1.1.1(2)", "1.1.1(2)\t\n"},
    {"1.1.1(3)", "1.1.1(3)\t\n"},
    {"1.1.2", "1.1.2\t1.1.2  More\n"},
    {"1.2", "1.2\t\n"},
    {"2", "2\t2.  Second\n"},
    {"2.1(1)", "2.1(1)\t1   Under an unlisted section.\n"},
    {"2.1(2)", "2.1(2)\t\n"},
};

// Keeps the order of `refs`, so a case that compares with it checks the order of the output too. A
// reference that list_lines lacks makes at() throw instead of quietly shortening the expected
// text.
std::string listed(const Lines& refs) {
  std::string text;
  for (const std::string& ref : refs) text += list_lines.at(ref);
  return text;
}

// The same fourteen references as in index_file and list_lines, in the order the command must
// print them. A key added to one of the three belongs in the others as well.
const Lines all_listed = {"1",        "1(1)",     "1(2)",  "1.1", "1.1(1)", "1.1.1",  "1.1.1(1)",
                          "1.1.1(2)", "1.1.1(3)", "1.1.2", "1.2", "2",      "2.1(1)", "2.1(2)"};

// The data set of these tests, in a folder of its own, with `changes` laid over it.
struct Manual {
  // Must stay declared before `dir`: members are initialised in the order of declaration, and
  // `dir` takes its value from this one.
  test::TempFolder folder;
  fs::path dir = folder.path();

  // The changes are merged into the base files before anything is written. A file name with
  // std::nullopt leaves that file out, which is how the failure cases get a manual without its
  // configuration, index or chapter.
  explicit Manual(const test::DataSetChanges& changes = {})
      : folder(test::write_data_set(test::changed(
            {{{"REVuruv",
               "index.doc\ncredits.doc\npaged.doc\ndocs/\nsaved.txt\nmain.mnu\nannex.mnu\nchapter.mnu\nscreen.doc\n"},
              {"index.doc", index_file},
              {"docs/chap01.doc", test::crlf_lines(chapter_1)},
              {"docs/chap02.doc", test::crlf_lines(chapter_2)}}},
            changes))) {}
  std::string path(const std::string& name) const { return (dir / name).string(); }
};

using Outcome = test::CommandRun;

Outcome list(const Manual& manual, const Lines& refs) {
  return test::run_on_sink([&](WriteSink out, std::ostream& err) {
    return run_list_command(first_edition(), manual.dir.string(), refs, std::move(out), err);
  });
}

// The message for a reference that is well formed but selects nothing, whether the catalogue lacks
// it, as with 3.5.4(99), or has it with nothing listed at or under it, as with 2.2.
std::string no_reference(const std::string& ref) { return "pendrel: " + ref + " is not a reference of the manual\n"; }

// The message for text that cannot be read as a reference at all, such as "x", "1.1." or an empty
// argument.
std::string not_written(const std::string& ref) {
  return "pendrel: " + ref + " is not written as a reference (3.5.4(9), 3.5.4, 3.5(2), 3.5, 3 or C3S5V4P9)\n";
}

struct ListCase {
  std::string name;
  Lines refs;
  std::string out;
  std::string err;
  // 0 when every reference asked for gave something, 1 when at least one did not, even if others
  // were listed. Failures of the data set give 2 and have a test of their own.
  int status;
};

// The references asked for act as a selection, not as a sequence. Asking for 2, 1.1.1 and 1.1.1(1)
// prints 1.1.1 and its paragraphs first, then chapter 2, and 1.1.1(1) once although it was asked
// for twice over.
TEST(ListCommand, EachFormOfReferenceAndWhatLiesUnderIt) {
  Manual manual;
  const ListCase cases[] = {
      {"no reference: every listed one, in catalogue order", {}, listed(all_listed), "", 0},
      {"a paragraph: itself", {"1(2)"}, listed({"1(2)"}), "", 0},
      {"the key form, in either case", {"c1s1v1p1"}, listed({"1.1.1(1)"}), "", 0},
      {"a subsection: its paragraphs", {"1.1.1"}, listed({"1.1.1", "1.1.1(1)", "1.1.1(2)", "1.1.1(3)"}), "", 0},
      {"a section: its paragraphs, its subsections and theirs",
       {"C1S1"},
       listed({"1.1", "1.1(1)", "1.1.1", "1.1.1(1)", "1.1.1(2)", "1.1.1(3)", "1.1.2"}),
       "",
       0},
      {"a chapter", {"2"}, listed({"2", "2.1(1)", "2.1(2)"}), "", 0},
      {"not listed itself, but references under it are", {"2.1"}, listed({"2.1(1)", "2.1(2)"}), "", 0},
      {"several: catalogue order, each once",
       {"2", "1.1.1", "1.1.1(1)"},
       listed({"1.1.1", "1.1.1(1)", "1.1.1(2)", "1.1.1(3)", "2", "2.1(1)", "2.1(2)"}),
       "",
       0},
      {"not in the catalogue", {"3.5.4(99)"}, "", no_reference("3.5.4(99)"), 1},
      {"in the catalogue, nothing under it listed", {"2.2"}, "", no_reference("2.2"), 1},
      {"a paragraph not listed", {"1.1.1(4)"}, "", no_reference("1.1.1(4)"), 1},
      {"the others are still listed", {"x", "1.2", "1.9"}, listed({"1.2"}), not_written("x") + no_reference("1.9"), 1},
      {"an empty reference", {""}, "", not_written(""), 1},
      {"not written as a reference", {"1.1."}, "", not_written("1.1."), 1},
  };
  for (const ListCase& c : cases) {
    SCOPED_TRACE(c.name);
    Outcome run = list(manual, c.refs);
    EXPECT_EQ(run.out, c.out);
    EXPECT_EQ(run.err, c.err);
    EXPECT_EQ(run.status, c.status);
  }
}

// A chapter that cannot be opened is reported once, however many references it holds, while a file
// that is too short is reported for each passage that runs past its end. With C2S1P2 moved to 99,
// both the start of 2.1(2) and the end of 2.1(1) lie beyond the six lines of chapter 2, hence two
// equal messages.
TEST(ListCommand, FailuresOfTheDataSetAreReportedAndTheRestListed) {
  struct Case {
    std::string name;
    test::DataSetChanges changes;
    Lines refs;
    std::string out;
    std::string err;  // file names inside the manual folder are written as {name}
  };
  // The cases that append a row to index_file give a key a second time and rely on the later row
  // winning: C1S1V2 counts as 99, not 21. Then 1.1.1, which runs up to 1.1.2, fails, while its
  // three paragraphs are still listed.
  const Case cases[] = {
      {"no configuration",
       {{"REVuruv", std::nullopt}},
       {},
       "",
       "pendrel: {REVuruv}: No such file or directory\n"
       "pendrel: -C DIR names the manual folder, the one that holds REVuruv\n"},
      {"no index file", {{"index.doc", std::nullopt}}, {"1"}, "", "pendrel: {index.doc}: No such file or directory\n"},
      {"a missing chapter file: the other chapters are listed",
       {{"docs/chap01.doc", std::nullopt}},
       {},
       listed({"2", "2.1(1)", "2.1(2)"}),
       "pendrel: {docs/chap01.doc}: No such file or directory\n"},
      {"a start line beyond the end of the file, and 2.1(1) now ends there",
       {{"index.doc", index_file + "C2S1P2 99\n"}},
       {"2"},
       listed({"2"}),
       "pendrel: {docs/chap02.doc}: the file is shorter than the reader expected\n"
       "pendrel: {docs/chap02.doc}: the file is shorter than the reader expected\n"},
      {"an end line beyond the end of the file, as --show finds it",
       {{"index.doc", index_file + "C1S1V2 99\n"}},
       {"1.1.1"},
       listed({"1.1.1(1)", "1.1.1(2)", "1.1.1(3)"}),
       "pendrel: {docs/chap01.doc}: the file is shorter than the reader expected\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Manual manual(c.changes);
    Outcome run = list(manual, c.refs);
    std::string err = c.err;
    // The folder's path is known only once the manual exists, so the cases carry placeholders:
    // {index.doc} becomes the full path of that file. The search starts again after each
    // replacement, so a text with several placeholders has them all filled in. Every opening brace
    // needs its closing one.
    for (std::size_t at; (at = err.find('{')) != std::string::npos;) {
      std::size_t end = err.find('}', at);
      err.replace(at, end - at + 1, manual.path(err.substr(at + 1, end - at - 1)));
    }
    EXPECT_EQ(run.out, c.out);
    EXPECT_EQ(run.err, err);
    EXPECT_EQ(run.status, 2);
  }
}

TEST(ListCommand, AChapterThatIsNoRegularFileIsRefusedUnread) {
  Manual manual;
  // mkfifo fails if the name is already taken, so the regular file has to go first.
  fs::remove(manual.dir / "docs/chap02.doc");
  ASSERT_EQ(mkfifo((manual.dir / "docs/chap02.doc").c_str(), 0644), 0);  // a read would wait for a writer
  Outcome run = list(manual, {});
  EXPECT_EQ(run.out, listed({"1", "1(1)", "1(2)", "1.1", "1.1(1)", "1.1.1", "1.1.1(1)", "1.1.1(2)", "1.1.1(3)",
                             "1.1.2", "1.2"}));
  // One message stands for all three references of chapter 2.
  EXPECT_EQ(run.err, "pendrel: " + manual.path("docs/chap02.doc") + ": " + std::strerror(ENXIO) + "\n");
  EXPECT_EQ(run.status, 2);
}

// The text of a passage's line in the list: its first line with more than blanks, trimmed.
std::string first_text(const std::string& shown) {
  // getline cuts at the newline and leaves the carriage return of a CRLF ending on the line, which
  // is why the blanks below include it.
  std::istringstream lines(shown);
  for (std::string line; std::getline(lines, line);) {
    std::size_t first = line.find_first_not_of(" \t\r\v\f");
    if (first != std::string::npos) return line.substr(first, line.find_last_not_of(" \t\r\v\f") - first + 1);
  }
  // A passage of blanks gives an empty text, which matches a list line that ends at its tab.
  return "";
}

// Every line of the list says what --show prints for its reference.
void expect_list_agrees_with_show(const std::string& dir, const Lines& refs) {
  std::string out;
  std::ostringstream err;
  ASSERT_EQ(run_list_command(first_edition(), dir, refs, test::string_sink(out), err), 0) << err.str();
  std::istringstream lines(out);
  int count = 0;
  for (std::string line; std::getline(lines, line); ++count) {
    std::string ref = line.substr(0, line.find('\t'));
    std::string shown;
    std::ostringstream shown_err;
    int status = run_show_command(first_edition(), dir, {ref}, test::string_sink(shown), shown_err);
    EXPECT_EQ(line, ref + "	" + first_text(shown));
    // A passage that shows nothing is said to on standard error, status 1.
    ASSERT_EQ(status, first_text(shown).empty() ? 1 : 0) << ref;
  }
  EXPECT_GT(count, 0);
}

TEST(ListCommand, EachLineHoldsTheFirstTextThatShowPrints) {
  Manual manual;
  expect_list_agrees_with_show(manual.dir.string(), {});
  test::TempFolder sample = test::copy_sample_to_temp();
  expect_list_agrees_with_show(sample.path().string(), {"3", "14"});
  std::string all;
  std::ostringstream err;
  EXPECT_EQ(run_list_command(first_edition(), sample.path().string(), {}, test::string_sink(all), err), 0);
  EXPECT_EQ(std::count(all.begin(), all.end(), '\n'), catalogue_size);
  EXPECT_NE(all.find("\n3.5.4\t3.5.4  "), std::string::npos);
}

// A listed line is at most 240 bytes, cut before a character that would not
// fit whole; the text is trimmed first.
TEST(ListCommand, AListedLineIsCutAt240BytesOnACharacterBoundary) {
  const std::string e_acute = "\xC3\xA9", euro = "\xE2\x82\xAC";
  const std::string a239(239, 'a'), a238(238, 'a'), a237(237, 'a');
  const struct {
    std::string name;
    std::string line;    // the first line of chapter 2's passage
    std::string listed;  // its text in the list
  } cases[] = {
      {"exactly 240 bytes", std::string(240, 'a'), std::string(240, 'a')},
      {"longer, in several pieces", std::string(1000, 'a'), std::string(240, 'a')},
      {"blanks around it are trimmed first", "  \t" + std::string(300, 'b') + "   ", std::string(240, 'b')},
      {"blanks inside it are kept", std::string(200, 'c') + std::string(39, ' ') + "dd", std::string(200, 'c') +
                                                                                               std::string(39, ' ') + "d"},
      {"a two-byte character that ends at byte 240", a238 + e_acute + "zz", a238 + e_acute},
      {"a two-byte character across the limit", a239 + e_acute + "zz", a239},
      {"a three-byte character that ends at byte 240", a237 + euro + "z", a237 + euro},
      {"a three-byte character across the limit", a238 + euro + "z", a238},
      {"a megabyte of NUL bytes", std::string(1 << 20, '\0'), std::string(240, '\0')},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Manual manual({{"docs/chap02.doc", test::crlf_lines({"", c.line, "", "1   Under an unlisted section."})}});
    Outcome run = list(manual, {"2"});
    EXPECT_EQ(run.out.substr(0, run.out.find('\n') + 1), "2\t" + c.listed + "\n");
    EXPECT_EQ(run.status, 0) << run.err;
  }
}

// Every chapter file is read once from its start, whatever the passages
// overlap, and only as far as the listed lines need it.
TEST(ListCommand, ReadsEachChapterFileOnceFromItsStart) {
  test::TempFolder sample = test::copy_sample_to_temp();
  std::string docs = (sample / "docs").string() + "/";
  std::string out, again;
  std::ostringstream err;
  {
    test::ReadTally tally;
    ASSERT_EQ(run_list_command(first_edition(), sample.path().string(), {}, test::string_sink(out), err), 0)
        << err.str();
    for (int c = 1; c <= 14; ++c) {
      std::string name = docs + (c < 10 ? "chap0" : "chap") + std::to_string(c) + ".doc";
      SCOPED_TRACE(name);
      EXPECT_EQ(tally.opens(name), 1);
      EXPECT_GT(tally.bytes_read(name), 0);
      EXPECT_LE(tally.bytes_read(name), static_cast<long long>(fs::file_size(name)));
    }
  }
  {
    // A section and its paragraphs, asked for out of order, still one reading.
    test::ReadTally tally;
    ASSERT_EQ(run_list_command(first_edition(), sample.path().string(), {"3.5.4(9)", "3.5", "3"},
                               test::string_sink(again), err),
              0)
        << err.str();
    EXPECT_EQ(tally.opens(docs + "chap03.doc"), 1);
    EXPECT_LE(tally.bytes_read(docs + "chap03.doc"), static_cast<long long>(fs::file_size(docs + "chap03.doc")));
  }
  EXPECT_NE(again.find("3.5.4(9)\t"), std::string::npos);
  EXPECT_NE(out.find(again), std::string::npos);  // chapter 3's lines, as the whole list has them
}

// Options such as -C have to come before --list: after it even "--help" is taken as a reference.
TEST(ListCommand, TheCommandLineTakesEveryArgumentAfterIt) {
  const std::vector<std::string_view> args = {"-C", "m", "--list", "3.5", "--help"};
  CommandLine line = parse_command_line(args);
  EXPECT_EQ(line.action, CommandAction::list);
  EXPECT_EQ(line.manual_dir, "m");
  EXPECT_EQ(line.operands, (Lines{"3.5", "--help"}));
  const std::vector<std::string_view> ended = {"--list", "--", "--", "3.5"};
  EXPECT_EQ(parse_command_line(ended).operands, (Lines{"--", "3.5"}));  // the first "--" ends the options
  const std::vector<std::string_view> alone = {"--list"};
  line = parse_command_line(alone);
  EXPECT_EQ(line.action, CommandAction::list);
  EXPECT_TRUE(line.operands.empty());
  EXPECT_NE(usage_text().find("--list [REF...]"), std::string_view::npos);
}

TEST(ListProgram, EndsQuietlyWhenThePipeClosesAndReportsOtherFailedWrites) {
  test::TempFolder sample = test::copy_sample_to_temp();
  {
    // The whole list is far more than a pipe holds.
    test::ReaderProcess reader(sample.path(), {"--list"});
    // Waiting for the first line makes sure the program is already writing when the pipe closes.
    // The rest cannot fit in the pipe, so a later write must meet the closed end.
    ASSERT_TRUE(reader.read_until("\n"));
    reader.close_output();
    EXPECT_EQ(reader.finish(), 0);
    EXPECT_EQ(reader.errors(), "");
  }
  // Unlike a reader that has gone away, these mean the output was lost, so the program must give
  // the system's reason and end with 2.
  const std::pair<test::StandardOutput, std::string> failed[] = {
      {test::StandardOutput::closed, "Bad file descriptor"},
      {test::StandardOutput::full_device, "No space left on device"},
  };
  for (const auto& [output, reason] : failed) {
    SCOPED_TRACE(reason);
    test::ReaderProcess reader(sample.path(), {"--list", "3"}, output);
    EXPECT_EQ(reader.finish(), 2);
    EXPECT_EQ(reader.errors(), "pendrel: cannot write the output: " + reason + "\n");
  }
}

}  // namespace
}  // namespace pendrel
