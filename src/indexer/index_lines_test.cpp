// The index file's lines written from the catalogue's numbers: for every
// reference of the first edition and of a catalogue with annex clauses,
// deep clauses, inserted paragraphs and long numbers, the line is the key as
// the catalogue writes it, filled to 12 characters, the start line and CR LF.
#include "indexer/index_lines.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "catalogue/catalogue_builder.h"
#include "catalogue/first_edition.h"

namespace pendrel::indexer {
namespace {

std::string expected_line(const Catalogue& catalogue, int position, long long start) {
  std::string key = catalogue.key_text(position);
  return key + std::string(key.size() < 12 ? 12 - key.size() : 1, ' ') + std::to_string(start) + "\r\n";
}

void expect_every_line(const Catalogue& catalogue) {
  for (long long start : {1LL, 9LL, 10LL, 32767LL, 1234567890123LL}) {
    std::string text;
    for (int position = 0; position < catalogue.size; ++position) {
      text.clear();
      add_index_line(text, catalogue, position, start);
      ASSERT_EQ(text, expected_line(catalogue, position, start)) << "position " << position;
    }
  }
  // The pass over the nodes: every line whose start is above 0 and at most
  // the last start, in order, in pieces.
  std::vector<int> starts(static_cast<std::size_t>(catalogue.size));
  std::string expected;
  for (int position = 0; position < catalogue.size; ++position) {
    int start = position % 7 == 3 ? 0 : 1 + position * 10;
    starts[static_cast<std::size_t>(position)] = start;
    if (start != 0 && start <= 20000) expected += expected_line(catalogue, position, start);
  }
  std::string written;
  write_index_lines(catalogue, starts, 20000, [&written](std::string_view piece) { written += piece; });
  EXPECT_TRUE(written == expected);
}

TEST(IndexLines, EveryKeyOfTheFirstEditionIsTheCataloguesOwn) { expect_every_line(first_edition()); }

TEST(IndexLines, AnEditionsAnnexClausesAndInsertedParagraphsAreTheCataloguesOwn) {
  CatalogueBuilder builder;
  builder.chapter(3);
  builder.paragraphs(2);
  builder.clause({10, 2});
  builder.paragraph({7, 0});
  builder.paragraph({7, 1});
  builder.paragraph({123456, 0});
  builder.clause({10, 2, 1, 1999999});
  builder.paragraphs(1);
  builder.chapter(13);
  builder.annex('A');
  builder.clause({18, 2});
  builder.paragraph({12, 0});
  builder.annex('Q');
  builder.paragraph({2, 3});
  BuiltCatalogue built = builder.build();
  ASSERT_GT(built.catalogue.size, 10);
  expect_every_line(built.catalogue);
}

TEST(IndexLines, TheIndexTextLeavesOutWhatWasNotFound) {
  const Catalogue& catalogue = first_edition();
  std::vector<int> start(static_cast<std::size_t>(catalogue.size), 0);
  start[0] = 3;
  start[5] = 40;
  EXPECT_EQ(index_text(catalogue, start), expected_line(catalogue, 0, 3) + expected_line(catalogue, 5, 40));
}

}  // namespace
}  // namespace pendrel::indexer
