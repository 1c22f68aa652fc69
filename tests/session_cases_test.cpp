// Whole sessions kept as data: each folder under tests/sessions/ holds
//   input     the keystrokes, byte for byte;
//   expected  every byte written to the console, in the visible form
//             (\e ESC, \r CR, \n LF followed by a real line break);
//   status    the exit status (0 when the file is absent);
//   saved     the save file (saved.txt) afterwards, in the visible form
//             (optional: without it the run may leave no save file);
//   fixture   the name of a folder under tests/fixtures/ copied in first (optional);
//   data/     files laid over the fixture (optional).
// A case is one folder: add a folder to add a case.
#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/session.h"

namespace pendrel::test {
namespace {
namespace fs = std::filesystem;

std::vector<std::string> case_names() {
  std::vector<std::string> names;
  fs::path root = fs::path(PENDREL_TEST_DIR) / "sessions";
  if (fs::exists(root)) {
    for (const auto& entry : fs::directory_iterator(root)) {
      if (entry.is_directory()) names.push_back(entry.path().filename().string());
    }
  }
  std::sort(names.begin(), names.end());
  return names;
}

class SessionCase : public ::testing::TestWithParam<std::string> {};

TEST_P(SessionCase, PlaysByteForByte) {
  fs::path folder = fs::path(PENDREL_TEST_DIR) / "sessions" / GetParam();
  TempFolder dir;
  if (fs::exists(folder / "fixture")) {
    std::string fixture = read_file(folder / "fixture");
    fixture.erase(fixture.find_last_not_of(" \r\n") + 1);
    fs::copy(fs::path(PENDREL_TEST_DIR) / "fixtures" / fixture, dir, fs::copy_options::recursive);
  }
  if (fs::exists(folder / "data")) {
    fs::copy(folder / "data", dir, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  }
  SessionResult result = run_session_in(dir, read_file(folder / "input"));
  EXPECT_TRUE(same_bytes(from_visible(read_file(folder / "expected")), result.output));
  int status = fs::exists(folder / "status") ? std::stoi(read_file(folder / "status")) : 0;
  EXPECT_EQ(status, result.status);
  std::optional<std::string> saved;
  if (fs::exists(folder / "saved")) saved = from_visible(read_file(folder / "saved"));
  expect_save_file(dir, saved);
}

INSTANTIATE_TEST_SUITE_P(Sessions, SessionCase, ::testing::ValuesIn(case_names()), [](const auto& info) {
  std::string name = info.param;
  std::replace_if(
      name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
  return name;
});
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(SessionCase);

}  // namespace
}  // namespace pendrel::test
