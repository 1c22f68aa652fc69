// Where the later editions live on this system: the root under which the
// distribution installs each edition's plain-text release (a package
// ada-reference-manual-YEAR puts it in ada-reference-manual-YEAR/armYEAR.txt/
// under /usr/share/doc, or under PENDREL_RELEASES), the user's data folder
// that holds the editions imported from them, and whether dpkg is told to
// leave the documentation out. Owns the reading of those settings from the
// environment and the names made from them.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace pendrel {

struct EditionPlaces {
  std::filesystem::path releases;     // "/usr/share/doc"
  std::filesystem::path data;         // "~/.local/share/pendrel"; empty when no home is known
  std::filesystem::path dpkg_config;  // "/etc/dpkg/dpkg.cfg.d"
};

/// Reads a variable of the environment; null when it is not set.
using EnvironmentLookup = std::function<const char*(const char* name)>;

/// The places as the environment gives them: PENDREL_RELEASES when it is set
/// and not empty, else /usr/share/doc; $XDG_DATA_HOME/pendrel when that is an
/// absolute name (a relative one is ignored), else $HOME/.local/share/pendrel;
/// no data folder when HOME is not absolute either.
EditionPlaces edition_places(const EnvironmentLookup& environment);

/// The same from the process's own environment.
EditionPlaces edition_places();

/// True when `year` is the year of an edition as typed: four digits.
bool is_edition_year(std::string_view year);

/// The package that installs the edition of `year`: "ada-reference-manual-2012".
std::string release_package(std::string_view year);

/// Where the release of `year` is installed: ROOT/ada-reference-manual-YEAR/armYEAR.txt.
std::filesystem::path release_folder(const EditionPlaces& places, std::string_view year);

/// Where the edition of `year` is imported to: DATA/YEAR.
std::filesystem::path edition_folder(const EditionPlaces& places, std::string_view year);

/// The years whose release is installed under the root (the folder of the
/// release is there), in order.
std::vector<std::string> installed_release_years(const EditionPlaces& places);

/// The line of dpkg's configuration that leaves `path` out of what packages
/// install ("path-exclude=/usr/share/doc/*", with the file that holds it), when
/// one does and no later path-include takes it back; empty otherwise.
std::string dpkg_exclusion(const EditionPlaces& places, const std::filesystem::path& path);

}  // namespace pendrel
