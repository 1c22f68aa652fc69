// The configuration check: reads "REVuruv" as the reader reads it, traces
// every setting to the line it came from and reports empty, missing, long and
// shifted lines; then checks the files that the settings name.
#pragma once

#include <array>
#include <filesystem>
#include <string>

#include "catalogue/catalogue.h"
#include "catalogue/configuration.h"
#include "check/findings.h"
#include "console/failure.h"

namespace pendrel::check {

/// A setting as the reader would read it, and whether the checker trusts it.
struct CheckedSetting {
  std::string name;     // as the reader opens it: up to its first zero character
  int line = 0;         // the configuration line it came from; 0 when not read
  bool usable = false;  // read whole from a line of its own: the file it names is checked
};

/// The nine settings in the order of setting_descriptions.
struct CheckedSettings {
  std::array<CheckedSetting, setting_count> settings;

  const CheckedSetting& operator[](std::string Settings::*field) const;
};

/// Reads the configuration file in `dir` and adds its problems. A setting
/// that comes from a long or empty line, or that a long line pushes down, is
/// not usable.
CheckedSettings check_configuration(const std::filesystem::path& dir, Findings& findings);

/// The file that a setting names: missing or unreadable.
void check_named_file(const std::filesystem::path& dir, const SettingDescription& description,
                      const CheckedSetting& setting, Findings& findings);

/// The save file as the first S[ave] would meet it, creating and emptying
/// nothing: one of the manual's own files, a folder, a FIFO or a socket, a
/// folder that does not exist, a symbolic link that leads nowhere or round in
/// a loop, no permission, a device that refuses writes; each fails that S.
/// A file that a running reader writes is a warning.
void check_save_file(const Catalogue& catalogue, const std::filesystem::path& dir, const CheckedSettings& settings,
                     Findings& findings);

/// " is missing (missing_file)" or " cannot be read (file_refused)".
std::string opening_failure(FailureKind kind);

}  // namespace pendrel::check
