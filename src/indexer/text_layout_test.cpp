// What each kind of line is to the indexer, as a table of lines of chapter 3.
#include "indexer/text_layout.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace pendrel::indexer {
namespace {

struct ShapeCase {
  std::string line;
  bool heading_wanted;
  LineShape shape;
};

TEST(TextLayout, KnowsEachKindOfLine) {
  using K = LineKind;
  const std::vector<ShapeCase> cases = {
      {"", false, {K::empty}},
      {"      ", false, {K::empty}},
      {"3.  Declarations and Types", true, {K::chapter_heading}},
      {"3 Declarations", true, {K::chapter_heading}},
      {"                         Section 3: Declarations and Types", true, {K::chapter_heading}},
      {"          CHAPTER 3", true, {K::chapter_heading}},
      {"3.", true, {K::chapter_heading}},
      {"  Version 3 of the text", true, {}},  // only Chapter, Section or Part stand before the number
      {"4.  Names", true, {}},                // another chapter's number
      {"3.1 Declarations", true, {K::node_heading, 1}},
      {"3.  Declarations and Types", false, {}},  // once the heading is found: "3." is no paragraph number
      {"3.5  Scalar Types", false, {K::node_heading, 5}},
      {"3.5.4 Integer Types", false, {K::node_heading, 5, 4}},
      {"3.5.4.  Integer Types", false, {K::node_heading, 5, 4}},
      {"3.5 12 rows", false, {}},     // a title does not begin with a digit
      {"3.5", false, {}},             // nor is it missing
      {"3.5.4.1 Deeper", false, {}},  // no fourth level
      {" 3.5  Indented", false, {}},  // headings begin at column 1
      {"4.1  Names", false, {}},      // another chapter's section
      {"9   The text.", false, {K::paragraph, 0, 0, 9}},
      {"9/2 The text.", false, {K::paragraph, 0, 0, 9}},
      {"10/3 The text.", false, {K::paragraph, 0, 0, 10}},
      {"7.1/3 Inserted.", false, {K::inserted_paragraph, 0, 0, 7}},
      {"7.1 Not inserted.", false, {}},
      {"9/ no mark", false, {}},
      {"9", false, {}},  // a number alone is no paragraph
      {"9   ", false, {}},
      {"09  Leading zero", false, {}},
      {"    9  indented", false, {}},
      {"9\tTab", false, {}},                            // a tab is no blank
      {"                              12", false, {}},  // a page footer
  };
  for (const ShapeCase& c : cases) {
    LineShape shape = line_shape(c.line, 3, true, c.heading_wanted);
    EXPECT_EQ(c.shape.kind, shape.kind) << '"' << c.line << '"';
    EXPECT_EQ(c.shape.section, shape.section) << '"' << c.line << '"';
    EXPECT_EQ(c.shape.subsection, shape.subsection) << '"' << c.line << '"';
    EXPECT_EQ(c.shape.paragraph, shape.paragraph) << '"' << c.line << '"';
  }
}

// The second and later pieces of a long file line are text, whatever they hold.
TEST(TextLayout, ContinuedPiecesAreText) {
  EXPECT_EQ(LineKind::other, line_shape("9   The text.", 3, false, false).kind);
  EXPECT_EQ(LineKind::other, line_shape("", 3, false, false).kind);
}

}  // namespace
}  // namespace pendrel::indexer
