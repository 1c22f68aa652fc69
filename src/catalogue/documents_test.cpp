// The table of documents: menu answers find their document in either case,
// and chapter files are named from the whole document directory.
#include "catalogue/documents.h"

#include <vector>

#include <gtest/gtest.h>

#include "catalogue/first_edition.h"

namespace pendrel {
namespace {

const std::vector<Document> annexes = annex_documents(first_edition());

TEST(Documents, AnAnswerFindsItsDocumentInEitherCase) {
  struct {
    char answer;
    const char* file;  // nullptr: no document
  } cases[] = {
      {'b', "chapb.doc"}, {'B', "chapb.doc"}, {'f', "chapf.doc"}, {'G', nullptr}, {'Q', nullptr}, {'\0', nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer);
    const Document* found = find_document(annexes, c.answer);
    if (c.file == nullptr) {
      EXPECT_EQ(nullptr, found);
    } else {
      ASSERT_NE(nullptr, found);
      EXPECT_EQ(c.file, found->file);
    }
  }
  EXPECT_EQ("toc.doc", find_document(front_matter, '2')->file);
  EXPECT_EQ(nullptr, find_document(front_matter, '3'));  // the chapter dialog, not a document
}

TEST(Documents, EveryTitleFillsTheTitleField) {
  for (const Document& document : front_matter) EXPECT_EQ(title_size, document.title.size()) << document.file;
  for (const Document& document : annexes) EXPECT_EQ(title_size, document.title.size()) << document.file;
  EXPECT_EQ(title_size, credits_title.size());
}

TEST(Documents, TheChapterFileNameTakesTheWholeDirectory) {
  struct {
    const char* directory;
    int chapter;
    const char* name;
  } cases[] = {
      {"docs/", 3, "docs/chap03.doc"},
      {"docs/", 14, "docs/chap14.doc"},
      {"", 1, "chap01.doc"},
      {"manual ", 10, "manual chap10.doc"},  // trailing blanks of the setting belong to it
      {"the/documents/of/the/reference/man/", 9, "the/documents/of/the/reference/man/chap09.doc"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.name, chapter_file_name(c.directory, c.chapter));
  }
}

}  // namespace
}  // namespace pendrel
