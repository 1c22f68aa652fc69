// Replacing the index file through the file-system seam: the steps in their
// order, a failure at every step (the old files as they were before the new
// index is in place, said truthfully after), files already there under the
// names it makes, and two writers, one held at each step of the other.
#include "indexer/index_file_writing.h"

#include <gtest/gtest.h>

#include <optional>

#include "console/failure.h"
#include "support/fake_file_system.h"

namespace pendrel::indexer {
namespace {

const std::string index_name = "manual/index.doc";
const std::string backup = "manual/index.doc~";
const std::string old_index = "C3 1\r\nC3S9 4\r\n";
const std::string older_index = "C3 2\r\n";
const std::string new_index = "C3          1\r\nC3S9        3\r\n";

std::string made(std::string_view what, int attempt) { return unique_name(index_name, what, attempt); }

using Files = std::map<std::string, std::string>;

/// The old index and an older backup, the index readable by its group only.
test::FakeFileSystem manual_with_backup() {
  test::FakeFileSystem fake;
  fake.files = {{index_name, old_index}, {backup, older_index}};
  fake.modes[index_name] = 0640;
  return fake;
}

struct Replace {
  std::optional<IndexReplaced> replaced;  // none: it failed
  std::optional<Failure> failure;
};

/// Replaces the index in `fake` by `text`.
Replace replace_in(test::FakeFileSystem& fake, std::string_view text = new_index) {
  FileSystemSwap swap(fake.interface());
  Replace run;
  try {
    run.replaced = replace_index_file(index_name, text);
  } catch (const Failure& failure) {
    run.failure = failure;
  }
  return run;
}

TEST(IndexFileWriting, ReplacesByRenameAndKeepsTheOldIndexByASecondName) {
  test::FakeFileSystem fake = manual_with_backup();
  Replace run = replace_in(fake);
  ASSERT_TRUE(run.replaced);
  EXPECT_EQ((Files{{index_name, new_index}, {backup, old_index}}), fake.files);
  EXPECT_EQ(backup, run.replaced->kept_as);
  EXPECT_EQ(0, run.replaced->keep_error);
  EXPECT_EQ(0, run.replaced->sync_error);
  EXPECT_EQ(0640u, fake.modes[index_name]) << "the index keeps its mode";
  EXPECT_TRUE(fake.open.empty());
  // The new text is on the disk before the rename; nothing is written in place.
  EXPECT_EQ((std::vector<std::string>{"identify " + index_name, "create " + made("new", 1), "chmod " + made("new", 1),
                                      "write " + made("new", 1), "sync " + made("new", 1), "close " + made("new", 1),
                                      "link " + index_name + " " + made("old", 1),
                                      "rename " + made("new", 1) + " " + index_name,
                                      "rename " + made("old", 1) + " " + backup, "sync folder manual"}),
            fake.log);
}

TEST(IndexFileWriting, WritesTheFirstIndexWithoutBackup) {
  test::FakeFileSystem fake;
  Replace run = replace_in(fake);
  ASSERT_TRUE(run.replaced);
  EXPECT_EQ((Files{{index_name, new_index}}), fake.files);
  EXPECT_EQ("", run.replaced->kept_as);
  EXPECT_EQ(0644u, fake.modes[index_name]);
}

// Whatever has a name it would make (a link to another file, planted there)
// is passed over and keeps its bytes: no file that exists is opened for writing.
TEST(IndexFileWriting, NeverWritesAFileThatIsAlreadyThere) {
  test::FakeFileSystem fake = manual_with_backup();
  const Files planted = {{made("new", 1), "planted 1"}, {made("new", 2), "planted 2"}, {made("old", 1), "planted 3"}};
  fake.files.insert(planted.begin(), planted.end());
  Replace run = replace_in(fake);
  ASSERT_TRUE(run.replaced);
  Files expected = planted;
  expected.insert({{index_name, new_index}, {backup, old_index}});
  EXPECT_EQ(expected, fake.files);
  for (const std::string& step : fake.log) {
    for (const auto& [name, content] : planted) EXPECT_NE("write " + name, step);
  }
}

// Where files take no second name, the old index is copied into a file made
// anew, then renamed to NAME~; a link that fails otherwise is a failure.
TEST(IndexFileWriting, WithoutSecondNamesKeepsACopyMadeAnew) {
  test::FakeFileSystem fake = manual_with_backup();
  fake.link_errno = EPERM;
  Replace run = replace_in(fake);
  ASSERT_TRUE(run.replaced);
  EXPECT_EQ((Files{{index_name, new_index}, {backup, old_index}}), fake.files);
  EXPECT_EQ(0640u, fake.modes[backup]);

  test::FakeFileSystem failing = manual_with_backup();
  failing.link_errno = EIO;
  run = replace_in(failing);
  ASSERT_TRUE(run.failure);
  EXPECT_EQ(EIO, run.failure->error_number);
  EXPECT_EQ((Files{{index_name, old_index}, {backup, older_index}}), failing.files);
}

struct FailureCase {
  std::string name;
  int link_errno;  // 0: files take second names
};

void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

class IndexFileFailures : public ::testing::TestWithParam<FailureCase> {};

// Operation by operation and errno by errno (a full disk, a file past the
// size limit): up to the rename that puts the new index in place, a failure
// leaves every file as it was, with its mode; after it, the new index stays
// and what could not be done is said.
TEST_P(IndexFileFailures, AFailureAtEveryOperation) {
  test::FakeFileSystem clean = manual_with_backup();
  clean.link_errno = GetParam().link_errno;
  replace_in(clean);
  const auto in_place = std::find(clean.log.begin(), clean.log.end(), "rename " + made("new", 1) + " " + index_name);
  ASSERT_NE(clean.log.end(), in_place);
  const long commit = static_cast<long>(in_place - clean.log.begin()) + 1;
  for (long at = 1; at <= clean.operations; ++at) {
    for (int error : {EIO, ENOSPC, EFBIG}) {
      SCOPED_TRACE("operation " + std::to_string(at) + " (" + clean.log[static_cast<std::size_t>(at - 1)] +
                   ") fails with errno " + std::to_string(error));
      test::FakeFileSystem fake = manual_with_backup();
      test::FakeFileSystem before = fake;
      fake.link_errno = GetParam().link_errno;
      fake.fail_at = at;
      fake.fail_errno = error;
      Replace run = replace_in(fake);
      EXPECT_TRUE(fake.open.empty());
      if (at <= commit) {
        ASSERT_TRUE(run.failure);
        EXPECT_EQ(error, run.failure->error_number);
        EXPECT_EQ(before.files, fake.files);
        EXPECT_EQ(before.modes, fake.modes);
        continue;
      }
      ASSERT_TRUE(run.replaced);
      EXPECT_EQ(new_index, fake.files[index_name]);
      EXPECT_EQ(0640u, fake.modes[index_name]);
      const std::string& step = clean.log[static_cast<std::size_t>(at - 1)];
      if (step.starts_with("sync folder")) {
        EXPECT_EQ(error, run.replaced->sync_error);
        EXPECT_EQ((Files{{index_name, new_index}, {backup, old_index}}), fake.files);
      } else {
        // NAME~ cannot be replaced: it is as it was, the old index kept beside it.
        EXPECT_EQ(error, run.replaced->keep_error);
        EXPECT_EQ(made("old", 1), run.replaced->kept_as);
        EXPECT_EQ((Files{{index_name, new_index}, {backup, older_index}, {made("old", 1), old_index}}), fake.files);
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(IndexFileWriting, IndexFileFailures,
                         ::testing::Values(FailureCase{"Linked", 0}, FailureCase{"Copied", EPERM}),
                         [](const auto& info) { return info.param.name; });

/// One writer as pendrel-index is one: the folder's lock, then the replace;
/// false when another writer holds the lock.
bool write_index(std::string_view text) {
  IndexLock lock = lock_index_folder(index_name);
  if (lock.error == EAGAIN) return false;
  replace_index_file(index_name, text);
  return true;
}

struct RaceCase {
  std::string name;
  bool locks;  // false: the folder takes no lock (ENOLCK)
};

void PrintTo(const RaceCase& c, std::ostream* os) { *os << c.name; }

class IndexWriters : public ::testing::TestWithParam<RaceCase> {};

// Writer A is held before each of its operations in turn while writer B runs
// whole. A reader looking before every operation finds one whole index, and
// afterwards the index and NAME~ are whole and nothing else is left. With the
// lock, B runs only before A takes it, and is refused after.
TEST_P(IndexWriters, OneHeldAtEachStepOfTheOtherLeaveOneWholeIndex) {
  const std::string text_a = "C1          1\r\n", text_b = "C2          1\r\n";
  test::FakeFileSystem clean = manual_with_backup();
  if (!GetParam().locks) clean.refused["manual"] = ENOLCK;
  {
    FileSystemSwap swap(clean.interface());
    ASSERT_TRUE(write_index(text_a));
  }
  for (long at = 1; at <= clean.operations; ++at) {
    SCOPED_TRACE("B runs before A's operation " + std::to_string(at) + " (" +
                 clean.log[static_cast<std::size_t>(at - 1)] + ")");
    test::FakeFileSystem fake = manual_with_backup();
    if (!GetParam().locks) fake.refused["manual"] = ENOLCK;
    std::optional<bool> b_wrote;
    bool a_running = true;
    std::vector<std::string> seen;
    fake.before_each = [&] {
      seen.push_back(fake.files.count(index_name) ? fake.files[index_name] : "(none)");
      if (a_running && !b_wrote && fake.operations + 1 == at) {
        a_running = false;
        b_wrote = write_index(text_b);
        a_running = true;
      }
    };
    {
      FileSystemSwap swap(fake.interface());
      EXPECT_TRUE(write_index(text_a));
    }
    ASSERT_TRUE(b_wrote);
    for (const std::string& index : seen)
      EXPECT_TRUE(index == old_index || index == text_a || index == text_b) << index;
    EXPECT_TRUE(fake.open.empty());
    ASSERT_EQ((std::vector<std::string>{index_name, backup}), [&] {
      std::vector<std::string> names;
      for (const auto& [name, content] : fake.files) names.push_back(name);
      return names;
    }());
    const std::string& index = fake.files[index_name];
    const std::string& kept = fake.files[backup];
    if (GetParam().locks) {
      EXPECT_EQ(at == 1, *b_wrote) << "B runs only while A does not hold the lock";
      EXPECT_EQ(text_a, index);
      EXPECT_EQ(at == 1 ? text_b : old_index, kept);
    } else {
      EXPECT_TRUE(*b_wrote);
      EXPECT_TRUE(index == text_a || index == text_b) << index;
      EXPECT_TRUE(kept == old_index || kept == text_a || kept == text_b) << kept;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(IndexFileWriting, IndexWriters,
                         ::testing::Values(RaceCase{"WithTheLock", true}, RaceCase{"WithoutLocks", false}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace pendrel::indexer
