// Test support: the sample manual's own files, and copies of them that a test
// may write into. Whatever else a user left in sample/ (a save file of an
// earlier run, a backup) is never copied, so no test depends on it.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "support/temp_folder.h"

namespace pendrel::test {

/// The paths inside sample/ of every file the sample generator makes, sorted.
std::vector<std::string> sample_file_names();

/// A new temporary folder holding a copy of each of the sample's own files.
TempFolder copy_sample_to_temp();

}  // namespace pendrel::test
