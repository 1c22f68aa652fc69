// pendrel-index on whole data sets: the sample gives its own index back, a
// fixture in a second layout gives passages that start on their headings and
// paragraphs, and small chapter files give the report's every kind of line.
#include "indexer/index_command.h"

#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "catalogue/catalogue.h"
#include "catalogue/configuration.h"
#include "catalogue/reference_index.h"
#include "lookup/passage_lookup.h"
#include "lookup/passage_text.h"
#include "lookup/reference_text.h"
#include "support/command_run.h"
#include "support/first_edition_keys.h"
#include "support/sample_copy.h"
#include "support/session.h"
#include "support/temp_folder.h"

namespace pendrel::indexer {
namespace {

// The lines --show prints for the passage.
std::vector<std::string> passage_lines(const Passage& passage) {
  InputFile chapter;
  open_for_reading(chapter, passage.chapter_file);
  PassageWalk walk(chapter, passage);
  start_walk(walk);
  // One empty line is there from the start, so the first piece of text has something to be
  // appended to.
  std::vector<std::string> lines(1);
  put_passage_text(walk, [&](std::string_view text) {
    // A line end counts only when it comes as a piece of its own: "1   One", "." and "\n" give the
    // line "1   One." and open an empty one after it.
    if (text == "\n") {
      lines.emplace_back();
    } else {
      lines.back() += text;
    }
  });
  // Drops whatever stands after the last line end. When the text ends with one, that is just the
  // empty line it opened; text without a closing line end would lose its last line here.
  lines.pop_back();
  return lines;
}

namespace fs = std::filesystem;

using Outcome = test::CommandRun;

Outcome index(const std::vector<std::string>& args) {
  return test::run_on_sink([&](WriteSink out, std::ostream& err) { return run_index_command(args, out, err); });
}

TEST(IndexCommand, GivesTheSampleItsOwnIndex) {
  // Without --write the index goes to the sink alone, so the sample folder can be used directly,
  // with no copy.
  Outcome run = index({"-C", PENDREL_SAMPLE_DIR});
  EXPECT_TRUE(test::same_bytes(test::read_file(fs::path(PENDREL_SAMPLE_DIR) / "index.doc"), run.out));
  EXPECT_EQ("2392 of 2392 references found\n", run.err);
  EXPECT_EQ(0, run.status);
}

// The built program: --write on a copy of the sample writes the same index
// and keeps the old one as NAME~; an index that cannot reach standard output
// is a failure.
TEST(IndexCommand, TheProgramWritesTheSampleIndexInPlace) {
  test::TempFolder dir = test::copy_sample_to_temp();
  // With a short index in the copy's place, the comparison below can hold only if the program
  // wrote a new one, and the old bytes are easy to recognise in NAME~.
  test::write_file(dir / "index.doc", "C1 1\r\n");
  // No -C here: cd makes the copy the current folder, which the command uses by default, and both
  // redirections land there too. The single quotes keep a path with spaces in one piece; a path
  // that holds a single quote would end them early.
  std::string command =
      std::string("cd '") + dir.path().string() + "' && '" + PENDREL_INDEX_BINARY + "' --write >out.txt 2>err.txt";
  EXPECT_EQ(0, std::system(command.c_str()));
  EXPECT_TRUE(test::same_bytes(test::read_file(fs::path(PENDREL_SAMPLE_DIR) / "index.doc"),
                               test::read_file(dir / "index.doc")));
  EXPECT_EQ("C1 1\r\n", test::read_file(dir / "index.doc~"));
  EXPECT_FALSE(fs::exists(dir / "index.doc.new~"));
  // With --write, standard output stays empty; the count and the name of the written file go to
  // the error stream.
  EXPECT_EQ("", test::read_file(dir / "out.txt"));
  EXPECT_EQ("2392 of 2392 references found\nwrote index.doc (2392 lines)\n", test::read_file(dir / "err.txt"));
  // On Linux every write to /dev/full fails with ENOSPC, as on a full disk. Where the device does
  // not exist, this step is skipped.
  if (fs::exists("/dev/full")) {
    command = std::string("'") + PENDREL_INDEX_BINARY + "' -C '" + dir.path().string() + "' >/dev/full 2>/dev/null";
    int status = std::system(command.c_str());
    // std::system returns a wait status, not the exit status: the 2 has to be taken out of it, and
    // that is valid only when the shell ended by exiting.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2) << status;
  }
}

// The second layout: centred chapter titles, one blank after a heading's
// number, revision marks, an inserted paragraph, centred subheadings,
// numbered lines in an indented example, page footers and form feeds, CR LF
// (chapter 1) and LF (chapter 14), a line of 200 characters.
TEST(IndexCommand, SecondLayoutPassagesBeginOnTheirHeadingOrParagraph) {
  test::TempFolder dir;
  // Copied, because --write puts an index into the folder it is given.
  fs::copy(fs::path(PENDREL_TEST_DIR) / "fixtures" / "second_layout", dir.path(), fs::copy_options::recursive);
  Outcome run = index({"-C", dir.path().string(), "--write"});
  EXPECT_EQ(1, run.status);
  std::string all_missing;
  // Nothing of chapters 2 to 13 is found, so each is reported as "all N", with N counted from the
  // catalogue. Chapters 1 and 14 are found in part and appear as ranges in the expected text.
  for (int chapter = 2; chapter <= 13; ++chapter) {
    int keys = 0;
    for (int position = 0; position < catalogue_size; ++position) keys += key_numbers(position).chapter == chapter;
    all_missing += "  chapter " + std::to_string(chapter) + ": all " + std::to_string(keys) + "\n";
  }
  // The 24 are twelve from each chapter: 1, 1.6 and its ten paragraphs; 14, 14.6 with six
  // paragraphs and 14.7 with three. 2392 - 24 leaves 2368. The ranges start at 1(1) and 14(1)
  // because the chapter headings themselves are found, and stop just before 1.6 and 14.6.
  EXPECT_TRUE(test::same_bytes("24 of 2392 references found; 2368 missing:\n  chapter 1: 1(1)-1.5(13)\n" + all_missing +
                                   "  chapter 14: 14(1)-14.5(2)\nwrote index.doc (24 lines)\n",
                               run.err));
  // One row for each reference the index must list. A revision mark stays in the line shown ("2/2
  // Errors") but is no part of the key, C1S6P2. A paragraph added to the fixture needs a row here
  // and new counts in the report above.
  const std::vector<std::pair<std::string, std::string>> first_lines = {
      {"C1", "                            Section 1: General"},
      {"C1S6", "1.6 Classification of Errors"},
      {"C1S6P1", "1   The language definition classifies errors into several different"},
      {"C1S6P2", "2/2 Errors that are required to be detected prior to run time by every"},
      {"C1S6P3", "3   These errors correspond to any violation of a rule given in this"},
      {"C1S6P4", "4   Errors that are required to be detected at run time by the"},
      {"C1S6P5", "5/2 Bounded errors; the language rules define a set of possible"},
      {"C1S6P6", "6   Erroneous execution; the language rules do not say what happens."},
      {"C1S6P7", "7   An implementation may provide nonstandard modes of operation."},
      {"C1S6P8", "8   The example below numbers its lines:"},
      {"C1S6P9", "9   In a nonstandard mode, the implementation may reject compilation_units"},
      {"C1S6P10", "10/2 Implementation Advice: if an implementation detects a bounded error"},
      {"C14", "                              14.  Input-Output"},
      {"C14S6", "14.6 Low Level Input-Output"},
      {"C14S6P1", "1   Operations on a device are provided by the packages LOW_LEVEL_IO."},
      {"C14S6P2", "2   The procedure SEND_CONTROL sends control information to the device."},
      {"C14S6P3", "3/2 The procedure RECEIVE_CONTROL reads control information."},
      {"C14S6P4", "4   The type of the device and the data are implementation-defined."},
      {"C14S6P5", "5   The visible part of the package is given below."},
      {"C14S6P6", "6   Nothing else is defined here."},
      {"C14S7", "14.7 Example of Input-Output"},
      {"C14S7P1", "1   The following example shows the use of some of the text input-output"},
      {"C14S7P2", "2   The procedure DIALOGUE is the main program."},
      {"C14S7P3", "3   The example ends here."},
  };
  // The calls below are given no folder, so the data set must be the current one from before the
  // configuration is read until the last passage has been.
  test::WorkingDirectory here(dir.path());
  Settings settings = read_configuration(configuration_file_name);
  ReferenceIndex loaded = load_reference_index(settings, first_edition());
  int listed = 0;
  // A start line above 0 marks a reference that the index lists. The count catches a listed
  // reference that has no row in the table, which the loop below would not notice.
  for (int start : loaded.start_line) listed += start > 0;
  EXPECT_EQ(static_cast<int>(first_lines.size()), listed);
  for (const auto& [key, expected] : first_lines) {
    Passage passage = look_up_passage(*parse_reference_text(key), settings, loaded);
    std::vector<std::string> lines = passage_lines(passage);
    // Blank lines at the start of a passage are passed over; the first line with text is the one
    // compared.
    auto shown = std::find_if(lines.begin(), lines.end(), [](const std::string& line) { return !line.empty(); });
    // An ASSERT, since the next check dereferences `shown` and must not do so at the end of the
    // lines.
    ASSERT_NE(lines.end(), shown) << key << " shows nothing";
    EXPECT_EQ(expected, *shown) << key;
  }
}

// ---------------------------------------------------------------------------
// The report, on chapter 3 of a data set whose other chapters are empty.

std::string lines(const std::vector<std::string>& texts) {
  std::string bytes;
  // Each text gets its own CR LF, so the entry at index i is line i + 1 of the chapter file, the
  // number a report gives.
  for (const std::string& text : texts) bytes += text + "\r\n";
  return bytes;
}

/// Section 3.9 with the paragraphs `from` to `to`: paragraph n on line 3 + 2n
/// when the text starts with the chapter heading and 3.9's heading.
std::vector<std::string> section_3_9(int from = 1, int to = 13, std::vector<std::string> text = {}) {
  if (text.empty()) text = {"3.  Declarations and Types", "", "3.9  Types"};
  for (int n = from; n <= to; ++n) {
    // The blank line is needed: a number right after a line of text starts no paragraph, as the "4
    // Four" line in WhatIsNoParagraph shows.
    text.push_back("");
    text.push_back(std::to_string(n) + "   Paragraph " + std::to_string(n) + ".");
  }
  return text;
}

std::vector<std::string> with(std::vector<std::string> text, const std::vector<std::string>& more) {
  text.insert(text.end(), more.begin(), more.end());
  return text;
}

/// The summary when chapter 3's missing references are `chapter_3`; every other chapter is missing whole.
std::string summary(int found, const std::string& chapter_3) {
  // `found` counts references of chapter 3 alone, as the other chapters have no text. With 15
  // found, the line says that 2377 are missing.
  std::string text =
      std::to_string(found) + " of 2392 references found; " + std::to_string(2392 - found) + " missing:\n";
  for (int chapter = 1; chapter <= 14; ++chapter) {
    int keys = 0;
    for (int position = 0; position < catalogue_size; ++position) keys += key_numbers(position).chapter == chapter;
    text += "  chapter " + std::to_string(chapter) + ": " + (chapter == 3 ? chapter_3 : "all " + std::to_string(keys)) +
            "\n";
  }
  return text;
}

struct ReportCase {
  // Becomes part of the test's name, so it may hold only letters, digits and underscores and must
  // be unique.
  std::string name;
  std::string chapter_3;  // the bytes of chap03.doc
  // All that the command writes to the error stream, in order, not just an extract.
  std::string report;
  // 1 in every row, since the empty chapters leave references missing whatever chapter 3 holds.
  int status;
};

// googletest finds this through the type's namespace and uses it in failure messages; without it
// the object would be printed as raw bytes.
void PrintTo(const ReportCase& c, std::ostream* os) { *os << c.name; }

// The counts can be checked against the texts. The chapter heading, 3.9 and thirteen paragraphs
// make 15; without 3.9(4) and 3.9(5) they make 13; the chapter heading, 3.8.2 and six paragraphs
// make 8. A passage is reported as showing nothing when the reference it ends at is not in the
// text: 3.8.2 ends at the heading 3.9, but 3.9(3) at the paragraph 3.9(4).
const std::vector<ReportCase> report_cases = {
    {"WholeLastSection", lines(section_3_9()), summary(15, "3(1)-3.8.2(6)"), 1},
    {"MissingParagraphsAndTheEmptyPassageBeforeThem", lines(with(section_3_9(1, 3), section_3_9(6, 13, {""}))),
     "3.9(3) would show nothing: its passage ends where 3.9(4) begins, which is not in the text; add the "
     "paragraph 3.9(4)\n" +
         summary(13, "3(1)-3.8.2(6), 3.9(4)-(5)"),
     1},
    {"EmptyPassagesBeforeAMissingHeading",
     lines(section_3_9(1, 6, {"3.  Declarations and Types", "", "3.8.2  Subsection"})),
     "3.8.2 would show nothing: its passage ends where 3.9 begins, which is not in the text; add the heading 3.9\n"
     "3.8.2(6) would show nothing: its passage ends where 3.9 begins, which is not in the text; add the heading "
     "3.9\n" +
         summary(8, "3(1)-3.8.1(8), 3.9, 3.9(1)-(13)"),
     1},
    {"NumbersTheCatalogueLacks",
     lines(with(section_3_9(),
                {"", "14  Fourteen.", "", "3.10 More", "", "1   One.", "", "2   Two.", "", "3.11  X", "", "3.12  Y"})),
     "6 numbered paragraphs or headings that the catalogue does not have: 3.9(14) (docs/chap03.doc:31), 3.10 "
     "(docs/chap03.doc:33), 3.10(1) (docs/chap03.doc:35), 3.10(2) (docs/chap03.doc:37), 3.11 "
     "(docs/chap03.doc:39), ...\n" +
         summary(15, "3(1)-3.8.2(6)"),
     1},
    {"ALaterEditionsText",
     [] {
       std::vector<std::string> more = {"", "3.10 Access Types"};
       // The heading and these 120 paragraphs make the 121. The report names the first five and
       // ends with "...". So many also bring the closing line about a later edition, which the six
       // of the case before do not.
       for (int p = 1; p <= 120; ++p) more.insert(more.end(), {"", std::to_string(p) + "   A paragraph."});
       return lines(with(section_3_9(), more));
     }(),
     "121 numbered paragraphs or headings that the catalogue does not have: 3.10 (docs/chap03.doc:31), 3.10(1) "
     "(docs/chap03.doc:33), 3.10(2) (docs/chap03.doc:35), 3.10(3) (docs/chap03.doc:37), 3.10(4) "
     "(docs/chap03.doc:39), ...\n" +
         summary(15, "3(1)-3.8.2(6)") +
         "the text holds 121 numbered paragraphs and headings that the catalogue has no place for: it is probably a "
         "later edition's; make a folder of its plain-text release with pendrel-index --import RELEASE FOLDER\n",
     1},
    {"HeadingTwiceTakesTheFirst", lines(with(section_3_9(), {"", "3.9  Types again", "", "5   Five again."})),
     "docs/chap03.doc:31: heading 3.9 comes again; the one on line 3 is taken\n" + summary(15, "3(1)-3.8.2(6)"), 1},
    // A heading repeated without end is named twenty times, then counted.
    {"HeadingRepeatedManyTimes",
     [] {
       std::vector<std::string> text = section_3_9();
       for (int i = 0; i < 22; ++i) text.insert(text.end(), {"", "3.9  Again"});
       return lines(text);
     }(),
     [] {
       std::string report;
       for (int i = 0; i < 20; ++i)
         report += "docs/chap03.doc:" + std::to_string(31 + 2 * i) +
                   ": heading 3.9 comes again; the one on line 3 "
                   "is taken\n";
       return report + "and 2 more headings that came twice or out of order\n" + summary(15, "3(1)-3.8.2(6)");
     }(),
     1},
    {"HeadingOutOfOrder", lines(with(section_3_9(), {"", "3.8.2  Subsection", "", "1   One."})),
     "docs/chap03.doc:31: heading 3.8.2 comes after 3.9, out of order\n"
     "3.8.2(1) would show nothing: its passage ends where 3.8.2(2) begins, which is not in the text; add the "
     "paragraph 3.8.2(2)\n" +
         summary(17, "3(1)-3.8.1(8), 3.8.2(2)-(6)"),
     1},
    // Revision marks, an inserted paragraph, numbered lines of the text that
    // are no paragraph (indented, or not above the last one), one blank
    // after a heading's number, a centred chapter title after a running head.
    {"WhatIsNoParagraph",
     lines({"Ada Reference Manual", "", "                   Chapter 3", "", "3.9 Types", "", "1/2 One.", "",
            "1   A numbered line of the text, not above the last.", "", "   2  indented", "", "2   Two.", "",
            "2.1/3 Inserted.", "", "3/3 Three.", "4   Four, right after a line of text."}),
     "3.9(3) would show nothing: its passage ends where 3.9(4) begins, which is not in the text; add the "
     "paragraph 3.9(4)\n" +
         summary(5, "3(1)-3.8.2(6), 3.9(4)-(13)"),
     1},
    // Past the last line an index can give, a heading is in the text all the
    // same, and the passage that ends at it is said to be cut so.
    {"HeadingPastTheLastLineAnIndexCanGive",
     [] {
       std::vector<std::string> text = {"3.  Declarations and Types", "", "3.8.2  Subsection", "", "1   One."};
       text.resize(text.size() + 33000, "text");
       return lines(with(text, {"", "3.9  Types", "", "1   Paragraph."}));
     }(),
     "docs/chap03.doc:33006: 3.9 starts past line 32767, which an index line cannot give\n"
     "docs/chap03.doc:33008: 3.9(1) starts past line 32767, which an index line cannot give\n"
     "3.8.2 would show nothing: its passage ends where 3.9 begins, on line 33006, which is past line 32767, the "
     "last line the index can hold\n"
     "3.8.2(1) would show nothing: its passage ends where 3.8.2(2) begins, which is not in the text; add the "
     "paragraph 3.8.2(2)\n" +
         summary(3, "3(1)-3.8.1(8), 3.8.2(2)-3.9(13)"),
     1},
    {"ChaptersOwnParagraphs",
     lines(section_3_9(1, 13, {"3.  Declarations and Types", "", "1   The chapter's own.", "", "3.9  Types"})),
     "3(1) would show nothing: its passage ends where 3.1 begins, which is not in the text; add the heading 3.1\n" +
         summary(16, "3.1-3.8.2(6)"),
     1},
};

class IndexReport : public ::testing::TestWithParam<ReportCase> {};

TEST_P(IndexReport, SaysWhatWasFoundAndWhatIsMissing) {
  const ReportCase& c = GetParam();
  test::DataSet data;
  // Only the configuration comes from the fixture; the chapter files are made here.
  data.files["REVuruv"] = test::read_file(fs::path(PENDREL_TEST_DIR) / "fixtures" / "second_layout" / "REVuruv");
  // Every chapter file must exist, even if empty: a missing one ends the command with status 2
  // instead of a report. Numbers below 10 get a zero in front, as in docs/chap03.doc.
  for (int chapter = 1; chapter <= 14; ++chapter)
    data.files[std::string("docs/chap") + (chapter < 10 ? "0" : "") + std::to_string(chapter) + ".doc"] = "";
  // Has to follow the loop, which sets chapter 3 to empty like the rest.
  data.files["docs/chap03.doc"] = c.chapter_3;
  test::TempFolder dir = test::write_data_set(data);
  Outcome run = index({"-C", dir.path().string()});
  EXPECT_TRUE(test::same_bytes(c.report, run.err));
  EXPECT_EQ(c.status, run.status);
}

INSTANTIATE_TEST_SUITE_P(IndexCommand, IndexReport, ::testing::ValuesIn(report_cases),
                         [](const auto& info) { return info.param.name; });

TEST(IndexCommand, RefusesWhatItCannotRead) {
  test::TempFolder dir = test::write_data_set(test::tiny_data_set());
  struct Refusal {
    std::string name;
    std::vector<std::string> args;
    std::string err;
  };
  // Made under another name for now, because docs/chap05.doc is still a file; it takes that name
  // further down.
  fs::create_directory(dir / "docs" / "chap05.doc.folder");
  // The last row shows that a shortened option is refused, not taken for --write.
  const std::vector<Refusal> refusals = {
      {"NoFolder",
       {"-C", (dir / "none").string()},
       "pendrel-index: no such folder \"" + (dir / "none").string() + "\"\n"},
      {"FileForFolder",
       {"-C", (dir / "REVuruv").string()},
       "pendrel-index: \"" + (dir / "REVuruv").string() + "\" is not a folder\n"},
      {"UnknownArgument",
       {"--writ"},
       "pendrel-index: unknown argument \"--writ\"\nusage: pendrel-index [-C DIR] [--write] [--help] "
       "[--version]\nTry 'pendrel-index --help' for more.\n"},
  };
  for (const Refusal& refusal : refusals) {
    Outcome run = index(refusal.args);
    EXPECT_EQ(2, run.status) << refusal.name;
    EXPECT_EQ("", run.out) << refusal.name;
    EXPECT_TRUE(test::same_bytes(refusal.err, run.err)) << refusal.name;
  }
  // A chapter file that is a folder, and one that is missing: both named, nothing printed.
  fs::remove(dir / "docs" / "chap05.doc");
  // The file had to be removed first, since a folder cannot be renamed over a file.
  fs::rename(dir / "docs" / "chap05.doc.folder", dir / "docs" / "chap05.doc");
  fs::remove(dir / "docs" / "chap09.doc");
  // One run has to name both bad chapters: the command does not stop at the first one it cannot
  // read.
  Outcome run = index({"-C", dir.path().string()});
  EXPECT_EQ(2, run.status);
  EXPECT_EQ("", run.out);
  EXPECT_TRUE(
      test::same_bytes("pendrel-index: docs/chap05.doc: not a regular file, or it cannot be read "
                       "(file_refused)\npendrel-index: docs/chap09.doc: no such file (missing_file)\n",
                       run.err));
  // The configuration file missing.
  fs::remove(dir / "REVuruv");
  run = index({"-C", dir.path().string(), "--write"});
  EXPECT_EQ(2, run.status);
  EXPECT_TRUE(
      test::same_bytes("pendrel-index: " + (dir / "REVuruv").string() + ": no such file (missing_file)\n", run.err));
  // Even with --write, the refused run has left the index alone; the expected bytes come from a
  // freshly made data set, not from the folder.
  EXPECT_EQ(test::tiny_data_set().files.at("index.doc"), test::read_file(dir / "index.doc"));
}

}  // namespace
}  // namespace pendrel::indexer
