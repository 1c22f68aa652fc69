// Which files a release folder holds: chapters while they follow one another,
// the annexes there are (never I or O), the reader's file names for them, and
// the front files followed through their links.
#include "indexer/release_layout.h"

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/release_fixture.h"
#include "support/temp_folder.h"

namespace pendrel::indexer {
namespace {

namespace fs = std::filesystem;

// Flattens each part to its label and two names, so that one comparison checks order, count and
// naming together. The kind is not in the text and needs its own check.
std::vector<std::string> names(const ReleaseLayout& layout) {
  std::vector<std::string> all;
  for (const ReleasePart& part : layout.parts) all.push_back(part.label + " " + part.release_name + " " + part.folder_name);
  return all;
}

TEST(ReleaseLayout, NamesEveryPartAndReadsTheTableOfContentsThroughItsLink) {
  test::TempFolder root;
  fs::path release = test::write_small_release(root);
  ReleaseLayout layout = read_release_layout(release);
  EXPECT_EQ(names(layout), (std::vector<std::string>{"1 rm-01.TXT chap01.doc", "2 rm-02.TXT chap02.doc",
                                                     "A rm-A.TXT chapa.doc", "L rm-L.TXT chapl.doc"}));
  EXPECT_EQ(layout.parts[2].kind, PartKind::annex);
  EXPECT_EQ(layout.contents.state, FileState::present);
  // The target is kept as the link words it, relative to the release folder, although the state
  // above came from following it.
  EXPECT_EQ(layout.contents.link_target, "../aarm2012.txt/aa-TOC.TXT");
  EXPECT_EQ(layout.foreword.state, FileState::present);
  EXPECT_EQ(layout.libraries.state, FileState::present);
  EXPECT_EQ(describe_file_state(layout.libraries), "");
  // remove takes away the name itself and not what a link points to, so the state becomes absent
  // and not dangling_link. The folder is read again because a layout keeps the states found when
  // it was read.
  std::filesystem::remove(release / "rm-Lib.TXT");
  EXPECT_EQ(describe_file_state(read_release_layout(release).libraries), "missing");
}

TEST(ReleaseLayout, ALinkCopiedWithoutItsTargetIsNamedWithWhereItPoints) {
  test::TempFolder root;
  fs::path release = test::write_small_release(root);
  // Only the target's folder goes; the link stays in the release folder. It must go before the
  // layout is read.
  fs::remove_all(root / "aarm2012.txt");
  ReleaseLayout layout = read_release_layout(release);
  EXPECT_EQ(layout.contents.state, FileState::dangling_link);
  EXPECT_EQ(describe_file_state(layout.contents), "a symbolic link to ../aarm2012.txt/aa-TOC.TXT, which is missing");
}

TEST(ReleaseLayout, ChaptersStopAtAGapAndAnnexesIAndOAreNoAnnexes) {
  test::TempFolder root;
  // Without rm-03.TXT the chapters end at 2. The missing A to G do not end the annexes, and J
  // shows that the search goes on past the skipped I.
  for (std::string name : {"rm-01.TXT", "rm-02.TXT", "rm-04.TXT", "rm-H.TXT", "rm-I.TXT", "rm-O.TXT", "rm-J.TXT"})
    test::write_file(root / name, "\n");
  // A folder under a front file's name exists, so it is told apart from a missing file.
  fs::create_directory(root / "rm-Ttl.TXT");
  ReleaseLayout layout = read_release_layout(root);
  EXPECT_EQ(names(layout), (std::vector<std::string>{"1 rm-01.TXT chap01.doc", "2 rm-02.TXT chap02.doc",
                                                     "H rm-H.TXT chaph.doc", "J rm-J.TXT chapj.doc"}));
  EXPECT_EQ(describe_file_state(layout.title_page), "not a regular file");
}

TEST(ReleaseLayout, AFolderWithoutTheFirstChapterHasNoParts) {
  test::TempFolder root;
  // Annexes are looked for only once a chapter was found, so this one alone gives no part.
  test::write_file(root / "rm-A.TXT", "\n");
  EXPECT_TRUE(read_release_layout(root).parts.empty());
  EXPECT_TRUE(read_release_layout(root / "absent").parts.empty());
}

}  // namespace
}  // namespace pendrel::indexer
