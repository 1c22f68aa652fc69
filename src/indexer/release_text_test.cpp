// A release's chapter and annex files read as the manual's structure: every
// heading and numbered paragraph of the small release from its own line, and
// the lines that look like a reference but fit nowhere, each with its line.
#include "indexer/release_text.h"

#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "console/input_file.h"
#include "support/release_fixture.h"
#include "support/temp_folder.h"

namespace pendrel::indexer {
namespace {

namespace fs = std::filesystem;

std::string entry_text(const std::string& file, const std::string& reference, int mark, bool deleted,
                       long long line, long long start) {
  // Appended piece by piece: GCC 12's Release build warns of overlapping
  // copies in a chain of string concatenations.
  std::string text = file;
  text += ' ';
  text += reference;
  if (mark) {
    text += '/';
    text += std::to_string(mark);
  }
  if (deleted) text += " deleted";
  text += " line ";
  text += std::to_string(line);
  text += " start ";
  text += std::to_string(start);
  return text;
}

TEST(ReleaseText, FindsEveryHeadingAndParagraphOfTheSmallRelease) {
  test::TempFolder root;
  ReleaseLayout layout = read_release_layout(test::write_small_release(root));
  std::vector<std::string> found;
  for (const ReleasePart& part : layout.parts) {
    InputFile file;
    open_for_reading(file, (layout.dir / part.release_name).string());
    ReleaseText text = read_release_text(file, part);
    EXPECT_TRUE(text.problems.empty()) << part.release_name << ":" << text.problems.front().line << ": "
                                       << text.problems.front().what;
    for (const ReleaseItem& item : text.items)
      found.push_back(entry_text(part.release_name, item_reference(item), item.mark, item.deleted, item.line, item.start));
  }
  std::vector<std::string> expected;
  for (const test::ReleaseEntry& entry : test::small_release_entries())
    expected.push_back(entry_text(entry.file, entry.reference, entry.mark, entry.deleted, entry.line, entry.start));
  EXPECT_EQ(found, expected);
}

TEST(ReleaseText, TakesTheTitlesOfChaptersAnnexesAndClauses) {
  test::TempFolder root;
  ReleaseLayout layout = read_release_layout(test::write_small_release(root));
  // Items kept whole, and items handed on one by one as they are read (an
  // annex's title comes on a line after its heading).
  for (bool handed_on : {false, true}) {
    SCOPED_TRACE(handed_on ? "handed on" : "kept");
    std::vector<std::string> titles;
    for (const ReleasePart& part : layout.parts) {
      InputFile file;
      open_for_reading(file, (layout.dir / part.release_name).string());
      std::vector<ReleaseItem> items;
      ReleaseText text = read_release_text(
          file, part, handed_on ? ReleaseItemTaken([&](ReleaseItem&& item) { items.push_back(std::move(item)); })
                                : ReleaseItemTaken());
      if (handed_on) {
        EXPECT_TRUE(text.items.empty());
      } else {
        items = std::move(text.items);
      }
      for (const ReleaseItem& item : items)
        if (item.paragraph.empty()) titles.push_back(item.node + " " + item.title);
    }
    EXPECT_EQ(titles, (std::vector<std::string>{"1 General", "1.1 Scope", "1.1.1 Extent", "1.1.1.1 Deeper",
                                                "1.2 Structure", "2 Lexical Elements", "2.1 Character Set",
                                                "A Predefined Language Environment", "A.1 The Package Standard",
                                                "A.1.1 Its Children", "A.2 The Package Ada",
                                                "L Language-Defined Pragmas"}));
  }
}

struct ProblemCase {
  const char* name;
  PartKind kind;
  const char* label;
  std::vector<std::string_view> lines;
  std::vector<std::string> problems;  // "LINE: what"
};

class ReleaseTextProblem : public testing::TestWithParam<ProblemCase> {};

TEST_P(ReleaseTextProblem, IsNamedWithItsLine) {
  const ProblemCase& c = GetParam();
  ReleasePart part{c.kind, c.label, "rm-x.TXT", "chapx.doc"};
  std::vector<std::string> problems;
  for (const ReleaseProblem& problem : read_release_lines(c.lines, part).problems)
    problems.push_back(std::to_string(problem.line) + ": " + problem.what);
  EXPECT_EQ(problems, c.problems);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReleaseTextProblem,
    testing::Values(
        ProblemCase{"paragraph_before_the_last",
                    PartKind::chapter,
                    "3",
                    {"     3   Declarations", "", "7   Seven.", "", "5   Five again."},
                    {"5: paragraph 5 of 3 after 7"}},
        ProblemCase{"same_paragraph_twice",
                    PartKind::chapter,
                    "3",
                    {"     3   Declarations", "", "", "3.1 Declarations", "", "2.1/3 One.", "", "2.1/3 Again."},
                    {"8: paragraph 2.1 of 3.1 after 2.1"}},
        ProblemCase{"annex_clause_out_of_order",
                    PartKind::annex,
                    "B",
                    {"  Annex B", "  (normative)", "", "  Interfaces", "", "", "B.1 One", "", "", "B.3 Three", "", "", "B.2 Two"},
                    {"13: heading B.2 out of order after B.3"}},
        ProblemCase{"no_chapter_heading",
                    PartKind::chapter,
                    "4",
                    {"", "     3   Declarations", "", "1   Text."},
                    {"1: no heading of chapter 4"}},
        ProblemCase{"no_annex_heading", PartKind::annex, "C", {"", "  Annex D", "", "1   Text."}, {"1: no heading \"Annex C\""}},
        ProblemCase{"wrapped_number_is_text",
                    PartKind::chapter,
                    "3",
                    {"     3   Declarations", "", "7   Seven, and", "5 more on the next line."},
                    {}}),
    [](const testing::TestParamInfo<ProblemCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pendrel::indexer
