// The index of terms file: the rows each kind of line gives, the reference
// rule, and the problems of a broken file, each named by its line.
#include "catalogue/terms_index.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/temp_folder.h"

namespace pendrel {
namespace {

const std::string header = std::string(terms_index_header) + "\n";

// The rule is tried on whole strings: nothing may stand before or after the reference, so a form
// that merely contains a good one is refused.
TEST(TermsReference, FormsOfTheManualAreTakenOthersAreNot) {
  // The list covers the edges of the rule: chapter 0, an annex letter alone, a chapter number
  // alone, a paragraph straight after the chapter (9(1)), and a paragraph with an insertion (0.1)
  // and no revision.
  for (const char* good : {"3.10(1)", "13.11.4(22/3)", "N(37.1/3)", "0.3(5/3)", "A.18.2", "P", "3", "4.5.8(0.1)", "9(1)"}) {
    EXPECT_TRUE(is_terms_reference(good)) << good;
  }
  // Each string breaks one part of the form: a dot without a number after it, an open or empty
  // parenthesis, text after the closing one, two letters or a small letter for the annex, a slash
  // without exactly one revision, a blank inside, or a chapter number of six digits.
  for (const char* bad : {"", "(1)", "3.", "3..4", "3.10(", "3.10()", "3.10(1", "3.10(1)x", "AB.1", "a.1", "3.10(1/)",
                          "3.10(1/3/4)", "3.10 (1)", "123456.1", "type conformance"}) {
    EXPECT_FALSE(is_terms_reference(bad)) << bad;
  }
}

TEST(TermsIndexText, EntriesSubEntriesAndReferencesMakeRows) {
  // The seven lines after the header give seven rows: entries at 0, 2 and 5, and sub-entries at 1,
  // 3, 4 and 6.
  TermsReading reading = read_terms_text(header +
                                             "access type\t3.10(1), N(2)\n"
                                             "\tsubpool\t13.11.4(22/3)\n"
                                             "abort\n"
                                             "\tof a task\t9.8(4)\n"
                                             "\tSee also abort completion point\n"
                                             "abort_statement\t9.8(2)\n"
                                             "\tused\t5.1(4/2), P\n",
                                         10);
  // The message is built only when the assertion fails, so problems[0] is not touched while the
  // list is empty.
  ASSERT_TRUE(reading.problems.empty()) << reading.problems[0].message;
  const auto& rows = reading.index.rows;
  // This must stop the test when it fails, because the checks below index up to rows[6].
  ASSERT_EQ(rows.size(), 7U);
  EXPECT_EQ(rows[0].term, "access type");
  EXPECT_EQ(rows[0].references, (std::vector<std::string>{"3.10(1)", "N(2)"}));
  // A sub-entry's row carries the term of the entry above it, although its own line names only the
  // sub-entry.
  EXPECT_EQ(rows[1].term, "access type");
  EXPECT_EQ(rows[1].sub, "subpool");
  EXPECT_TRUE(rows[2].references.empty());
  EXPECT_EQ(rows[4].sub, "See also abort completion point");
  EXPECT_TRUE(rows[4].references.empty());
  EXPECT_EQ(rows[6].references, (std::vector<std::string>{"5.1(4/2)", "P"}));
  // Each row written again is the line it was read from.
  EXPECT_EQ(terms_line(rows[1]), "\tsubpool\t13.11.4(22/3)");
  // An entry without references is written without a tab, since a tab with nothing after it would
  // be refused when read back.
  EXPECT_EQ(terms_line(rows[2]), "abort");
  EXPECT_EQ(terms_line(rows[6]), "\tused\t5.1(4/2), P");
}

TEST(TermsIndexText, EveryBrokenLineIsNamedByItsNumber) {
  struct Case {
    std::string text;
    long line;
    std::string message;
  };
  // Lines count from 1 with the header included. The separator is a comma and a blank together, so
  // "3.1(1),3.1(2)" is taken as one reference and quoted whole, while "3.1(1), see 3.2" splits and
  // only its second part is named.
  const std::vector<Case> cases = {
      {"", 0, "the file is empty"},
      {"terms\n", 1, "the first line is not \"pendrel index of terms 1\""},
      {header + "\tsub\t3.1(1)\n", 2, "a sub-entry (a line that begins with a tab) comes before any entry"},
      {header + "a\t3.1(1)\n\n", 3, "the term is empty"},
      {header + "a\t3.1(1)\n\t\t3.1(2)\n", 3, "the sub-entry is empty"},
      {header + "a\t\n", 2, "a tab is followed by no reference"},
      {header + "a\t3.1(1),3.1(2)\n", 2, "\"3.1(1),3.1(2)\" is not written as a reference (3.10(1), 13.11.4(22/3), A.18.2, P)"},
      {header + "a\t3.1(1), see 3.2\n", 2, "\"see 3.2\" is not written as a reference (3.10(1), 13.11.4(22/3), A.18.2, P)"},
      {header + " a\t3.1(1)\n", 2, "the term begins or ends with a blank"},
      {header + "a\x01\t3.1(1)\n", 2, "the term holds a control character"},
      {header + "ok\n" + std::string(terms_line_limit + 1, 'x') + "\n", 3, "the line is longer than 4000 characters"},
  };
  for (const Case& c : cases) {
    TermsReading reading = read_terms_text(c.text, 10);
    // The limit is 10, so a size of 1 shows that a broken line gives one problem and not a chain
    // of them.
    ASSERT_EQ(reading.problems.size(), 1U) << c.text;
    EXPECT_EQ(reading.problems[0].line, c.line) << c.text;
    EXPECT_EQ(reading.problems[0].message, c.message) << c.text;
  }
}

TEST(TermsIndexText, ReadingStopsAtTheLimitOfProblems) {
  std::string text = header;
  // An empty line is an entry with an empty term, so these lines give 50 problems, one for each.
  for (int i = 0; i < 50; ++i) text += "\n";
  EXPECT_EQ(read_terms_text(text, 1).problems.size(), 1U);
  EXPECT_EQ(read_terms_text(text, 100).problems.size(), 50U);
  // CR LF line ends read as LF.
  EXPECT_TRUE(read_terms_text(header.substr(0, header.size() - 1) + "\r\nterm\t1(1)\r\n", 1).problems.empty());
}

TEST(TermsIndexFile, AbsentIsNotFoundAndNoRegularFileIsAProblem) {
  test::TempFolder dir;
  TermsReading absent = read_terms_file(dir.name("terms.idx"), 10);
  EXPECT_FALSE(absent.found);
  EXPECT_TRUE(absent.problems.empty());

  // The empty name stands for the folder itself: it exists, so found is true, but it cannot be
  // read as an index.
  TermsReading folder = read_terms_file(dir.name(""), 10);
  EXPECT_TRUE(folder.found);
  ASSERT_EQ(folder.problems.size(), 1U);
  EXPECT_EQ(folder.problems[0].line, 0);
  EXPECT_EQ(folder.problems[0].message, "it is not a regular file");

  test::write_file(dir / "terms.idx", header + "storage pool\t3.10(7/1), N(37.1/3)\n");
  TermsReading file = read_terms_file(dir.name("terms.idx"), 10);
  EXPECT_TRUE(file.found);
  EXPECT_TRUE(file.problems.empty());
  ASSERT_EQ(file.index.rows.size(), 1U);
  EXPECT_EQ(file.index.rows[0].references[1], "N(37.1/3)");
}

}  // namespace
}  // namespace pendrel
