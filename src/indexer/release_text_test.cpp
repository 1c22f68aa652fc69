// A release's chapter and annex files read as the manual's structure: every
// heading and numbered paragraph of the small release from its own line, and
// the lines that look like a reference but fit nowhere, each with its line.
#include "indexer/release_text.h"

#include <fstream>
#include <random>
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
    // The streamed message is evaluated only when the expectation fails, so front() is not called
    // on an empty list.
    EXPECT_TRUE(text.problems.empty()) << part.release_name << ":" << text.problems.front().line << ": "
                                       << text.problems.front().what;
    for (const ReleaseItem& item : text.items)
      found.push_back(entry_text(part.release_name, item_reference(item), item.mark, item.deleted, item.line, item.start));
  }
  std::vector<std::string> expected;
  for (const test::ReleaseEntry& entry : test::small_release_entries())
    expected.push_back(entry_text(entry.file, entry.reference, entry.mark, entry.deleted, entry.line, entry.start));
  // Comparing the whole lists catches a missing, extra or misplaced item as well as a wrong one.
  // The expected entries must therefore stand in the order of the layout's parts and, within a
  // part, of the text.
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
      // An empty ReleaseItemTaken makes the reader keep the items itself. The lambda holds `items`
      // by reference, so that vector is declared before the call and outlives it.
      ReleaseText text = read_release_text(
          file, part, handed_on ? ReleaseItemTaken([&](ReleaseItem&& item) { items.push_back(std::move(item)); })
                                : ReleaseItemTaken());
      if (handed_on) {
        EXPECT_TRUE(text.items.empty());
      } else {
        // From here both ways leave their items in the same vector, and one set of checks serves
        // the two.
        items = std::move(text.items);
      }
      for (const ReleaseItem& item : items)
        if (item.paragraph.empty()) titles.push_back(item.node + " " + item.title);
    }
    // Both rounds must give this same list. An annex heading handed on before its title line was
    // read would show here as "A " with nothing after it.
    EXPECT_EQ(titles, (std::vector<std::string>{"1 General", "1.1 Scope", "1.1.1 Extent", "1.1.1.1 Deeper",
                                                "1.2 Structure", "2 Lexical Elements", "2.1 Character Set",
                                                "A Predefined Language Environment", "A.1 The Package Standard",
                                                "A.1.1 Its Children", "A.2 The Package Ada",
                                                "L Language-Defined Pragmas"}));
  }
}

// The views in `lines` point at string literals, which live as long as the program, so copies of a
// case stay valid. An empty `problems` means the lines must be read without complaint.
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
  // The loop may run over a member of the returned temporary: binding to the member keeps the
  // whole ReleaseText alive until the loop ends.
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

// Random text of a chapter: its heading both ways, clause headings, numbered
// and inserted paragraphs with marks, deleted ones, indented lines, lines
// about a piece long and longer, tabs, lone CRs, FFs, Ctrl-Z, LF and CR LF.
std::string random_part_text(std::mt19937& random) {
  // Gives 0 to n - 1; n must be positive. The plain remainder, unlike a standard distribution,
  // gives the same numbers with every standard library.
  auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  std::string text;
  // From 0 to 399 lines, so an empty file can occur too.
  int lines = pick(400);
  for (int i = 0; i < lines; ++i) {
    std::string n = std::to_string(1 + pick(30));
    switch (pick(14)) {
      // Empty lines are given three of the fourteen choices because a number directly under text
      // is read as text, not as a paragraph.
      case 0: case 1: case 2: break;
      case 3: text += pick(2) ? "3   Declarations and Types" : "Section 3: Declarations and Types"; break;
      case 4: text += "3." + n + " Clause " + n; break;
      case 5: text += "3." + std::to_string(1 + pick(3)) + "." + n + " Subclause"; break;
      case 6: text += n + "   A paragraph"; break;
      case 7: text += n + "." + std::to_string(1 + pick(3)) + "/3 An inserted one"; break;
      case 8: text += n + "/3 This paragraph was deleted."; break;
      case 9: text += "    indented " + n; break;
      // One or two digits and 150 to 169 letters make 151 to 171 characters, on both sides of the
      // 156 of a piece.
      case 10: text += n + std::string(150 + static_cast<std::size_t>(pick(20)), 'x'); break;
      case 11: text += pick(2) ? "a\ttab " + n : "a lone\rCR"; break;
      case 12: text += pick(2) ? "form\ffeed" : "ctrl\x1Az"; break;
      default: text += "Text of the clause, " + n; break;
    }
    text += pick(3) == 0 ? "\n" : "\r\n";
  }
  // Dropping the last character leaves a last line without its LF; where the line ended in CR LF,
  // a lone CR is then the file's last byte.
  if (pick(4) == 0 && !text.empty()) text.pop_back();
  return text;
}

// Everything the reader returns is put into one list, the line count first, so that a difference
// in counting shows even in a text without items or problems.
std::vector<std::string> read_with_chunk(const std::string& name, const ReleasePart& part, std::size_t chunk) {
  InputFile file;
  open_for_reading(file, name);
  // Set before the first read, so the whole file is read with this chunk size.
  file.input.chunk = chunk;
  ReleaseText text = read_release_text(file, part);
  std::vector<std::string> found{"lines " + std::to_string(text.lines)};
  for (const ReleaseItem& item : text.items)
    found.push_back(entry_text(item.title, item_reference(item), item.mark, item.deleted, item.line, item.start));
  for (const ReleaseProblem& problem : text.problems)
    found.push_back(std::to_string(problem.line) + " " + problem.what);
  return found;
}

TEST(ReleaseText, TheLinesTakenFromTheBufferAreThoseTheLineReaderGives) {
  // A fixed seed makes the same 200 texts on each run, so a failing round can be repeated.
  std::mt19937 random(20270102);
  test::TempFolder folder;
  const std::string name = (folder.path() / "rm-03.TXT").string();
  const ReleasePart part{PartKind::chapter, "3", "rm-03.TXT", "chap03.doc"};
  for (int round = 0; round < 200; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before it is read below. Binary mode keeps the CRs and LFs exactly as they were made.
    std::ofstream(name, std::ios::binary | std::ios::trunc) << random_part_text(random);
    // A whole buffer takes most lines where they are; a few bytes a read, almost none.
    EXPECT_EQ(read_with_chunk(name, part, 65536), read_with_chunk(name, part, 1 + random() % 200));
    // Expectations do not end the test by themselves; without this, one fault could print long
    // lists for many of the remaining rounds.
    if (HasFailure()) break;
  }
}

}  // namespace
}  // namespace pendrel::indexer
