// An edition loaded from its folder's edition file: its catalogue marked as a
// later edition's, with the revision marks by position; a file that is none
// refused with its name and line.
#include "catalogue/edition.h"

#include <string>
#include <vector>

#include "catalogue/edition_file.h"

#include <gtest/gtest.h>

#include "console/failure.h"
#include "support/failures.h"
#include "support/temp_folder.h"

namespace pendrel {
namespace {

// Writes small edition files into a temporary folder, loads them with load_edition and checks the
// catalogue, the marks and the failures that come out. The last test holds load_edition against a
// second path: read_edition_file hands each reference to a callback, which feeds a
// CatalogueBuilder and collects the marks. Either path ends in one string, the keys from
// outcome_of or the failure's detail, so both can be compared alike.
TEST(Edition, LoadsTheCatalogueAndTheMarks) {
  test::TempFolder folder;
  EXPECT_FALSE(holds_edition(folder));
  test::write_file(folder / "edition.cat",
                   "pendrel edition 1\r\ntitle Ada 2012\r\nrelease /r\r\nstamp 0f\r\nannex A chapa.doc Env\r\n"
                   "A\tEnv\r\nA(1/2)\r\nA.18\tContainers\r\nA.18(0.1/3) deleted\r\nA.18(1)\r\n");
  EXPECT_TRUE(holds_edition(folder));
  Edition edition = load_edition(folder.name("edition.cat"));
  const Catalogue& c = edition.built.catalogue;
  // The index reader ends a key at the first blank when this is set. Otherwise CAS18P0.1 would end
  // after its C, as A is not among the key characters.
  EXPECT_TRUE(c.later_edition);
  EXPECT_EQ(c.size, 5);
  // One mark for each position, 0 where the reference has none: A(1/2) is at position 1 and
  // A.18(0.1/3) at position 3.
  EXPECT_EQ(std::vector<int>(c.marks.begin(), c.marks.end()), (std::vector<int>{0, 2, 0, 3, 0}));
  EXPECT_EQ(c.key_text(3), "CAS18P0.1");
  EXPECT_EQ(edition.title, "Ada 2012");
  ASSERT_EQ(edition.divisions.size(), 1u);
  EXPECT_EQ(edition.divisions[0].file, "chapa.doc");
  // Moved, the catalogue still views the tables and the marks.
  Edition moved = std::move(edition);
  EXPECT_EQ(moved.built.catalogue.marks[1], 2);
  EXPECT_EQ(moved.built.catalogue.manual_reference(4), "A.18(1)");
}

TEST(Edition, ARefusedFileIsNamedWithItsLine) {
  test::TempFolder folder;
  test::write_file(folder / "edition.cat", "pendrel edition 1\nA\nA(2)\nA(1)\n");
  Failure failure = test::caught([&] { load_edition(folder.name("edition.cat")); });
  EXPECT_EQ(failure.kind, FailureKind::out_of_range);
  EXPECT_EQ(failure.file, folder.name("edition.cat"));
  EXPECT_TRUE(failure.detail.starts_with(" line 4: A(1):")) << failure.detail;
  Failure missing = test::caught([&] { load_edition(folder.name("absent.cat")); });
  EXPECT_EQ(missing.kind, FailureKind::missing_file);
}

// What an edition file gives: every key with its mark, or the failure's detail.
std::string outcome_of(const Catalogue& c) {
  std::string keys;
  for (int p = 0; p < c.size; ++p) keys += c.key_text(p) + "/" + std::to_string(c.marks.empty() ? 0 : c.marks[p]) + " ";
  return keys;
}

// The edition file read a line at a time as it comes from the file gives
// what its whole text gives, read and built reference by reference.
TEST(Edition, LoadsAsItsWholeTextReads) {
  std::string head = "pendrel edition 1\ntitle T\nchapter 1 chap01.doc G\nannex A chapa.doc E\n";
  std::string deep = "1";
  // Forty steps give 41 numbers in 81 characters, and the case that adds 5000 digits makes it 5081
  // characters long.
  for (int i = 0; i < 40; ++i) deep += ".1";
  struct {
    const char* name;
    std::string text;
  } cases[] = {
      {"references with marks, deleted and titled",
       head + "1\tGeneral\n1(1/3)\n1(1.1/4) deleted\n1.1\tScope\n1.1(0.1)\nA\nA(1/2)\n"},
      {"CR LF and empty lines", "pendrel edition 1\r\n\r\n1\r\n\r\n1(1)\r\n1.1\r\n"},
      {"no line end at the end", head + "1\n1(1/2)"},
      {"a title longer than a read", head + "1\t" + std::string(9000, 'x') + "\n1(1)\n"},
      {"a long reference with its mark", head + "1\n" + deep + "\n" + deep + "(2/5)\n"},
      {"a long reference read in pieces", head + "1\n" + deep + std::string(5000, '1') + "\n"},
      {"a head line among the references", head + "1\ntitle again\n"},
      {"a clause before its chapter", head + "1.1\n"},
      {"a chapter twice", head + "1\n1\n"},
      {"paragraphs falling", head + "1\n1(2/3)\n1(1/3)\n"},
      {"a chapter after an annex", head + "A\n1\n"},
      {"a mark of letters", head + "1\n1(1/x)\n"},
      {"a mark too long", head + "1\n1(1/1234567)\n"},
      {"a slash outside parentheses", head + "1\n1/3\n"},
      {"an empty mark", head + "1\n1(1/)\n"},
      {"only the magic line", "pendrel edition 1\n"},
      {"the wrong magic line", "pendrel edition 2\n1\n"},
  };
  test::TempFolder folder;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string whole;
    try {
      // The division is carried from one reference to the next, so it stands outside the callback,
      // as the builder and the marks do.
      CatalogueBuilder builder;
      std::string division;
      std::vector<std::uint8_t> marks;
      // A refusal thrown inside the callback must come out with its line number, or the detail
      // would differ from load_edition's.
      read_edition_file(c.text, [&](const EditionReference& reference) {
        add_edition_reference(builder, division, reference);
        marks.push_back(static_cast<std::uint8_t>(reference.mark));
      });
      BuiltCatalogue built = builder.build();
      // The catalogue only views the marks, so the vector has to live until outcome_of has read
      // them.
      built.catalogue.marks = marks;
      whole = outcome_of(built.catalogue);
    } catch (const Failure& failure) {
      whole = failure.detail;
    }
    test::write_file(folder / "edition.cat", c.text);
    std::string loaded;
    try {
      // The loaded edition is a temporary that lasts until this statement ends, long enough for
      // outcome_of to read its views.
      loaded = outcome_of(load_edition(folder.name("edition.cat")).built.catalogue);
    } catch (const Failure& failure) {
      loaded = failure.detail;
    }
    EXPECT_EQ(loaded, whole);
  }
}

}  // namespace
}  // namespace pendrel
