// Passage bounds against an index in which every catalogue position p has the
// start line p + 1: an expected end line is then written as the key whose
// start line it is, and a wrong key shows as a wrong number.
#include "lookup/passage_bounds.h"

#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "catalogue/catalogue.h"
#include "console/failure.h"
#include "support/first_edition_keys.h"

namespace pendrel {
namespace {

ReferenceIndex numbered_index() {
  ReferenceIndex index(first_edition());
  for (int p = 0; p < catalogue_size; ++p) index.start_line[static_cast<std::size_t>(p)] = p + 1;
  return index;
}

// The start line of a key in the numbered index.
int start_of(std::string_view key) { return key_position(key) + 1; }

struct BoundsCase {
  const char* reference;  // the answers, for the failure message
  const char* key;        // the key field as the dialog builds it
  ReferenceAnswers answers;
  const char* ends_at;  // the key whose start line ends the passage; nullptr: open-ended
};

constexpr ReferenceAnswers chapter_only{false, false, false};
constexpr ReferenceAnswers paragraph{false, true, false};
constexpr ReferenceAnswers section_paragraph{true, true, false};
constexpr ReferenceAnswers subsection_paragraph{true, true, true};
constexpr ReferenceAnswers section{true, false, false};
constexpr ReferenceAnswers subsection{true, false, true};

const BoundsCase bounds_cases[] = {
    {"3 / - / -", "C3", chapter_only, nullptr},
    {"1 / - / 2", "C1P2", paragraph, "C1S1"},
    {"3 / 5.4 / 9", "C3S5v4P9", subsection_paragraph, "C3S5V4P10"},
    {"1 / 6 / 10", "C1S6P10", section_paragraph, nullptr},
    {"14 / 7 / 3", "C14S7P3", section_paragraph, nullptr},
    {"3 / 5 / -", "C3S5", section, "C3S6"},
    {"3 / 9 / -", "C3S9", section, nullptr},
    {"14 / 7 / -", "C14S7", section, nullptr},
    {"3 / 5.4 / -", "C3S5v4", subsection, "C3S5V5"},
    {"3 / 5.10 / -", "C3S5v10", subsection, "C3S6"},
    {"13 / 10.2 / -", "C13S10v2", subsection, nullptr},
    {"3 / 5v4 / -", "C3S5v4", section, "C3S6"},
    // Further cases where a rule is easily got wrong.
    {"3 / 5 / 11", "C3S5P11", section_paragraph, "C3S5V1"},         // last own paragraph: the first subsection
    {"3 / 5.10 / 17", "C3S5v10P17", subsection_paragraph, "C3S6"},  // last of a subsection: the next section
    {"9 / 12 / 6", "C9S12P6", section_paragraph, nullptr},          // chapter 10 follows: 10 > 9 as numbers
    {"9 / 12 / -", "C9S12", section, nullptr},
    {"2 / 9 / -", "C2S9", section, "C2S10"},  // section 10 follows section 9
    {"2 / 4 / -", "C2S4", section, "C2S5"},   // over both subsections of 2.4
    {"1 / 1.1 / -", "C1S1v1", subsection, "C1S1V2"},
    {"1 / 1.2 / -", "C1S1v2", subsection, "C1S2"},
    {"13 / 10 / -", "C13S10", section, nullptr},  // its subsections, then chapter 14
    {"1 / - / -", "C1", chapter_only, nullptr},
    {"14 / - / 2", "C14P2", paragraph, "C14S1"},
    {"3 / 5 / -  (typed 5 and a blank)", "C3S5 ", section, "C3S6"},
    {"3 / 5.4 / 9 (lower case)", "c3s5v4p9", subsection_paragraph, "C3S5V4P10"},
};

TEST(PassageBounds, FollowTheRuleOfTheAnswersGiven) {
  ReferenceIndex index = numbered_index();
  for (const BoundsCase& c : bounds_cases) {
    SCOPED_TRACE(c.reference);
    PassageBounds b = find_passage_bounds(key_position(c.key), c.answers, index);
    if (c.ends_at == nullptr) {
      EXPECT_TRUE(b.open_ended);
    } else {
      EXPECT_FALSE(b.open_ended);
      EXPECT_EQ(start_of(c.ends_at), b.end_line) << "expected the start line of " << c.ends_at;
    }
  }
}

TEST(PassageBounds, PassesOnAnEndLineOfZeroWhenTheNextKeyIsNotListed) {
  ReferenceIndex index = numbered_index();
  index.start_line[static_cast<std::size_t>(key_position("C3S5V4P10"))] = 0;
  index.start_line[static_cast<std::size_t>(key_position("C3S6"))] = 0;
  struct {
    const char* key;
    ReferenceAnswers answers;
  } cases[] = {{"C3S5v4P9", subsection_paragraph}, {"C3S5", section}, {"C3S5v10", subsection}, {"C3S5v4", section}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    PassageBounds b = find_passage_bounds(key_position(c.key), c.answers, index);
    EXPECT_FALSE(b.open_ended);
    EXPECT_EQ(0, b.end_line);
  }
}

}  // namespace
}  // namespace pendrel
