// The reference catalogue: its fixed order, the key <-> position conversions
// and what key_position refuses.
#include "catalogue/catalogue.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <tuple>

#include <gtest/gtest.h>

#include "console/failure.h"
#include "support/failures.h"
#include "support/first_edition_keys.h"

namespace pendrel {
namespace {

struct KnownPosition {
  std::string_view key;
  int position;
};

// A node's position is that of the node before it plus one plus that node's paragraph count:
// C1S1V1 at 5 has 18 paragraphs, the last at 23, so C1S1V2 is at 24.
constexpr KnownPosition known_positions[] = {
    {"C1", 0},           {"C1P1", 1},     {"C1S1", 3},       {"C2", 108},       {"C3", 215}, {"C3S5V4P9", 386},
    {"C3S5V10P10", 494}, {"C4", 666},     {"C14S7P3", 2391}, {"C1S1V1P18", 23}, {"C1P2", 2}, {"C1S1P1", 4},
    {"C1S1V1", 5},       {"C1S1V1P1", 6}, {"C1S1V2", 24},    {"C14S7", 2388},
};

TEST(Catalogue, KnownKeysSitAtTheirPositions) {
  for (const auto& [key, position] : known_positions) {
    EXPECT_EQ(key_position(key), position) << key;
    EXPECT_EQ(key_text(position), key) << position;
  }
}

// Each chapter's key count from the catalogue table: a chapter begins where the
// chapters before it end.
TEST(Catalogue, ChaptersBeginAfterTheKeysOfTheChaptersBefore) {
  constexpr std::array<int, 14> keys_per_chapter = {108, 107, 451, 275, 102, 112, 101,
                                                    116, 180, 97,  119, 129, 175, 320};
  int first = 0;
  for (int chapter = 1; chapter <= 14; ++chapter) {
    // Here first is the sum of the counts before this chapter: 0, 108, 215 and 666 for chapters 1
    // to 4.
    EXPECT_EQ(key_position(std::string("C").append(std::to_string(chapter))), first) << "chapter " << chapter;
    first += keys_per_chapter[static_cast<std::size_t>(chapter - 1)];
  }
  // The fourteen counts add up to 2392, one past the last position.
  EXPECT_EQ(first, catalogue_size);
}

// Reads a key's numbers from its text, independently of the catalogue's own reader.
KeyNumbers numbers_of(std::string_view key) {
  KeyNumbers k;
  // The text must begin with a letter, since a digit is written through the pointer that the
  // letter before it sets.
  int* target = nullptr;
  for (char c : key) {
    switch (c) {
      case 'C': target = &k.chapter; break;
      case 'S': target = &k.section; break;
      case 'V': target = &k.subsection; break;
      case 'P': target = &k.paragraph; break;
      // Digits accumulate from the left: for V10, 0 becomes 1 and then 10.
      default: *target = *target * 10 + (c - '0');
    }
  }
  return k;
}

// KeyNumbers declares no comparison; a tuple compares from the chapter down, for both equality and
// order.
auto as_tuple(const KeyNumbers& k) { return std::tuple(k.chapter, k.section, k.subsection, k.paragraph); }

TEST(Catalogue, HoldsTheCountsAndTheOrderOfTheManual) {
  int chapters = 0, sections = 0, subsections = 0, paragraphs = 0;
  KeyNumbers previous{};
  for (int p = 0; p < catalogue_size; ++p) {
    std::string key = key_text(p);
    KeyNumbers k = numbers_of(key);
    EXPECT_EQ(as_tuple(key_numbers(p)), as_tuple(k)) << key;
    // The deepest number present decides the kind, so the paragraph is tested first: C3S5V4P9 has
    // all four numbers and counts only as a paragraph.
    if (k.paragraph) {
      ++paragraphs;
    } else if (k.subsection) {
      ++subsections;
    } else if (k.section) {
      ++sections;
    } else {
      ++chapters;
    }
    // Ordered by the numbers from left to right, a missing number counting as 0.
    if (p > 0) {
      // A node's paragraphs precede its subclauses: C1S1P1 is (1, 1, 0, 1) and C1S1V1 is (1, 1, 1,
      // 0). The strict comparison also rules out a duplicate.
      EXPECT_LT(as_tuple(previous), as_tuple(k)) << "at position " << p << ": " << key;
    }
    previous = k;
  }
  EXPECT_EQ(chapters, 14);
  EXPECT_EQ(sections, 110);
  EXPECT_EQ(subsections, 88);
  EXPECT_EQ(paragraphs, 2180);

  auto nodes = catalogue_nodes();
  // One node for each reference that is not a paragraph: 14 + 110 + 88.
  ASSERT_EQ(nodes.size(), 212u);
  for (const CatalogueNode& node : nodes) {
    KeyNumbers k = key_numbers(node.position);
    std::span<const int> clauses = first_edition().clauses(node);
    // The same numbers are reached two ways, by position and through the node's clause list. A
    // level that the list lacks must read as 0, and so must the paragraph at the node's own
    // position.
    EXPECT_EQ(as_tuple(k), std::tuple(first_edition().divisions[static_cast<std::size_t>(node.division)].chapter,
                                      clauses.size() > 0 ? clauses[0] : 0, clauses.size() > 1 ? clauses[1] : 0, 0));
    EXPECT_EQ(static_cast<int>(clauses.size()), node.depth);
    // In this edition no node is a bare heading, though a catalogue built at run time may hold
    // one.
    EXPECT_GE(node.paragraphs, 1) << key_text(node.position);
  }
}

TEST(Catalogue, NumbersWithinAParentRunFromOneWithoutGaps) {
  // The numbers last seen at each level, 0 before the first, so the first child of a parent must
  // be 1.
  int chapter = 0, section = 0, subsection = 0, paragraph = 0;
  for (int p = 0; p < catalogue_size; ++p) {
    KeyNumbers k = key_numbers(p);
    SCOPED_TRACE(key_text(p));
    if (k.paragraph) {
      EXPECT_EQ(k.paragraph, paragraph + 1);
      EXPECT_EQ(std::tuple(k.chapter, k.section, k.subsection), std::tuple(chapter, section, subsection));
      paragraph = k.paragraph;
      // A paragraph leaves the levels above it as they are; any heading restarts the paragraph
      // count below.
      continue;
    }
    paragraph = 0;
    if (k.subsection) {
      // A subsection must belong to the section begun last and raise its number by one: after
      // C3S5V9 the next can only be C3S5V10.
      EXPECT_EQ(std::tuple(k.chapter, k.section, k.subsection), std::tuple(chapter, section, subsection + 1));
      subsection = k.subsection;
    } else if (k.section) {
      EXPECT_EQ(std::tuple(k.chapter, k.section), std::tuple(chapter, section + 1));
      section = k.section;
      // A new section restarts its subsections, as a new chapter restarts both levels.
      subsection = 0;
    } else {
      EXPECT_EQ(k.chapter, chapter + 1);
      chapter = k.chapter;
      section = subsection = 0;
    }
  }
  EXPECT_EQ(chapter, 14);
}

struct KeyCase {
  std::string_view name;
  std::string_view text;
  int position;  // -1: out_of_range
};

// The refused texts cover blanks inside a key, other whitespace, zeros, levels out of order and
// numbers one past the end, such as C3S5V11 where C3S5 ends at V10. Blanks around a key and the
// case of its letters make no difference.
const KeyCase key_cases[] = {
    {"upper case", "C3S5V4P9", 386},
    {"lower case with two blanks around", "  c3s5v4p9  ", 386},
    {"mixed case", "C3s5V4p9", 386},
    {"blanks before only", "   C1", 0},
    {"key followed by blanks", "C1S1V1P18     ", 23},
    {"second word after a blank", "C3 S5", -1},
    {"second word after several blanks", "  C3   S5  ", -1},
    {"empty text", "", -1},
    {"blanks only", "     ", -1},
    {"leading zero in chapter", "C03", -1},
    {"leading zero in section", "C3S05", -1},
    {"leading zero in subsection", "C3s5V04P9", -1},
    {"leading zero in paragraph", "C1P01", -1},
    {"zero chapter", "C0", -1},
    {"zero paragraph", "C1P0", -1},
    {"chapter 15", "C15", -1},
    {"section 7 of chapter 1", "C1S7", -1},
    {"second paragraph of a node with one", "C1S1P2", -1},
    {"last paragraph of C1S1V1", "C1S1V1P18", 23},
    {"one past the last paragraph of C1S1V1", "C1S1V1P19", -1},
    {"key followed by a tab", "C1\t", -1},
    {"key after a tab", "\tC1", -1},
    {"key followed by a line end", "C1\n", -1},
    {"three-digit chapter", "C100", -1},
    {"three-digit paragraph", "C3S5V4P100", -1},
    {"three-digit paragraph with leading zeros", "C3S5V4P009", -1},
    {"subsection before section", "C3V4S5", -1},
    {"paragraph before section", "C3P9S5", -1},
    {"paragraph before subsection", "C3S5P9V4", -1},
    {"section before chapter", "S5C3", -1},
    {"letter without number", "C3S", -1},
    {"paragraph letter without number", "C1P", -1},
    {"no chapter number", "CS1", -1},
    {"no chapter", "P1", -1},
    {"letter doubled", "CC1", -1},
    {"a plus sign", "C+3", -1},
    {"a blank inside", "C 3", -1},
    {"subsection 10 of C3S5", "C3S5V10P10", 494},
    {"subsection 11 of C3S5", "C3S5V11", -1},
    {"last key", "c14s7p3", 2391},
    {"one past the last key", "C14S7P4", -1},
    {"section 8 of chapter 14", "C14S8", -1},
    {"section 13 anywhere", "C9S13", -1},
    {"a letter outside the key set", "C1X", -1},
};

TEST(KeyPosition, EdgeCases) {
  for (const KeyCase& c : key_cases) {
    SCOPED_TRACE(std::string(c.name) + ": \"" + std::string(c.text) + "\"");
    if (c.position >= 0) {
      EXPECT_EQ(key_position(c.text), c.position);
      continue;
    }
    Failure failure = test::caught([&] { key_position(c.text); });
    EXPECT_EQ(failure.kind, FailureKind::out_of_range);
    // The report says what was wrong and quotes the text.
    EXPECT_NE(failure.detail.find(std::string("\"").append(c.text).append("\"")), std::string::npos) << failure.detail;
  }
}

TEST(KeyText, FillsTheFieldWithBlanksAfterTheKey) {
  struct Case {
    int position;
    std::string_view field;
  };
  // Each expected field is 11 characters: the 10 of C3S5V10P10 leave one blank, the 2 of C1 leave
  // nine.
  const Case cases[] = {
      {2391, "C14S7P3    "},
      {494, "C3S5V10P10 "},
      {0, "C1         "},
      {386, "C3S5V4P9   "},
  };
  for (const Case& c : cases) {
    std::array<char, key_field_size> field;
    // Filling with x first makes any character that key_text leaves unwritten show up.
    field.fill('x');
    key_text(c.position, field);
    EXPECT_EQ(std::string_view(field.data(), field.size()), c.field) << c.position;
  }
}

TEST(KeyText, RoundTripsEveryPosition) {
  for (int p = 0; p < catalogue_size; ++p) {
    std::array<char, key_field_size> field;
    field.fill('x');
    key_text(p, field);
    std::string_view padded(field.data(), field.size());
    std::string key = key_text(p);
    ASSERT_EQ(padded.substr(0, key.size()), key);
    // The search starts just past the key, so npos means that only blanks remain.
    ASSERT_EQ(padded.find_first_not_of(' ', key.size()), std::string_view::npos) << key;
    // The padded field, the bare key and its lower-case form all name p.
    ASSERT_EQ(key_position(padded), p) << key;
    ASSERT_EQ(key_position(key), p) << key;
    std::string lower;
    for (char c : key) lower += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    ASSERT_EQ(key_position("  " + lower + "  "), p) << key;
    // Going from text to position and back restores upper case: c1p1 gives 1, and 1 gives C1P1.
    ASSERT_EQ(key_text(key_position(lower)), key);
  }
}

TEST(KeyText, EveryKeyFitsTheField) {
  std::size_t longest = 0;
  for (int p = 0; p < catalogue_size; ++p) longest = std::max(longest, key_text(p).size());
  // Ten characters, as in C3S5V10P10, leave at least one blank in the field of 11.
  EXPECT_EQ(longest, 10u);
}

}  // namespace
}  // namespace pendrel
