// A release's rm-IDX.TXT read as rows of the index of terms: each shape of
// its lines in one small fixture, and the real 2012 index where installed.
#include "indexer/release_terms.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

namespace pendrel::indexer {
namespace {

// The shapes of the release's index: its heading, a line of one blank,
// letter lines, an entry "C" with a sub-entry, references continued at
// column 1, a sub-entry's text continued, entries with no references, See
// sub-entries, a bare annex reference and a front-matter one.
const std::string fixture =
    "\n"
    "\n"
    "                                    Index\n"
    "\n"
    "\n"
    "Index entries are given by paragraph number.\n"
    "\n"
    " \n"
    "\n"
    "& operator   4.4(1/3), 4.5.3(3)\n"
    "\n"
    "\n"
    "A\n"
    "\n"
    "\n"
    "AARM   0.3(5/3)\n"
    "\n"
    "abort\n"
    "   of a task   9.8(4)\n"
    "\n"
    "abstract data type (ADT)\n"
    "   See private types and private extensions   7.3(1)\n"
    "   See also abstract type   3.9.3(1/2)\n"
    "\n"
    "access_definition   3.10(6/2)\n"
    "   used   3.3.1(2/3), 3.6(7/2),\n"
    "8.5.1(2/3), 12.4(2/3), P\n"
    "\n"
    "\n"
    "C\n"
    "\n"
    "\n"
    "C\n"
    "   child of Interfaces   B.3(4)\n"
    "\n"
    "conformance   6.3.1(1)\n"
    "   See also full conformance, mode conformance,\n"
    "type conformance\n"
    "\n"
    "build-in-place\n"
    "   See built in place\n";

TEST(ReleaseTerms, EveryShapeOfTheReleaseGivesItsRows) {
  ReleaseTerms terms = read_release_terms(fixture);
  EXPECT_TRUE(terms.problems.empty());
  EXPECT_EQ(terms_file_text(terms.index),
            "pendrel index of terms 1\n"
            "& operator\t4.4(1/3), 4.5.3(3)\n"
            "AARM\t0.3(5/3)\n"
            "abort\n"
            "\tof a task\t9.8(4)\n"
            "abstract data type (ADT)\n"
            "\tSee private types and private extensions\t7.3(1)\n"
            "\tSee also abstract type\t3.9.3(1/2)\n"
            "access_definition\t3.10(6/2)\n"
            "\tused\t3.3.1(2/3), 3.6(7/2), 8.5.1(2/3), 12.4(2/3), P\n"
            "C\n"
            "\tchild of Interfaces\tB.3(4)\n"
            "conformance\t6.3.1(1)\n"
            "\tSee also full conformance, mode conformance, type conformance\n"
            "build-in-place\n"
            "\tSee built in place\n");
}

TEST(ReleaseTerms, LinesThatMakeNoRowAreNamed) {
  ReleaseTerms terms = read_release_terms(
      "   orphan   1.1(1)\n"
      "entry   1.1(1), see 3.2\n"
      "good   2.1(1)\n");
  ASSERT_EQ(terms.problems.size(), 2U);
  EXPECT_EQ(terms.problems[0].line, 1);
  EXPECT_EQ(terms.problems[0].what, "a sub-entry before any entry");
  EXPECT_EQ(terms.problems[1].line, 2);
  ASSERT_EQ(terms.index.rows.size(), 1U);
  EXPECT_EQ(terms.index.rows[0].term, "good");
}

TEST(ReleaseTerms, TheReal2012IndexReadsWhole) {
  const std::filesystem::path file = "/usr/share/doc/ada-reference-manual-2012/arm2012.txt/rm-IDX.TXT";
  if (!std::filesystem::exists(file)) GTEST_SKIP() << "ada-reference-manual-2012 is not installed";
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  ReleaseTerms terms = read_release_terms(text.str());
  EXPECT_TRUE(terms.problems.empty()) << terms.problems[0].line << ": " << terms.problems[0].what;
  std::string written = terms_file_text(terms.index);
  EXPECT_NE(written.find("\naccess type\t3.10(1), N(2)\n\tsubpool\t13.11.4(22/3)\n"), std::string::npos);
  EXPECT_NE(written.find("\nstorage pool\t3.10(7/1), N(37.1/3)\n"), std::string::npos);
  // What is written reads back without a problem, as the same rows.
  TermsReading again = read_terms_text(written, 1);
  EXPECT_TRUE(again.problems.empty());
  EXPECT_EQ(again.index.rows.size(), terms.index.rows.size());
}

}  // namespace
}  // namespace pendrel::indexer
