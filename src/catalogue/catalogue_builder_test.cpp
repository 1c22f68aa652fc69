// A catalogue built at run time: its keys and references at any depth, with
// inserted paragraphs and annex clauses, and the orders the builder refuses.
#include "catalogue/catalogue_builder.h"

#include <functional>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "console/failure.h"
#include "support/failures.h"

namespace pendrel {
namespace {

// Chapter 1 (2 paragraphs), 1.1 (3), 1.1.1 (1); chapter 2 (1) with 2.1,
// whose paragraphs are 1, 1.1, 1.2, 2; annex A (1) with A.1 (2), A.18 and
// A.18.2 (2); annex C, its heading only.
BuiltCatalogue small_catalogue() {
  CatalogueBuilder b;
  b.chapter(1);
  b.paragraphs(2);
  b.clause({1});
  b.paragraphs(3);
  b.clause({1, 1});
  b.paragraphs(1);
  b.chapter(2);
  b.paragraphs(1);
  b.clause({1});
  for (ParagraphNumber p : {ParagraphNumber{1, 0}, {1, 1}, {1, 2}, {2, 0}}) b.paragraph(p);
  b.annex('A');
  b.paragraphs(1);
  b.clause({1});
  b.paragraphs(2);
  // Numbers may jump, here from A.1 to A.18, and a clause without paragraphs still takes one
  // position, 21.
  b.clause({18});
  b.clause({18, 2});
  b.paragraphs(2);
  b.annex('C');
  return b.build();
}

struct Reference {
  int position;
  std::string_view key;
  std::string_view manual;
};

// Positions count headings and paragraphs alike: C1 at 0 has 2 paragraphs, so C1S1 sits at 3, and
// its 3 paragraphs put C1S1V1 at 7. An inserted paragraph takes a position of its own, so in C2S1
// P1.1 is at 13 and P2 only at 15.
constexpr Reference references[] = {
    {0, "C1", "1"},         {1, "C1P1", "1(1)"},          {3, "C1S1", "1.1"},
    {7, "C1S1V1", "1.1.1"}, {8, "C1S1V1P1", "1.1.1(1)"},  {9, "C2", "2"},
    {11, "C2S1", "2.1"},    {13, "C2S1P1.1", "2.1(1.1)"}, {15, "C2S1P2", "2.1(2)"},
    {16, "CA", "A"},        {17, "CAP1", "A(1)"},         {18, "CAS1", "A.1"},
    {21, "CAS18", "A.18"},  {22, "CAS18V2", "A.18.2"},    {24, "CAS18V2P2", "A.18.2(2)"},
    {25, "CC", "C"},
};

TEST(BuiltCatalogue, NamesEveryReferenceAtAnyDepth) {
  BuiltCatalogue built = small_catalogue();
  const Catalogue& c = built.catalogue;
  EXPECT_EQ(c.size, 26);
  for (const Reference& r : references) {
    SCOPED_TRACE(std::string(r.key));
    EXPECT_EQ(c.key_text(r.position), r.key);
    EXPECT_EQ(c.manual_reference(r.position), r.manual);
    EXPECT_EQ(c.find_key_position(r.key), r.position);
  }
  // Every position round-trips, in either case.
  for (int p = 0; p < c.size; ++p) {
    std::string key = c.key_text(p);
    std::string lower;
    for (char ch : key) lower += (ch >= 'A' && ch <= 'Z') ? static_cast<char>(ch - 'A' + 'a') : ch;
    // The added blanks and lower case go through key_position, which ignores both;
    // find_key_position above takes a key without blanks.
    EXPECT_EQ(c.key_position(" " + lower + " "), p) << key;
  }
}

TEST(BuiltCatalogue, AnswersForItsDivisionsAndNodes) {
  BuiltCatalogue moved = small_catalogue();
  BuiltCatalogue built = std::move(moved);  // the view moves with its tables
  const Catalogue& c = built.catalogue;
  ASSERT_EQ(c.chapters().size(), 2u);
  ASSERT_EQ(c.annexes().size(), 2u);
  EXPECT_EQ(c.annexes()[1].annex, 'C');
  EXPECT_EQ(c.find_chapter(2)->first_position, 9);
  // Heading 2, its one paragraph, heading 2.1 and that clause's four paragraphs.
  EXPECT_EQ(c.find_chapter(2)->size, 7);
  EXPECT_EQ(c.find_chapter(3), nullptr);
  EXPECT_EQ(c.find_annex('a')->first_position, 16);
  EXPECT_EQ(c.find_annex('B'), nullptr);
  EXPECT_EQ(c.node_at(24).depth, 2);
  // Position 24 is A.18.2(2), the second paragraph after its node at 22.
  EXPECT_EQ(c.node_at(24).position, 22);
  EXPECT_EQ(c.chapter_of(8), 1);
  // Position 20 is A.1(2), and annexes have chapter 0.
  EXPECT_EQ(c.chapter_of(20), 0);
  KeyNumbers k = c.numbers(14);  // 2.1(1.2)
  // Both 1.1 and 1.2 read as paragraph 1 here; only paragraph_number tells the insertion.
  EXPECT_EQ(std::tuple(k.chapter, k.section, k.subsection, k.paragraph), std::tuple(2, 1, 0, 1));
  EXPECT_EQ(c.paragraph_number(14).inserted, 2);
}

TEST(BuiltCatalogue, NamesNothingOutsideIt) {
  BuiltCatalogue built = small_catalogue();
  // Besides references the catalogue lacks, the list holds malformed text: a blank inside, a
  // leading zero, a letter or point with no number after it, and trailing text. C1P1.1 fails since
  // chapter 1's paragraphs are plain 1 and 2, and CAS18P1 since A.18 has none.
  for (std::string_view key : {"C3", "CB", "C1P3", "C1S2", "C1S1V2", "C2S1P1.3", "C2S1P3", "C1P1.1", "CAS18P1",
                               "CAS18V2V1", "CC P1", "C01", "CA1", "C", "", "CAS", "C2S1P1.", "C1S1V1P1X"}) {
    EXPECT_EQ(built.catalogue.find_key_position(key), -1) << key;
  }
}

TEST(CatalogueBuilder, RefusesWhatIsOutOfOrder) {
  struct Case {
    std::string_view name;
    std::function<void(CatalogueBuilder&)> add;
  };
  // Each case ends with the one call that must be refused; the calls before it are valid and set
  // up the state.
  const Case cases[] = {
      {"a clause before a chapter", [](CatalogueBuilder& b) { b.clause({1}); }},
      {"a paragraph before a chapter",
       [](CatalogueBuilder& b) {
         b.paragraph({1, 0});
       }},
      {"chapters not rising", [](CatalogueBuilder& b) { b.chapter(2), b.chapter(2); }},
      {"chapter 0", [](CatalogueBuilder& b) { b.chapter(0); }},
      {"a chapter after an annex", [](CatalogueBuilder& b) { b.annex('A'), b.chapter(1); }},
      {"annexes not rising", [](CatalogueBuilder& b) { b.annex('B'), b.annex('A'); }},
      {"an annex that is no letter", [](CatalogueBuilder& b) { b.annex('1'); }},
      {"clauses not rising",
       [](CatalogueBuilder& b) {
         // Compared number by number from the left, 1.5 comes before 2 however deep it is.
         b.chapter(1), b.clause({2}), b.clause({1, 5});
       }},
      {"a clause twice", [](CatalogueBuilder& b) { b.chapter(1), b.clause({2}), b.clause({2}); }},
      {"a clause of no numbers", [](CatalogueBuilder& b) { b.chapter(1), b.clause({}); }},
      {"a clause number 0",
       [](CatalogueBuilder& b) {
         b.chapter(1), b.clause({1, 0});
       }},
      {"paragraphs not rising",
       [](CatalogueBuilder& b) {
         // The node holds a count of 2, so only 3 would continue it. The 2 turns that count into
         // the list 1, 2 and is then refused as not above its last entry.
         b.chapter(1), b.paragraphs(2), b.paragraph({2, 0});
       }},
      {"an insertion before its paragraph",
       [](CatalogueBuilder& b) {
         // An insertion sorts after its own paragraph, so 1 may not follow 1.1.
         b.chapter(1), b.paragraph({1, 1}), b.paragraph({1, 0});
       }},
      {"paragraphs added twice", [](CatalogueBuilder& b) { b.chapter(1), b.paragraphs(1), b.paragraphs(1); }},
      {"a paragraph 0 not inserted", [](CatalogueBuilder& b) { b.chapter(1), b.paragraph({0, 0}); }},
      {"0.1 after 1", [](CatalogueBuilder& b) { b.chapter(1), b.paragraph({1, 0}), b.paragraph({0, 1}); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name));
    // A fresh builder for each case keeps what one case added out of the next.
    CatalogueBuilder b;
    Failure failure = test::caught([&] { c.add(b); });
    EXPECT_EQ(failure.kind, FailureKind::out_of_range);
  }
}

// A later edition inserts paragraphs before a clause's first: 4.5.8(0.1).
TEST(BuiltCatalogue, ParagraphsInsertedBeforeTheFirst) {
  CatalogueBuilder b;
  b.chapter(4);
  // 4.5.8 may begin without 4.5 before it. With the chapter at 0 and this node at 1, its
  // paragraphs 0.1, 0.2 and 1 fall at 2, 3 and 4.
  b.clause({5, 8});
  for (ParagraphNumber p : {ParagraphNumber{0, 1}, {0, 2}, {1, 0}}) b.paragraph(p);
  BuiltCatalogue built = b.build();
  const Catalogue& c = built.catalogue;
  EXPECT_EQ(c.key_text(2), "C4S5V8P0.1");
  EXPECT_EQ(c.manual_reference(3), "4.5.8(0.2)");
  EXPECT_EQ(c.find_key_position("C4S5V8P0.1"), 2);
  EXPECT_EQ(c.find_key_position("c4s5v8p0.2"), 3);
  EXPECT_EQ(c.find_key_position("C4S5V8P1"), 4);
  // Zero is a paragraph number only with an insertion after it, and an insertion counts from 1.
  EXPECT_EQ(c.find_key_position("C4S5V8P0"), -1);
  EXPECT_EQ(c.find_key_position("C4S5V8P0.0"), -1);
}

}  // namespace
}  // namespace pendrel
