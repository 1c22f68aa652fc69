/*
 * Builds a data folder, settings, save file and console for one direct call into the reader, then
 * checks the screen output, the unread input and the saved bytes.
 */
#include "support/viewer_run.h"

#include <filesystem>

namespace pendrel::test {

ViewerRun::ViewerRun(const DataSet& data, std::string_view typed, int line_number)
    : dir(write_data_set(data)), inside(dir), screen(typed, line_number) {
  if (data.files.contains(std::string(configuration_file_name))) {
    // The bare name resolves inside the new folder because `inside` has already been initialized.
    settings = read_configuration(configuration_file_name);
  }
  save.name = settings.save_file.empty() ? "saved.txt" : settings.save_file;
  set_before_wait(console, [this] { flush_if_open(save.file); });
}

std::optional<std::string> ViewerRun::saved() {
  // Closed first so that buffered output is in the file before it is read back.
  close_save_file(save);
  if (!std::filesystem::exists(save.name)) return std::nullopt;
  return read_file(save.name);
}

void expect_run(ViewerRun& run, std::string_view shown, std::string_view left,
                const std::optional<std::string>& saved) {
  EXPECT_TRUE(same_bytes(shown, run.screen.written()));
  EXPECT_EQ(left, run.screen.unread()) << "typed beyond the run's answers";
  expect_saved(saved, run.saved());
}

}  // namespace pendrel::test
