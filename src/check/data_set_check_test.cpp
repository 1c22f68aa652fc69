// The checker on small data sets: a clean one, then one broken set per kind
// of problem, each compared with the checker's whole report.
#include "check/data_set_check.h"

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "catalogue/first_edition.h"
#include "support/command_run.h"
#include "support/session.h"

namespace pendrel::check {
namespace {

/// The report as pendrel-check prints it, and the status it gives.
struct Report {
  // write_report returns 0 or 1, so -1 matches no expected status and a report that was never
  // written cannot pass for one.
  int status = -1;
  std::string text;
};

// The sink collects in report.text what the output writes, so a test compares the very text that
// write_report puts out. write_report does not call write_held itself, so it is called here, after
// the last text has been put and before the report is compared.
Report report_of(const Findings& findings, std::string_view shown_dir) {
  Report report;
  CommandOutput out(test::string_sink(report.text));
  report.status = write_report(findings, shown_dir, out);
  write_held(out);
  return report;
}
namespace fs = std::filesystem;
using test::DataSet;

const std::string config_lines[] = {"index.doc", "credits.doc", "paged.doc",   "docs/",     "saved.txt",
                                    "main.mnu",  "annex.mnu",   "chapter.mnu", "screen.doc"};

/// REVuruv with the given line (1..9) replaced, or with only the first `count` lines.
std::string config_with(int line = 0, const std::string& text = "", int count = 9) {
  std::string bytes;
  for (int i = 1; i <= count; ++i) bytes += (i == line ? text : config_lines[i - 1]) + "\r\n";
  return bytes;
}

// A clean data set: chapter 3 holds the heading of 3.8.2, its last paragraph,
// the heading of 3.9 and its last paragraph. 3.8.2 and its paragraph 6 end at
// 3.9; 3.9 and its paragraph 13 run to the end of the file.
DataSet base_set() {
  // Only two files are replaced; the configuration and the other files it names come from
  // tiny_data_set. The index has to give the lines on which the chapter file really holds the five
  // references, or the clean case would get the warning that pendrel-index would write the index
  // otherwise.
  DataSet data = test::tiny_data_set();
  data.files["docs/chap03.doc"] = "3.  Declarations\r\n3.8.2  Subsection\r\n6   Sixth\r\n3.9  Section\r\n13  Last\r\n";
  data.files["index.doc"] = "C3 1\r\nC3S8V2 2\r\nC3S8V2P6 3\r\nC3S9 4\r\nC3S9P13 5\r\n";
  return data;
}

// One data set and the report it has to give. The files are applied in order, so a removal can
// make room for what follows: NamedFileUnreadable takes away the file annex.mnu, then adds
// annex.mnu/inside, which makes annex.mnu a folder. `expected` is the whole text with its summary
// line, and `status` is 1 only when that summary counts an error; warnings alone leave it 0.
struct Case {
  std::string name;
  std::vector<std::pair<std::string, std::string>> files;  // laid over the base set; "-" removes the file
  std::string expected;
  int status;
};

std::string clean_index_with(const std::string& extra) {
  return "C3 1\r\nC3S8V2 2\r\nC3S8V2P6 3\r\nC3S9 4\r\nC3S9P13 5\r\n" + extra;
}

// Built before main by calling the lambda on the spot. It has to stand above `cases`, which copies
// it: such objects in one source file are set up in the order of their definitions, and below
// `cases` it would not be constructed yet. It holds 3 + 14 + 6 = 23 lines, the number of errors
// that DocumentDirectoryWithoutSlash counts.
const std::string all_documents_missing = [] {
  std::string report;
  auto missing = [&](const std::string& what, const std::string& name) {
    report += "REVuruv:4: error: " + what + " \"" + name + "\" is missing (missing_file)\n";
  };
  // With "docs" in place of "docs/" the joined names lose their separator: "docs" + "toc.doc" is
  // "docstoc.doc". Front matter, chapters, annexes is the order in which check_documents opens
  // them, and as the report is compared byte by byte, another order here would fail.
  missing("foreword", "docsforeward.doc");
  missing("table of contents", "docstoc.doc");
  missing("postscripts", "docspostscrpt.doc");
  for (int c = 1; c <= 14; ++c) {
    // Chapter numbers take two digits in the file name but not in the message: chapter 9 is
    // "docschap09.doc", chapter 10 is "docschap10.doc".
    missing("chapter " + std::to_string(c) + " file",
            std::string("docschap") + (c < 10 ? "0" : "") + std::to_string(c) + ".doc");
  }
  // The file name takes the small letter and the message the capital: 'c' - 'a' + 'A' is 'C', for
  // "docschapc.doc". The sum is an int, and the cast makes it one character again.
  for (char a = 'a'; a <= 'f'; ++a)
    missing(std::string("annex ") + static_cast<char>(a - 'a' + 'A'), std::string("docschap") + a + ".doc");
  return report;
}();

// Lengths in these texts are exact, since the reader's limits decide what is reported. In
// IndexLineLongerThan60, "C3S9P12 4" is 9 characters and 51 blanks bring it to 60, so "xyz"
// becomes characters 61 to 63; "C3S8V2P5 2" is 10, and 50 blanks leave only the line end over. The
// three added keys still count: 5 + 3 = 8. In LineOf80SplitsIntoThreeSettings, 35 + 35 + 10
// characters fill settings 7, 8 and 9. Follow-on problems belong in `expected` too: a missing
// index file also brings the warning about pendrel-index.
const std::vector<Case> cases = {
    {"Clean", {}, "0 errors, 0 warnings, 5 of 2392 keys listed\n", 0},
    {"ConfigurationMissing",
     {{"REVuruv", "-"}},
     "REVuruv: error: no such file: the reader takes its nine settings from it (missing_file)\n"
     "1 error, 0 warnings, 0 of 2392 keys listed\n",
     1},
    {"ShortConfiguration",
     {{"REVuruv", config_with(0, "", 7)}},
     "REVuruv:7: error: the file ends before setting 8 (chapter-menu text file name): the reader needs nine "
     "settings (input_ended)\n"
     "1 error, 0 warnings, 5 of 2392 keys listed\n",
     1},
    {"EmptyConfigurationLine",
     {{"REVuruv", config_with(3, "")}},
     "REVuruv:3: error: empty line: setting 3 (paged notice file name) needs 1 to 35 characters (out_of_range)\n"
     "1 error, 0 warnings, 5 of 2392 keys listed\n",
     1},
    {"LongConfigurationLineShiftsTheSettingsAfterIt",
     {{"REVuruv", config_with(6, "main-menu-of-this-sample-of-pendrel.mnu")}},
     "REVuruv:6: error: line of 39 characters: setting 6 (main-menu text file name) takes its first 35, "
     "characters 36 to 39 are read as setting 7 (annex-menu text file name); every later setting moves down by 1 "
     "line\n"
     "REVuruv:6: note: so setting 8 (chapter-menu text file name) is \"annex.mnu\" from line 7, setting 9 (screen "
     "notice file name) is \"chapter.mnu\" from line 8; line 9 is never read; the files of settings 6 to 9 are not "
     "checked\n"
     "1 error, 0 warnings, 5 of 2392 keys listed\n",
     1},
    // One long first line moves every setting: one error and what it moved,
    // not a missing file for every name that now stands on the wrong line.
    {"LongFirstConfigurationLineGivesOneError",
     {{"REVuruv", config_with(1, "index-file-of-the-sample-manual-x.doc")}},
     "REVuruv:1: error: line of 37 characters: setting 1 (index file name) takes its first 35, characters 36 to 37 "
     "are read as setting 2 (credits file name); every later setting moves down by 1 line\n"
     "REVuruv:1: note: so setting 3 (paged notice file name) is \"credits.doc\" from line 2, setting 4 (document "
     "directory) is \"paged.doc\" from line 3, setting 5 (save file name) is \"docs/\" from line 4, setting 6 "
     "(main-menu text file name) is \"saved.txt\" from line 5, setting 7 (annex-menu text file name) is "
     "\"main.mnu\" from line 6, setting 8 (chapter-menu text file name) is \"annex.mnu\" from line 7, setting 9 "
     "(screen notice file name) is \"chapter.mnu\" from line 8; line 9 is never read; the files of settings 1 to 9 "
     "are not checked\n"
     "1 error, 0 warnings, 0 of 2392 keys listed\n",
     1},
    {"LineOf80SplitsIntoThreeSettings",
     {{"REVuruv", config_with(7, std::string(35, 'a') + std::string(35, 'b') + "cccccccccc")}},
     "REVuruv:7: error: line of 80 characters: setting 7 (annex-menu text file name) takes its first 35, "
     "characters 36 to 70 are read as setting 8 (chapter-menu text file name), characters 71 to 80 are read as "
     "setting 9 (screen notice file name); the lines after it are never read\n"
     "1 error, 0 warnings, 5 of 2392 keys listed\n",
     1},
    {"ConfigurationLineOf35LeavesAnEmptySetting",
     {{"REVuruv", config_with(8, "chapter-menu-of-the-sample-pendrel.")},
      {"chapter-menu-of-the-sample-pendrel.", "menu\r\n"}},
     "REVuruv:8: error: line of 35 characters: setting 8 (chapter-menu text file name) takes all 35, the line end "
     "after them is read as an empty setting 9 (screen notice file name) (out_of_range); the lines after it are "
     "never read\n"
     "1 error, 0 warnings, 5 of 2392 keys listed\n",
     1},
    {"LongLastConfigurationLineIsCut",
     {{"REVuruv", config_with(9, "screen-notice-of-the-sample-pendrel-manual.doc")}},
     "REVuruv:9: error: line of 46 characters: setting 9 (screen notice file name) takes only its first 35, and "
     "the other 11 are never read\n"
     "REVuruv:9: error: screen notice \"screen-notice-of-the-sample-pendrel\" is missing (missing_file)\n"
     "2 errors, 0 warnings, 5 of 2392 keys listed\n",
     1},
    {"NamedFileMissing",
     {{"credits.doc", "-"}},
     "REVuruv:2: error: credits file \"credits.doc\" is missing (missing_file)\n"
     "1 error, 0 warnings, 5 of 2392 keys listed\n",
     1},
    {"NamedFileUnreadable",
     {{"annex.mnu", "-"}, {"annex.mnu/inside", "a folder, not a file"}},
     "REVuruv:7: error: annex menu \"annex.mnu\" cannot be read (file_refused)\n"
     "1 error, 0 warnings, 5 of 2392 keys listed\n",
     1},
    {"IndexFileMissing",
     {{"index.doc", "-"}},
     "REVuruv:1: error: index file \"index.doc\" is missing (missing_file)\n"
     "index.doc: warning: pendrel-index would write the index otherwise, for 5 references (C3 at line 1, not listed; "
     "C3S8V2 at line 2, not listed; C3S8V2P6 at line 3, not listed; ...): run pendrel-index --write to "
     "write it from the chapter files\n"
     "1 error, 1 warning, 0 of 2392 keys listed\n",
     1},
    {"SaveFileFolderMissing",
     {{"REVuruv", config_with(5, "out/saved.txt")}},
     "REVuruv:5: error: save file \"out/saved.txt\" cannot be made: its folder does not exist (missing_file at the "
     "first S[ave])\n"
     "1 error, 0 warnings, 5 of 2392 keys listed\n",
     1},
    {"DocumentsMissing",
     {{"docs/toc.doc", "-"}, {"docs/chap05.doc", "-"}, {"docs/chapc.doc", "-"}},
     "REVuruv:4: error: table of contents \"docs/toc.doc\" is missing (missing_file)\n"
     "REVuruv:4: error: chapter 5 file \"docs/chap05.doc\" is missing (missing_file)\n"
     "REVuruv:4: error: annex C \"docs/chapc.doc\" is missing (missing_file)\n"
     "3 errors, 0 warnings, 5 of 2392 keys listed\n",
     1},
    {"DocumentDirectoryWithoutSlash",
     {{"REVuruv", config_with(4, "docs")}},
     all_documents_missing +
         "REVuruv:4: warning: the document directory \"docs\" does not end with \"/\": document names are joined "
         "to it directly, as in \"docschap01.doc\"\n"
         "23 errors, 1 warning, 5 of 2392 keys listed\n",
     1},
    {"IndexKeyNoReference",
     {{"index.doc", clean_index_with("C1S9 7\r\n")}},
     "index.doc:6: error: text \"C1S9\" is no reference key (out_of_range)\n"
     "1 error, 0 warnings, 5 of 2392 keys listed\n",
     1},
    {"IndexEmptyLineAndLeadingBlank",
     {{"index.doc", clean_index_with("\r\n C3S5 7\r\n")}},
     "index.doc:6: error: empty line: text \"\" is no reference key (out_of_range)\n"
     "index.doc:7: error: the line begins with a blank: text \"\" is no reference key (out_of_range)\n"
     "2 errors, 0 warnings, 5 of 2392 keys listed\n",
     1},
    // The message quotes what the line holds where the reader's key or value is empty.
    {"IndexLineWithoutKey",
     {{"index.doc", clean_index_with("garbage 12\r\nX1 5\r\n")}},
     "index.doc:6: error: text \"garbage\" is no reference key: a key is made of C, S, V, P and digits "
     "(out_of_range)\n"
     "index.doc:7: error: text \"X1\" is no reference key: a key is made of C, S, V, P and digits (out_of_range)\n"
     "2 errors, 0 warnings, 5 of 2392 keys listed\n",
     1},
    {"IndexValueOfLetters",
     {{"index.doc", clean_index_with("C3S5V4P9 abc\r\nC3S5 abc \r\n")}},
     "index.doc:6: error: the value \"abc\" is no number (out_of_range)\n"
     "index.doc:7: error: the value \"abc\" is no number (out_of_range)\n"
     "2 errors, 0 warnings, 5 of 2392 keys listed\n",
     1},
    {"IndexTabBeforeTheValue",
     {{"index.doc", clean_index_with("C3S5\t12\r\nC3S6 \t7\r\n")}},
     "index.doc:6: error: a tab stands before the value \"12\", and a tab is not a blank (out_of_range)\n"
     "index.doc:7: error: a tab stands before the value \"7\", and a tab is not a blank (out_of_range)\n"
     "2 errors, 0 warnings, 5 of 2392 keys listed\n",
     1},
    {"IndexValueMissing",
     {{"index.doc", clean_index_with("C3S5\r\n")}},
     "index.doc:6: error: text \"C3S5\" has no blank before its value (out_of_range)\n"
     "1 error, 0 warnings, 5 of 2392 keys listed\n",
     1},
    {"IndexBeginsWithAByteOrderMark",
     {{"index.doc", "\xEF\xBB\xBF" + clean_index_with("")}},
     "index.doc:1: error: the line begins with a byte-order mark (EF BB BF); save the file without it "
     "(out_of_range)\n"
     "index.doc: warning: pendrel-index would write the index otherwise, for 1 reference (C3 at line 1, not "
     "listed): run pendrel-index --write to write it from the chapter files\n"
     "1 error, 1 warning, 4 of 2392 keys listed\n",
     1},
    {"ConfigurationBeginsWithAByteOrderMark",
     {{"REVuruv", "\xEF\xBB\xBF" + config_with()}},
     "REVuruv:1: error: the line begins with a byte-order mark (EF BB BF); save the file without it: the index "
     "file's name begins with it\n"
     "REVuruv:1: error: index file \"\xEF\xBB\xBFindex.doc\" is missing (missing_file)\n"
     "\xEF\xBB\xBFindex.doc: warning: pendrel-index would write the index otherwise, for 5 references (C3 at line 1, "
     "not listed; C3S8V2 at line 2, not listed; C3S8V2P6 at line 3, not listed; ...): run pendrel-index --write to "
     "write it from the chapter files\n"
     "2 errors, 1 warning, 0 of 2392 keys listed\n",
     1},
    {"IndexValueNoNumber",
     {{"index.doc", clean_index_with("C3S5 +-4\r\n")}},
     "index.doc:6: error: text \" +-4\" is no number (out_of_range)\n"
     "1 error, 0 warnings, 5 of 2392 keys listed\n",
     1},
    {"IndexValueOutOfRange",
     {{"index.doc", clean_index_with("C3S5 40000\r\nC3S6 0\r\nC3S7 -3\r\n")}},
     "index.doc:6: error: value 40000 out of range 1..32767 (out_of_range)\n"
     "index.doc:7: error: value 0 out of range 1..32767 (out_of_range)\n"
     "index.doc:8: error: value -3 out of range 1..32767 (out_of_range)\n"
     "3 errors, 0 warnings, 5 of 2392 keys listed\n",
     1},
    {"IndexLineLongerThan60",
     {{"index.doc", clean_index_with("C3S9P12 4" + std::string(51, ' ') + "xyz\r\nC3S8V2P5 2" + std::string(50, ' ') +
                                     "\r\nC3S8V2P4 2\r\n")}},
     "index.doc:6: error: characters 61 to 63, read as a line of their own: text \"xyz\" is no reference key: a "
     "key is made of C, S, V, P and digits (out_of_range)\n"
     "index.doc:7: error: the line end after character 60, read as an empty line: text \"\" is no reference key "
     "(out_of_range)\n"
     "2 errors, 0 warnings, 8 of 2392 keys listed\n",
     1},
    {"IndexKeyListedTwice",
     {{"index.doc", clean_index_with("C3S9 4\r\nC3S9P13 4\r\n")}},
     "index.doc:6: warning: C3S9 is listed again (before on line 4), with the same start line 4\n"
     "index.doc:7: warning: C3S9P13 is listed again (before on line 5): the later start line 4 wins over 5\n"
     "index.doc: warning: pendrel-index would write the index otherwise, for 1 reference (C3S9P13 at line 5, not 4): "
     "run pendrel-index --write to "
     "write it from the chapter files\n"
     "0 errors, 3 warnings, 5 of 2392 keys listed\n",
     0},
    {"StartLineBeyondTheChapterFile",
     {{"index.doc", clean_index_with("C3S9P13 9\r\n")}},
     "index.doc:6: warning: C3S9P13 is listed again (before on line 5): the later start line 9 wins over 5\n"
     "index.doc:6: error: C3S9P13 starts at line 9, beyond the end of \"docs/chap03.doc\" (5 lines)\n"
     "index.doc: warning: pendrel-index would write the index otherwise, for 1 reference (C3S9P13 at line 5, not 9): "
     "run pendrel-index --write to "
     "write it from the chapter files\n"
     "1 error, 2 warnings, 5 of 2392 keys listed\n",
     1},
    {"PassageEndBeyondTheChapterFile",
     {{"index.doc", "C3 1\r\nC3S8V2 2\r\nC3S8V2P6 3\r\nC3S9 6\r\nC3S9P13 5\r\n"}},
     "index.doc:2: error: the passage of C3S8V2 ends at line 6, beyond the end of \"docs/chap03.doc\" (5 lines)\n"
     "index.doc:3: error: the passage of C3S8V2P6 ends at line 6, beyond the end of \"docs/chap03.doc\" (5 lines)\n"
     "index.doc:4: error: C3S9 starts at line 6, beyond the end of \"docs/chap03.doc\" (5 lines)\n"
     "index.doc: warning: pendrel-index would write the index otherwise, for 1 reference (C3S9 at line 4, not 6): run "
     "pendrel-index --write to "
     "write it from the chapter files\n"
     "3 errors, 1 warning, 5 of 2392 keys listed\n",
     1},
    {"PassageEndBeforeItsStart",
     {{"index.doc", "C3 1\r\nC3S8V2 2\r\nC3S8V2P6 3\r\nC3S9 1\r\nC3S9P13 5\r\n"}},
     "index.doc:2: warning: the passage of C3S8V2 ends at line 1, before its start line 2: the passage shows no "
     "lines\n"
     "index.doc:3: warning: the passage of C3S8V2P6 ends at line 1, before its start line 3: the passage shows no "
     "lines\n"
     "index.doc: warning: pendrel-index would write the index otherwise, for 1 reference (C3S9 at line 4, not 1): run "
     "pendrel-index --write to "
     "write it from the chapter files\n"
     "0 errors, 3 warnings, 5 of 2392 keys listed\n",
     0},
    {"PassageEndNotListed",
     {{"index.doc", "C3 1\r\nC3S8V2 2\r\nC3S8V2P6 3\r\nC3S9P13 5\r\n"}},
     "index.doc:2: warning: the passage of C3S8V2 ends where the next reference begins, and the index does not "
     "list that one: the passage shows no lines\n"
     "index.doc:3: warning: the passage of C3S8V2P6 ends where the next reference begins, and the index does not "
     "list that one: the passage shows no lines\n"
     "index.doc: warning: pendrel-index would write the index otherwise, for 1 reference (C3S9 at line 4, not listed): "
     "run pendrel-index --write to "
     "write it from the chapter files\n"
     "0 errors, 3 warnings, 4 of 2392 keys listed\n",
     0},
    {"TermsIndexClean",
     {{"terms.idx", "pendrel index of terms 1\nsection\t3.9, 3.8.2(6/1)\n\tlast\t3.9(13)\n"}},
     "0 errors, 0 warnings, 5 of 2392 keys listed\n",
     0},
    {"TermsIndexBrokenLinesAndUnknownReferences",
     {{"terms.idx", "pendrel index of terms 1\n\tsub\t3.9\nsection\t3.9, 3.99(1), 0.3(5/3)\nbad\t3.9 (1)\n"}},
     "terms.idx:2: error: a sub-entry (a line that begins with a tab) comes before any entry\n"
     "terms.idx:4: error: \"3.9 (1)\" is not written as a reference (3.10(1), 13.11.4(22/3), A.18.2, P)\n"
     "terms.idx:3: warning: references that name no passage of the manual: 2, the first 3.99(1)\n"
     "2 errors, 1 warning, 5 of 2392 keys listed\n",
     1},
    {"TermsIndexWrongHeader",
     {{"terms.idx", "index of terms\n"}},
     "terms.idx:1: error: the first line is not \"pendrel index of terms 1\"\n"
     "1 error, 0 warnings, 5 of 2392 keys listed\n",
     1},
};

// ctest shows the case by its name, not as bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class BrokenDataSet : public ::testing::TestWithParam<Case> {};

// Each case starts from a fresh base_set, so its changes cannot reach another case. The sets
// without errors, such as Clean and TermsIndexClean, run here as well.
TEST_P(BrokenDataSet, GetsItsExactReport) {
  const Case& c = GetParam();
  DataSet data = base_set();
  for (const auto& [name, content] : c.files) {
    if (content == "-") {
      // Erasing a name that the set does not have does nothing, so a misspelt name in a case
      // leaves the file in place and shows up as a problem missing from the report.
      data.files.erase(name);
    } else {
      data.files[name] = content;
    }
  }
  test::TempFolder dir = test::write_data_set(data);
  // The empty shown folder keeps the temporary path out of the report, so the expected texts can
  // be fixed strings.
  Report report = report_of(check_data_set(first_edition(), dir), "");
  // EXPECT does not end the test, so one run shows a wrong text and a wrong status together.
  EXPECT_TRUE(test::same_bytes(c.expected, report.text));
  EXPECT_EQ(c.status, report.status);
}

// Makes one test for each element of `cases`, named after it instead of numbered. GoogleTest
// therefore needs Case::name to be unique in the list and made of ASCII letters, digits and
// underscores; a blank or a hyphen is not accepted.
INSTANTIATE_TEST_SUITE_P(Checker, BrokenDataSet, ::testing::ValuesIn(cases),
                         [](const auto& info) { return info.param.name; });

// Lines count as the reference display reads them: a line longer than 156
// characters is two lines, and a form feed ends a line, so a start line that
// an editor would put past the end still lies within the file.
TEST(Checker, CountsChapterLinesAsTheDisplayReadsThem) {
  DataSet data = base_set();
  data.files["docs/chap03.doc"] = "3.  Declarations\r\n" + std::string(200, 'x') +
                                  "\r\n3.8.2  Subsection\f6   Sixth\r\n3.9  Section\r\n13  Last\r\n";
  // The first four start lines agree with that count. C3S9 at 6 would lie past the end if only the
  // five line ends counted, so its absence from the report is part of the test. C3S9P13 is put at
  // 8, one beyond the last line, to show that the limit still holds and lies at 7.
  data.files["index.doc"] = "C3 1\r\nC3S8V2 4\r\nC3S8V2P6 5\r\nC3S9 6\r\nC3S9P13 8\r\n";
  test::TempFolder dir = test::write_data_set(data);
  Report report = report_of(check_data_set(first_edition(), dir), "");
  EXPECT_EQ(1, report.status);
  EXPECT_TRUE(
      test::same_bytes("index.doc:5: error: C3S9P13 starts at line 8, beyond the end of \"docs/chap03.doc\" (7 lines)\n"
                       "index.doc: warning: pendrel-index would write the index otherwise, for 1 reference "
                       "(C3S9P13 at line 7, not 8): run pendrel-index --write to write it from the chapter files\n"
                       "1 error, 1 warning, 5 of 2392 keys listed\n",
                       report.text));
}

TEST(Checker, FindsTheSampleManualClean) {
  // The folder is a macro that the build has to define. Unlike the small sets, the sample has to
  // list all 2392 keys, so a key dropped from its index fails the test even if nothing else is
  // reported.
  Report report = report_of(check_data_set(first_edition(), PENDREL_SAMPLE_DIR), "");
  EXPECT_EQ(0, report.status);
  EXPECT_EQ("0 errors, 0 warnings, 2392 of 2392 keys listed\n", report.text);
}

// Only the file name before the line number is shown inside the folder; the name quoted in the
// message stays as the configuration gives it. "manual" is text for the report and need not be the
// folder that was read, here a temporary one.
TEST(Checker, ShowsFilesInsideTheFolderAsGiven) {
  DataSet data = base_set();
  data.files.erase("credits.doc");
  test::TempFolder dir = test::write_data_set(data);
  EXPECT_TRUE(
      test::same_bytes("manual/REVuruv:2: error: credits file \"credits.doc\" is missing (missing_file)\n"
                       "1 error, 0 warnings, 5 of 2392 keys listed\n",
                       report_of(check_data_set(first_edition(), dir), "manual").text));
}

}  // namespace
}  // namespace pendrel::check
