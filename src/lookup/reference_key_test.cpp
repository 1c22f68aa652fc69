// The key built from the three answers, the report line that repeats them,
// and the chapter file name.
#include "lookup/reference_key.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "catalogue/catalogue.h"
#include "console/failure.h"
#include "support/failures.h"
#include "support/first_edition_keys.h"

namespace pendrel {
namespace {

// `built` and `found` are separate expectations, since a key may fit the field and still name
// nothing: "03" and "5" build C03S5, which the catalogue lacks.
struct KeyCase {
  ReferenceAnswerText answers;
  const char* built;  // the first `length` characters of the field; nullptr: needs more than 11
  bool subsection_mark;
  const char* found;  // the catalogue key it names; nullptr: none
};

// Neighbouring rows differ in one respect to show what matters: "5.4" and "5v4" build the same key
// with different marks, and a blank is accepted at the end of a key but not inside it.
const KeyCase key_cases[] = {
    {{"3", "", ""}, "C3", false, "C3"},
    {{"1", "", "2"}, "C1P2", false, "C1P2"},
    {{"3", "5", ""}, "C3S5", false, "C3S5"},
    {{"3", "5.4", ""}, "C3S5v4", true, "C3S5V4"},
    {{"3", "5.4", "9"}, "C3S5v4P9", true, "C3S5V4P9"},
    {{"3", "5v4", ""}, "C3S5v4", false, "C3S5V4"},
    {{"03", "5", ""}, "C03S5", false, nullptr},
    {{"14", "10.10", "52"}, nullptr, true, nullptr},
    // Answers are kept as typed: blanks, signs and case go into the key.
    {{"3 ", "", ""}, "C3 ", false, "C3"},  // a blank after the key is allowed
    {{"3 ", "5", ""}, "C3 S5", false, nullptr},
    {{" 3", "", ""}, "C 3", false, nullptr},
    {{"+3", "", ""}, "C+3", false, nullptr},
    {{"3", "5.4 ", "9"}, "C3S5v4 P9", true, nullptr},
    {{"3", "5.4", "9 "}, "C3S5v4P9 ", true, "C3S5V4P9"},
    {{"3", "5V4", "9"}, "C3S5V4P9", false, "C3S5V4P9"},
    {{"3", "5.10", "10"}, "C3S5v10P10", true, "C3S5V10P10"},
    {{"14", "3.4", "52"}, "C14S3v4P52", true, "C14S3V4P52"},
    // Eleven characters fit, twelve do not.
    {{"14", "10.10", "5"}, "C14S10v10P5", true, nullptr},
    {{"14", "3.10", "52"}, "C14S3v10P52", true, nullptr},
    {{"14", "10.10", "52 "}, nullptr, true, nullptr},
    {{"12345", "1234567890", "12345"}, nullptr, false, nullptr},
    {{"12345", "1234", ""}, "C12345S1234", false, nullptr},
    {{"12345", "12345", ""}, nullptr, false, nullptr},
    {{"", "", ""}, "C", false, nullptr},
};

// Each row is taken through both steps, building the field and looking up its used part, so a
// failure shows which of the two went wrong.
TEST(ReferenceKey, IsBuiltFromTheAnswersAsTyped) {
  for (const KeyCase& c : key_cases) {
    SCOPED_TRACE("\"" + c.answers.chapter + "\" / \"" + c.answers.section + "\" / \"" + c.answers.paragraph + "\"");
    // With no key to compare, the row ends here. The continue is needed because a std::string must
    // not be made from a null pointer; the row's mark is therefore not compared.
    if (c.built == nullptr) {
      EXPECT_EQ(FailureKind::out_of_range, test::caught([&] { build_reference_key(c.answers); }).kind);
      continue;
    }
    BuiltKey key = build_reference_key(c.answers);
    // Filled to the full field, so the comparison covers the blanks too: "C3" is expected with
    // nine after it.
    std::string expected_field(c.built);
    expected_field.resize(11, ' ');
    EXPECT_EQ(expected_field, key.field);
    EXPECT_EQ(std::string(c.built).size(), key.length);
    EXPECT_EQ(c.subsection_mark, key.subsection_mark);
    // Cut to `length`, so the filling stays out of the lookup while typed blanks stay in:
    // paragraph "9 " looks up nine characters, "C3S5v4P9 ".
    std::string looked_up = key.field.substr(0, key.length);
    if (c.found == nullptr) {
      // A key without a place must throw, not return some position that a caller could use by
      // mistake.
      EXPECT_THROW(key_position(looked_up), Failure);
    } else {
      // Going to a position and back gives the catalogue's own spelling, so the expected keys have
      // a capital V where the built ones have "v".
      EXPECT_EQ(c.found, key_text(key_position(looked_up)));
    }
  }
}

// Pins one absolute position. The table above goes from key to position and back, and would not
// notice if the whole numbering shifted.
TEST(ReferenceKey, TheKeyOfTheUsualLookUpIsAtPosition386) {
  BuiltKey key = build_reference_key({"3", "5.4", "9"});
  EXPECT_EQ(386, key_position(key.field.substr(0, key.length)));
}

struct ReportCase {
  ReferenceAnswerText answers;
  const char* line;  // without the trailing blanks of the 78 columns
};

// Covers each combination of empty and filled answers after the chapter, because a missing part
// must close up without leaving a gap. Where the chapter itself is empty, two blanks follow
// "Chapter".
const ReportCase report_cases[] = {
    {{"3", "5.4", "99"}, "Chapter 3 Section 5.4 Paragraph 99 is not a valid reference."},
    {{"", "", ""}, "Chapter  is not a valid reference."},
    {{"1", "", "17"}, "Chapter 1 Paragraph 17 is not a valid reference."},
    {{"abc", "2", ""}, "Chapter abc Section 2 is not a valid reference."},
    {{"03", "5", ""}, "Chapter 03 Section 5 is not a valid reference."},
    {{"14", "10.10", "52"}, "Chapter 14 Section 10.10 Paragraph 52 is not a valid reference."},
    {{"", "", "7"}, "Chapter  Paragraph 7 is not a valid reference."},
    {{"", "4", ""}, "Chapter  Section 4 is not a valid reference."},
    // Blanks are repeated as typed.
    {{" 3", "", ""}, "Chapter  3 is not a valid reference."},
    {{"3 ", "5", ""}, "Chapter 3  Section 5 is not a valid reference."},
    {{"3", " 5.4 ", " 9"}, "Chapter 3 Section  5.4  Paragraph  9 is not a valid reference."},
    {{"     ", "", ""}, "Chapter       is not a valid reference."},
    {{"3", "5v4", "x"}, "Chapter 3 Section 5v4 Paragraph x is not a valid reference."},
    // The longest report fills 74 columns.
    {{"12345", "1234567890", "12345"}, "Chapter 12345 Section 1234567890 Paragraph 12345 is not a valid reference."},
};

// later_edition is left at its default of false, so the chapter answer "abc" is still reported as
// a Chapter and not as an Annex.
TEST(ReferenceKey, TheReportLineRepeatsTheAnswersIn78Columns) {
  for (const ReportCase& c : report_cases) {
    SCOPED_TRACE(c.line);
    std::string expected(c.line);
    // Comparing at 78 columns checks the trailing blanks and the length along with the words.
    expected.resize(78, ' ');
    EXPECT_EQ(expected, invalid_reference_line(c.answers));
  }
}

TEST(SpelledReference, EveryKeyCharacterAsWritten) {
  struct Case {
    std::string key_field;
    std::string spelled;
  };
  // The fields are blank-filled to 11 characters, as build_reference_key leaves them, so the rows
  // also show that the filling adds nothing. Capital and small letters must spell alike, and a
  // field of blanks gives an empty text.
  const std::vector<Case> cases = {
      {"C3S5V4P9   ", "Chapter 3 Section 5.4 Paragraph 9"},
      {"C2P1       ", "Chapter 2 Paragraph 1"},
      {"C14S12     ", "Chapter 14 Section 12"},
      {"c3s5v4p9   ", "Chapter 3 Section 5.4 Paragraph 9"},
      {"C1         ", "Chapter 1"},
      {"C11S7V3P12 ", "Chapter 11 Section 7.3 Paragraph 12"},
      {"           ", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(c.spelled, spell_reference(c.key_field)) << c.key_field;
}

}  // namespace
}  // namespace pendrel
