/*
 * Turns environment settings into a set of folders, and derives from those folders and a year the
 * package and path names used elsewhere. Two scans read the disk: one lists the release folders
 * found under the root, the other replays dpkg's settings to see whether a path is left out.
 * Nothing is cached, so each scan shows the disk as it is at the call. A folder that can't be read
 * ends its scan quietly instead of raising an error.
 */
#include "shell/installed_releases.h"

#include <fnmatch.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <system_error>

namespace pendrel {
namespace fs = std::filesystem;
namespace {

constexpr std::string_view package_prefix = "ada-reference-manual-";

bool is_digit(char c) { return c >= '0' && c <= '9'; }

/// A setting of the environment that names an absolute folder, else empty.
fs::path absolute_setting(const EnvironmentLookup& environment, const char* name) {
  const char* value = environment(name);
  // An empty value is refused here too, since its first character is the terminating null.
  if (value == nullptr || value[0] != '/') return {};
  return fs::path(value);
}

/// The dpkg setting of a line ("path-exclude=GLOB" or "path-exclude GLOB"):
/// its name and value, or false for a comment or another kind of line.
bool dpkg_setting(std::string_view line, std::string_view& name, std::string_view& value) {
  while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
  while (!line.empty() && (line.back() == ' ' || line.back() == '\t' || line.back() == '\r')) line.remove_suffix(1);
  if (line.empty() || line.front() == '#') return false;
  std::size_t split = line.find_first_of("= \t");
  if (split == std::string_view::npos) return false;
  name = line.substr(0, split);
  value = line.substr(split + 1);
  while (!value.empty() && (value.front() == ' ' || value.front() == '\t' || value.front() == '=')) value.remove_prefix(1);
  return !value.empty();
}

/// The files dpkg reads its settings from, in its order: dpkg.cfg, then the
/// files of dpkg.cfg.d by name (only names of letters, digits, '-' and '_').
std::vector<fs::path> dpkg_files(const fs::path& folder) {
  // The main file is found beside the folder: "/etc/dpkg/dpkg.cfg.d" gives "/etc/dpkg/dpkg.cfg". A
  // trailing slash on the folder would break this.
  std::vector<fs::path> files{folder.parent_path() / "dpkg.cfg"};
  std::vector<fs::path> parts;
  std::error_code error;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    std::string name = it->path().filename().string();
    bool plain = std::all_of(name.begin(), name.end(), [](char c) {
      return is_digit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-' || c == '_';
    });
    if (plain) parts.push_back(it->path());
  }
  // Directory order is unspecified, and dpkg_exclusion lets the later setting win, so the order
  // must be fixed here.
  std::sort(parts.begin(), parts.end());
  files.insert(files.end(), parts.begin(), parts.end());
  return files;
}

}  // namespace

EditionPlaces edition_places(const EnvironmentLookup& environment) {
  EditionPlaces places{"/usr/share/doc", {}, "/etc/dpkg/dpkg.cfg.d"};
  // Unlike the data folder below, a relative name is accepted here.
  if (const char* releases = environment("PENDREL_RELEASES"); releases != nullptr && releases[0] != '\0')
    places.releases = releases;
  fs::path data = absolute_setting(environment, "XDG_DATA_HOME");
  if (data.empty()) {
    fs::path home = absolute_setting(environment, "HOME");
    if (!home.empty()) data = home / ".local" / "share";
  }
  if (!data.empty()) places.data = data / "pendrel";
  return places;
}

EditionPlaces edition_places() {
  return edition_places([](const char* name) { return static_cast<const char*>(std::getenv(name)); });
}

bool is_edition_year(std::string_view year) {
  return year.size() == 4 && std::all_of(year.begin(), year.end(), is_digit);
}

std::string release_package(std::string_view year) {
  std::string name(package_prefix);
  name += year;
  return name;
}

fs::path release_folder(const EditionPlaces& places, std::string_view year) {
  std::string folder = "arm";
  folder += year;
  folder += ".txt";
  return places.releases / release_package(year) / folder;
}

// With an empty data folder this is just the relative name "2012", so check `data` first.
fs::path edition_folder(const EditionPlaces& places, std::string_view year) { return places.data / year; }

std::vector<std::string> installed_release_years(const EditionPlaces& places) {
  std::vector<std::string> years;
  std::error_code error;
  for (fs::directory_iterator it(places.releases, error), end; !error && it != end; it.increment(error)) {
    std::string name = it->path().filename().string();
    if (!name.starts_with(package_prefix)) continue;
    std::string year = name.substr(package_prefix.size());
    std::error_code ignored;
    // The year test drops names such as "ada-reference-manual-2012-x", whose remainder isn't four
    // digits.
    if (is_edition_year(year) && fs::is_directory(release_folder(places, year), ignored)) years.push_back(year);
  }
  // With four digits each, text order is year order.
  std::sort(years.begin(), years.end());
  return years;
}

std::string dpkg_exclusion(const EditionPlaces& places, const fs::path& path) {
  std::string excluded_by;
  std::string name = path.string();
  for (const fs::path& file : dpkg_files(places.dpkg_config)) {
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
      std::string_view setting;
      std::string_view value;
      if (!dpkg_setting(line, setting, value)) continue;
      if (setting != "path-exclude" && setting != "path-include") continue;
      if (fnmatch(std::string(value).c_str(), name.c_str(), 0) != 0) continue;
      if (setting == "path-include") {
        // The last match decides: an exclude followed by a matching include ends empty, and a
        // further matching exclude fills it again.
        excluded_by.clear();
      } else {
        excluded_by = "path-exclude=";
        excluded_by += value;
        excluded_by += " in ";
        excluded_by += file.string();
      }
    }
  }
  return excluded_by;
}

}  // namespace pendrel
