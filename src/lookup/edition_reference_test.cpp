// A later edition's references typed as its manual writes them, or as keys:
// the position each finds, the revision mark typed, and what is said of a
// mark that is not the paragraph's own.
#include "lookup/edition_reference.h"

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "catalogue/catalogue_builder.h"

namespace pendrel {
namespace {

// 3 (1), 3.10 (2), 3.10.2 (0.1, 7); annex A, A.18.2 (12); annex L (2, 2.1).
struct Small {
  BuiltCatalogue built;
  std::vector<std::uint8_t> marks;
};

Small small_edition() {
  CatalogueBuilder b;
  b.chapter(3);
  b.paragraph({1, 0});
  b.clause({10});
  b.paragraph({2, 0});
  b.clause({10, 2});
  b.paragraph({0, 1});
  b.paragraph({7, 0});
  b.annex('A');
  b.clause({18, 2});
  b.paragraph({12, 0});
  b.annex('L');
  b.paragraph({2, 0});
  b.paragraph({2, 1});
  Small small{b.build(), {}};
  small.marks = {0, 3, 0, 2, 0, 3, 4, 0, 0, 2, 0, 0, 2};
  small.built.catalogue.marks = small.marks;
  small.built.catalogue.later_edition = true;
  return small;
}

TEST(EditionReference, FindsEveryFormTheManualWritesAndEveryKey) {
  Small small = small_edition();
  const Catalogue& c = small.built.catalogue;
  struct Case {
    const char* typed;
    const char* found;  // the manual's reference; "" none
    int typed_mark;
    bool written;
  } cases[] = {
      {"3", "3", 0, true},
      {"3(1)", "3(1)", 0, true},
      {"3(1/3)", "3(1)", 3, true},
      {"3.10", "3.10", 0, true},
      {"3.10.2(7)", "3.10.2(7)", 0, true},
      {"3.10.2(7/4)", "3.10.2(7)", 4, true},
      {"3.10.2(0.1)", "3.10.2(0.1)", 0, true},
      {"A", "A", 0, true},
      {"a.18.2(12)", "A.18.2(12)", 0, true},
      {"A.18.2(12/9)", "A.18.2(12)", 9, true},
      {"L(2)", "L(2)", 0, true},
      {"l(2.1/2)", "L(2.1)", 2, true},
      {"C3S10V2P7", "3.10.2(7)", 0, true},
      {"CAS18V2P12", "A.18.2(12)", 0, true},
      {"clp2.1", "L(2.1)", 0, true},
      {"C", "", 0, true},          // annex C, which this edition lacks
      {"3.10.2(8)", "", 0, true},  // no such paragraph
      {"3.10.3", "", 0, true},     // no such clause
      {"4", "", 0, true},          // no such chapter
      {"3.10.2(7.1.1)", "", 0, false},
      {"3.10.2(7", "", 0, false},
      {"3..10", "", 0, false},
      {"03", "", 0, false},
      {"AB", "", 0, false},
      {"3.10.2(7/)", "", 0, false},
      {"", "", 0, false},
      {"C9S9", "", 0, false},  // a key of no reference
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.typed);
    EditionLookup found = find_edition_reference(c, k.typed);
    EXPECT_EQ(found.written, k.written);
    EXPECT_EQ(found.position < 0 ? "" : c.manual_reference(found.position), k.found);
    if (found.position >= 0) {
      EXPECT_EQ(found.typed_mark, k.typed_mark);
    }
  }
}

TEST(EditionReference, NamesAMarkThatIsNotTheParagraphsOwn) {
  Small small = small_edition();
  const Catalogue& c = small.built.catalogue;
  auto note = [&](const char* typed) {
    EditionLookup found = find_edition_reference(c, typed);
    return wrong_mark_note(c, found.position, found.typed_mark);
  };
  EXPECT_EQ(note("3.10.2(7/4)"), "");
  EXPECT_EQ(note("3.10.2(7)"), "");
  EXPECT_EQ(note("3.10.2(7/3)"), "the revision mark of 3.10.2(7) is 4, not 3");
  EXPECT_EQ(note("L(2/1)"), "L(2) has no revision mark, not 1");
  EXPECT_EQ(marked_reference(c, c.find_key_position("C3S10V2P7")), "3.10.2(7/4)");
  EXPECT_EQ(marked_reference(c, c.find_key_position("C3S10")), "3.10");
  EXPECT_EQ(marked_reference(c, c.find_key_position("CLP2")), "L(2)");
}

}  // namespace
}  // namespace pendrel
