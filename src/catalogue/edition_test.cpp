// An edition loaded from its folder's edition file: its catalogue marked as a
// later edition's, with the revision marks by position; a file that is none
// refused with its name and line.
#include "catalogue/edition.h"

#include <string>

#include <gtest/gtest.h>

#include "console/failure.h"
#include "support/failures.h"
#include "support/temp_folder.h"

namespace pendrel {
namespace {

TEST(Edition, LoadsTheCatalogueAndTheMarks) {
  test::TempFolder folder;
  EXPECT_FALSE(holds_edition(folder));
  test::write_file(folder / "edition.cat",
                   "pendrel edition 1\r\ntitle Ada 2012\r\nrelease /r\r\nstamp 0f\r\nannex A chapa.doc Env\r\n"
                   "A\tEnv\r\nA(1/2)\r\nA.18\tContainers\r\nA.18(0.1/3) deleted\r\nA.18(1)\r\n");
  EXPECT_TRUE(holds_edition(folder));
  Edition edition = load_edition(folder.name("edition.cat"));
  const Catalogue& c = edition.built.catalogue;
  EXPECT_TRUE(c.later_edition);
  EXPECT_EQ(c.size, 5);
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

}  // namespace
}  // namespace pendrel
