// The chapter menu an import writes: it says that a term can be typed only
// where the folder gets an index of terms, and every line keeps to the text width.
#include "indexer/edition_texts.h"

#include <sstream>

#include <gtest/gtest.h>

namespace pendrel::indexer {
namespace {

TEST(EditionTexts, TheChapterMenuNamesATermOnlyWithAnIndexOfTerms) {
  for (bool terms : {false, true}) {
    SCOPED_TRACE(terms ? "with an index of terms" : "without one");
    EditionTexts texts{"Title", {{"1", "General"}, {"13", "Representation Issues"}}, {{"A", "Predefined"}}, terms};
    std::string menu = edition_chapter_menu(texts);
    EXPECT_EQ(menu.find("or a term") != std::string::npos, terms) << menu;
    std::istringstream lines(menu);
    for (std::string line; std::getline(lines, line);) {
      if (line.ends_with('\r')) line.pop_back();
      EXPECT_LE(line.size(), 78u) << line;
    }
  }
}

}  // namespace
}  // namespace pendrel::indexer
