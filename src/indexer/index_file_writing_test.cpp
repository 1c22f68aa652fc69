// Replacing the index file through the file-system seam: a failure at every
// operation leaves the old index as it was; success keeps it as NAME~.
#include "indexer/index_file_writing.h"

#include <gtest/gtest.h>

#include "console/failure.h"
#include "support/fake_file_system.h"

namespace pendrel::indexer {
namespace {

const std::string old_index = "C3 1\r\nC3S9 4\r\n";
const std::string new_index = "C3          1\r\nC3S9        3\r\n";

/// Replaces manual/index.doc in a fake file system holding `files`, failing operation `fail_at` (0: none).
test::FakeFileSystem replaced(std::map<std::string, std::string> files, long fail_at, bool& failed) {
  test::FakeFileSystem fake;
  fake.files = std::move(files);
  fake.fail_at = fail_at;
  failed = false;
  FileSystemSwap swap(fake.interface());
  try {
    replace_index_file("manual/index.doc", new_index);
  } catch (const Failure& failure) {
    failed = true;
    EXPECT_TRUE(failure.kind == FailureKind::file_refused || failure.kind == FailureKind::missing_file);
  }
  return fake;
}

TEST(IndexFileWriting, KeepsTheOldIndexAsBackup) {
  bool failed = false;
  test::FakeFileSystem done = replaced({{"manual/index.doc", old_index}, {"manual/index.doc~", "older"}}, 0, failed);
  EXPECT_FALSE(failed);
  EXPECT_EQ((std::map<std::string, std::string>{{"manual/index.doc", new_index}, {"manual/index.doc~", old_index}}),
            done.files);
  EXPECT_TRUE(done.open.empty());
  // The order that makes every failure harmless: the new text is on the disk before the rename.
  EXPECT_EQ((std::vector<std::string>{
                "open manual/index.doc", "read manual/index.doc", "read manual/index.doc", "close manual/index.doc",
                "create manual/index.doc.new~", "write manual/index.doc.new~", "sync manual/index.doc.new~",
                "close manual/index.doc.new~", "create manual/index.doc~", "write manual/index.doc~",
                "sync manual/index.doc~", "close manual/index.doc~", "rename manual/index.doc.new~ manual/index.doc"}),
            done.log);
}

TEST(IndexFileWriting, WritesTheFirstIndexWithoutBackup) {
  bool failed = false;
  test::FakeFileSystem done = replaced({}, 0, failed);
  EXPECT_FALSE(failed);
  EXPECT_EQ((std::map<std::string, std::string>{{"manual/index.doc", new_index}}), done.files);
}

TEST(IndexFileWriting, AFailureAtEveryOperationLeavesTheOldIndex) {
  bool failed = false;
  const std::map<std::string, std::string> before = {{"manual/index.doc", old_index}};
  long operations = replaced(before, 0, failed).operations;
  for (long at = 1; at <= operations; ++at) {
    test::FakeFileSystem done = replaced(before, at, failed);
    EXPECT_TRUE(failed) << "operation " << at << ": " << done.log[static_cast<std::size_t>(at - 1)];
    EXPECT_EQ(old_index, done.files["manual/index.doc"]) << "operation " << at;
    EXPECT_EQ(0u, done.files.count("manual/index.doc.new~")) << "operation " << at;
    EXPECT_TRUE(done.open.empty()) << "operation " << at;
  }
}

}  // namespace
}  // namespace pendrel::indexer
