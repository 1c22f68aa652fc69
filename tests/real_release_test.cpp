// The real 2012 release, where its package is installed: every chapter and
// annex is read with no line left unrecognised, and every paragraph that its
// index of terms cites is found. Skipped, with the reason, where the package's
// files are not there. PENDREL_TEST_RELEASE names another copy of the release.
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "console/input_file.h"
#include "indexer/release_layout.h"
#include "indexer/release_text.h"
#include "support/temp_folder.h"

namespace pendrel {
namespace {

namespace fs = std::filesystem;

fs::path real_release() {
  if (const char* named = std::getenv("PENDREL_TEST_RELEASE"); named && *named) return named;
  return "/usr/share/doc/ada-reference-manual-2012/arm2012.txt";
}

TEST(RealRelease, EveryParagraphIsRecognisedAndEveryCitationOfItsIndexFound) {
  fs::path release = real_release();
  if (!fs::is_directory(release))
    GTEST_SKIP() << release.string() << " is absent: install ada-reference-manual-2012 to test the real release";
  indexer::ReleaseLayout layout = indexer::read_release_layout(release);
  ASSERT_EQ(layout.parts.size(), 13u + 15u);
  std::set<std::string> references;
  std::size_t paragraphs = 0;
  for (const indexer::ReleasePart& part : layout.parts) {
    InputFile file;
    open_for_reading(file, (release / part.release_name).string());
    indexer::ReleaseText text = indexer::read_release_text(file, part);
    for (const indexer::ReleaseProblem& problem : text.problems)
      ADD_FAILURE() << part.release_name << ":" << problem.line << ": " << problem.what;
    ASSERT_FALSE(text.items.empty());
    EXPECT_EQ(text.items.front().node, part.label);
    for (const indexer::ReleaseItem& item : text.items) {
      EXPECT_TRUE(references.insert(indexer::item_reference(item)).second) << indexer::item_reference(item);
      paragraphs += !item.paragraph.empty();
    }
  }
  EXPECT_GT(paragraphs, 12000u);

  std::string index = test::read_file(release / "rm-IDX.TXT");
  ASSERT_FALSE(index.empty());
  // Citations of the front matter, 0.1(3), are not the chapters' or annexes'.
  std::regex citation(R"((?:^|[^.0-9A-Za-z])((?:[1-9][0-9]*|[A-Q])(?:\.[0-9]+)*)\(([0-9]+(?:\.[0-9]+)*)(?:/[0-9]+)?\))");
  std::size_t cited = 0;
  for (auto at = std::sregex_iterator(index.begin(), index.end(), citation); at != std::sregex_iterator(); ++at) {
    std::string reference = (*at)[1].str() + "(" + (*at)[2].str() + ")";
    ++cited;
    EXPECT_TRUE(references.count(reference)) << reference << " is cited by the index of terms";
  }
  EXPECT_GT(cited, 7000u);
}

}  // namespace
}  // namespace pendrel
