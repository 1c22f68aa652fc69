// The references found in a screen's lines: the manual's forms in prose,
// across a line end, each once in the order written; what names nothing in
// the catalogue, a margin's paragraph number and parts of longer words are not.
#include "lookup/screen_references.h"

#include <gtest/gtest.h>

#include "catalogue/first_edition.h"

namespace pendrel {
namespace {

std::vector<std::string> found_in(std::vector<std::string> lines) {
  std::vector<std::string> found;
  for (int position : written_references(first_edition(), lines))
    found.push_back(first_edition().manual_reference(position));
  return found;
}

TEST(WrittenReferences, TheManualsFormsInScreenOrder) {
  struct Case {
    std::vector<std::string> lines;
    std::vector<std::string> found;
  };
  const Case cases[] = {
      {{"a view of an entity (see 8.5))."}, {"8.5"}},
      {{"as in 3.5.4(9), and 13.1(2/3); see also 3.5."}, {"3.5.4(9)", "13.1(2)", "3.5"}},
      // A reference after a line end, the line's trailing blanks and CR passed over.
      {{"the rules of a type (see   \r", "3.9) hold"}, {"3.9"}},
      {{"Chapter 4 and Section 13 name divisions; 4 alone does not."}, {"4", "13"}},
      {{"8.5 and 8.5 again, then 3.2"}, {"8.5", "3.2"}},
      // Numbers of no reference, parts of words and numbers, a margin's paragraph number.
      {{"X := 2.0; Y := 3.99; v3.5 and 3.5a and 1.2.3.4.5.6"}, {}},
      {{"7.1/3 An inserted paragraph's number", "A.18.2 and N(2) are no first-edition references"}, {}},
      {{"3.5.4(999) has no such paragraph, 3.5.4(9 is cut short"}, {"3.5.4"}},
      {{}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines.empty() ? std::string("(none)") : c.lines.front());
    EXPECT_EQ(found_in(c.lines), c.found);
  }
}

}  // namespace
}  // namespace pendrel
