// References typed on a command line: each accepted form and the dialog
// answers it stands for, the texts that are no reference form, and the
// manual's form written back from catalogue positions.
#include "lookup/reference_text.h"

#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "catalogue/catalogue.h"
#include "support/first_edition_keys.h"

namespace pendrel {
namespace {

// An empty `answers` expects a refusal, which differs from answers whose strings are empty: "3" is
// accepted with no section and no paragraph.
struct FormCase {
  std::string text;
  std::optional<ReferenceAnswerText> answers;  // nullopt: not a reference form
};

TEST(ReferenceText, EachFormGivesTheDialogsAnswers) {
  // Both forms of one reference stand here with equal answers. The refused texts each break one
  // rule: a missing number, an unclosed bracket, something left over, a part out of order, or a
  // blank, since trimming is the caller's work.
  const FormCase cases[] = {
      {"3.5.4(9)", ReferenceAnswerText{"3", "5.4", "9"}},
      {"3.5.4", ReferenceAnswerText{"3", "5.4", ""}},
      {"3.5(2)", ReferenceAnswerText{"3", "5", "2"}},
      {"3.5", ReferenceAnswerText{"3", "5", ""}},
      {"3", ReferenceAnswerText{"3", "", ""}},
      {"1(2)", ReferenceAnswerText{"1", "", "2"}},
      {"14.10.2(52)", ReferenceAnswerText{"14", "10.2", "52"}},
      {"C3S5V4P9", ReferenceAnswerText{"3", "5.4", "9"}},
      {"c3s5v4p9", ReferenceAnswerText{"3", "5.4", "9"}},
      {"C3S5V4", ReferenceAnswerText{"3", "5.4", ""}},
      {"C3S5P2", ReferenceAnswerText{"3", "5", "2"}},
      {"C3S5", ReferenceAnswerText{"3", "5", ""}},
      {"C1P2", ReferenceAnswerText{"1", "", "2"}},
      {"C3", ReferenceAnswerText{"3", "", ""}},
      // Numbers are passed on as written; the catalogue decides (C03 is no key).
      {"03.5", ReferenceAnswerText{"03", "5", ""}},
      {"99.99(99)", ReferenceAnswerText{"99", "99", "99"}},
      // Not a reference form.
      {"", std::nullopt},
      {"x", std::nullopt},
      {"3.", std::nullopt},
      {".5", std::nullopt},
      {"3..5", std::nullopt},
      {"3.5.4.1", std::nullopt},
      {"(9)", std::nullopt},
      {"3(", std::nullopt},
      {"3()", std::nullopt},
      {"3(9", std::nullopt},
      {"3(x)", std::nullopt},
      {"3(9)x", std::nullopt},
      {"3(9)(1)", std::nullopt},
      {"3.5v4", std::nullopt},
      {" 3", std::nullopt},
      {"3 ", std::nullopt},
      {"+3", std::nullopt},
      {"C", std::nullopt},
      {"C3S", std::nullopt},
      {"C3P", std::nullopt},
      {"C3V4", std::nullopt},
      {"C3S5V", std::nullopt},
      {"C3X1", std::nullopt},
      {"C3S5.4", std::nullopt},
      {"C3P9S5", std::nullopt},
  };
  for (const FormCase& c : cases) {
    SCOPED_TRACE("text \"" + c.text + "\"");
    std::optional<ReferenceAnswerText> got = parse_reference_text(c.text);
    // Must stop the test on a mismatch, because the comparisons below dereference both optionals.
    // Past this line either both hold answers or neither does.
    ASSERT_EQ(got.has_value(), c.answers.has_value());
    if (!got) continue;
    EXPECT_EQ(got->chapter, c.answers->chapter);
    EXPECT_EQ(got->section, c.answers->section);
    EXPECT_EQ(got->paragraph, c.answers->paragraph);
  }
}

// Positions 2 and 3 show the order within a chapter: paragraph 1(2) stands before section 1.1.
TEST(ReferenceText, TheManualsFormOfPositions) {
  EXPECT_EQ(manual_reference(0), "1");
  EXPECT_EQ(manual_reference(2), "1(2)");
  EXPECT_EQ(manual_reference(3), "1.1");
  EXPECT_EQ(manual_reference(key_position("C3S5V4P9")), "3.5.4(9)");
  // Two-digit subsection and paragraph numbers must come out whole, not as their first digit.
  EXPECT_EQ(manual_reference(key_position("C3S5V10P10")), "3.5.10(10)");
  EXPECT_EQ(manual_reference(last_position), "14.7(3)");
}

// Takes each position through writing, parsing, key building and lookup, and expects to arrive
// where it began. This ties the parser to the key builder, and also shows that each catalogue key
// fits the 11-character field, as a longer one would throw.
TEST(ReferenceText, EveryKeyReadsBackFromItsManualForm) {
  for (int p = 0; p < catalogue_size; ++p) {
    std::string written = manual_reference(p);
    std::optional<ReferenceAnswerText> answers = parse_reference_text(written);
    // Asserted, not just expected, since the next step dereferences the answers.
    ASSERT_TRUE(answers) << written;
    BuiltKey key = build_reference_key(*answers);
    // Looks up the used part without the blank filling. The built key has a small "v", so the
    // lookup must accept it for the catalogue's V.
    ASSERT_EQ(key_position(std::string_view(key.field).substr(0, key.length)), p) << written;
  }
}

}  // namespace
}  // namespace pendrel
