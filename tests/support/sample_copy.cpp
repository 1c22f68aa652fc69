/*
 * Takes the list of files from the sample generator rather than from the folder on disk, then
 * copies those paths into a fresh temporary folder; a listed file missing on disk makes the copy
 * throw.
 */
#include "support/sample_copy.h"

#include <algorithm>

#include "sample_manual.h"
#include "support/session.h"

namespace pendrel::test {
namespace fs = std::filesystem;

std::vector<std::string> sample_file_names() {
  std::vector<std::string> names;
  for (const auto& file : sample::make_sample_manual()) names.push_back(file.path);
  std::sort(names.begin(), names.end());
  return names;
}

TempFolder copy_sample_to_temp() {
  const fs::path sample = PENDREL_SAMPLE_DIR;
  TempFolder dir;
  for (const std::string& name : sample_file_names()) {
    // copy_file makes no folders itself.
    fs::create_directories((dir / name).parent_path());
    fs::copy_file(sample / name, dir / name);
  }
  return dir;
}

}  // namespace pendrel::test
