// One unit of the reader called directly, the way the program calls it: inside
// a data folder of its own (the working directory while the run lives), with
// the settings of the folder's configuration, the run's save file and a
// console over strings that writes the save file out before every read.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "catalogue/configuration.h"
#include "support/session.h"
#include "support/string_console.h"
#include "support/temp_folder.h"
#include "viewer/save_file.h"

namespace pendrel::test {

/// Must not move while in use. Members are destroyed in reverse order: the
/// save file is closed before the working directory is put back and the
/// folder removed.
struct ViewerRun {
  /// Writes `data` into a new folder and enters it; reads its "REVuruv" when
  /// there is one; `typed` is the keyboard, `line_number` the console's line.
  ViewerRun(const DataSet& data, std::string_view typed, int line_number);

  /// Closes the save file and returns its bytes; nullopt when none was created.
  std::optional<std::string> saved();

  TempFolder dir;
  WorkingDirectory inside;
  Settings settings;
  SaveFile save;
  StringConsole screen;
  Console& console = screen.console;
};

/// Checks what a run wrote, what it left of the typed answers and the save
/// file it leaves (nullopt: none may be written); closes the save file.
void expect_run(ViewerRun& run, std::string_view shown, std::string_view left, const std::optional<std::string>& saved);

}  // namespace pendrel::test
