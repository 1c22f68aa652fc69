// Opening without raising: the failure kind comes back instead of a
// Failure, and a file that opened is read as open_for_reading would read it.
#include "console/try_open.h"

#include <array>
#include <filesystem>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "support/temp_folder.h"

namespace pendrel {
namespace {
namespace fs = std::filesystem;

TEST(TryOpen, GivesTheFailureKindAndLeavesTheFileClosed) {
  test::TempFolder dir;
  test::write_file(dir / "there.doc", "first\r\nsecond\r\n");
  fs::create_directories(dir / "folder");
  struct {
    std::string name;
    std::optional<FailureKind> failure;
  } cases[] = {
      {"there.doc", std::nullopt},
      {"missing.doc", FailureKind::missing_file},
      {"no-such-folder/there.doc", FailureKind::missing_file},
      {"there.doc/inside", FailureKind::missing_file},  // a file where a folder should be
      {"folder", FailureKind::file_refused},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    InputFile file;
    std::optional<FailureKind> failure = try_open(file, dir.name(c.name));
    ASSERT_EQ(c.failure.has_value(), failure.has_value());
    if (failure) {
      EXPECT_EQ(failure_name(*c.failure), failure_name(*failure));
    }
    EXPECT_EQ(!failure, file_is_open(file));
  }
}

TEST(TryOpen, AFailedOpenClosesAFileThatWasOpen) {
  test::TempFolder dir;
  test::write_file(dir / "there.doc", "first\r\n");
  InputFile file;
  ASSERT_FALSE(try_open(file, dir.name("there.doc")));
  std::array<char, 10> line{};
  EXPECT_EQ(5u, read_line(file, line));
  EXPECT_TRUE(try_open(file, dir.name("missing.doc")));
  EXPECT_FALSE(file_is_open(file));
}

}  // namespace
}  // namespace pendrel
