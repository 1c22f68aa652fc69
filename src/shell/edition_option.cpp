/*
 * Finds, imports and lists the editions that can be read by year. prepare_edition compares the
 * stamp of the installed release with the one recorded in the imported folder, and from that reads
 * the folder as it is, imports again or refuses. A new import is built in a temporary folder
 * beside its place and then renamed into it by publish, which also settles a race with another
 * run. The same state check serves the list, which changes nothing on disk.
 */
#include "shell/edition_option.h"

#include <stdlib.h>

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "catalogue/edition_file.h"
#include "console/command_output.h"
#include "console/concat.h"
#include "console/failure.h"
#include "indexer/release_layout.h"

namespace pendrel {
namespace fs = std::filesystem;
namespace {

/// What the edition's place in the data folder holds.
enum class Imported { nothing, current, changed, other };

/// The release and stamp lines of an edition file's head; empty when not there.
struct EditionHead {
  std::string release;
  std::string stamp;
};

// A file that cannot be opened gives an empty head, because the first getline fails. Reading stops
// after eight lines, so a line further down that happens to begin with "stamp " is not taken for
// the head's.
EditionHead edition_head(const fs::path& folder) {
  EditionHead head;
  std::ifstream in(folder / edition_file_name, std::ios::binary);
  std::string line;
  // The head comes first: the format, the title, the release, the stamp.
  for (int count = 0; count < 8 && std::getline(in, line); ++count) {
    // Files are opened in binary mode, so a carriage return stays on the line; left there, it
    // would make the path and the stamp compare unequal.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.starts_with("release ")) head.release = line.substr(8);
    if (line.starts_with("stamp ")) head.stamp = line.substr(6);
  }
  return head;
}

/// The release as the edition file names it.
std::string release_name(const fs::path& release) { return fs::absolute(release).lexically_normal().string(); }

// Only a folder with an edition file and a stamp counts as an import; whatever else is at the
// place is "other", which callers leave alone. An empty stamp argument can match no import, so
// without an installed release the result is never current.
Imported imported_state(const fs::path& folder, const fs::path& release, const std::string& stamp) {
  std::error_code error;
  // symlink_status does not follow a link, so a dangling link counts as something there and not as
  // a free place.
  if (!fs::exists(fs::symlink_status(folder, error))) return Imported::nothing;
  if (!fs::is_regular_file(folder / edition_file_name, error)) return Imported::other;
  EditionHead head = edition_head(folder);
  if (head.stamp.empty()) return Imported::other;
  return head.release == release_name(release) && head.stamp == stamp ? Imported::current : Imported::changed;
}

/// The stamp of the release as it is now.
std::string stamp_now(const fs::path& release) { return indexer::release_stamp(indexer::read_release_layout(release)); }

/// A new empty folder beside `target`, named after it; empty when none can be made.
fs::path temporary_beside(const fs::path& target, std::string_view kind) {
  // The "." puts a dot before the name: for "/data/2012" and ".import-" the result begins
  // "/data/.2012.import-". It lies in the same folder as the target, so the later rename stays on
  // one file system, and the name is not four digits, so the list does not take it for an edition.
  std::string name = (target.parent_path() / ".").string();
  name += target.filename().string();
  name += kind;
  name += "XXXXXX";
  // mkdtemp replaces the six X in the string's own buffer and makes the folder, so the name is
  // unique even between two processes.
  if (mkdtemp(name.data()) == nullptr) return {};
  return fs::path(name);
}

void say_not_installed(const EditionPlaces& places, std::string_view year, std::ostream& err) {
  fs::path release = release_folder(places, year);
  std::string package = release_package(year);
  err << "pendrel: the " << year << " edition is not installed: there is no " << release.string() << "\n";
  // Asks about one file of the release, as dpkg's patterns apply to file paths and not to the
  // release as a whole.
  if (std::string exclusion = dpkg_exclusion(places, release / "rm-01.TXT"); !exclusion.empty()) {
    err << "pendrel: dpkg leaves the documentation out of what packages install (" << exclusion
        << "): add path-include=" << release.parent_path().string() << "/* after it, then install " << package
        << " again\n";
  }
  err << "pendrel: install the package " << package << " (sudo apt-get install " << package
      << "), or import a release kept elsewhere: pendrel-index --import RELEASE FOLDER\n";
}

/// Puts the import made in `made` in place at `target`: when another run
/// put one there first that is as current, that one is kept and `made`
/// goes; one made from an older release is moved aside and removed.
void publish(const fs::path& made, const fs::path& target, const fs::path& release, const std::string& stamp,
             const indexer::ImportStep& step) {
  // Called before anything is moved, so a step that throws here leaves the target as it was.
  if (step) step("rename " + made.string() + " to " + target.string());
  std::error_code error;
  // Another run can fill the place between two attempts, so the rename is tried up to four times
  // before giving up.
  for (int attempt = 0; attempt < 4; ++attempt) {
    // On POSIX systems a folder can be renamed onto an empty folder but not onto one with files in
    // it, so an earlier import makes this fail and leads to the checks below.
    fs::rename(made, target, error);
    if (!error) return;
    Imported there = imported_state(target, release, stamp);
    if (there == Imported::current) {
      fs::remove_all(made, error);
      return;
    }
    if (there == Imported::changed) {
      // The old import is renamed away whole and removed afterwards, so the target does not pass
      // through a half-deleted state. Errors here go to a separate variable, which keeps the
      // rename's own error for the failure thrown at the end.
      fs::path old = temporary_beside(target, ".old-");
      std::error_code moved;
      if (!old.empty()) fs::rename(target, old, moved);
      if (!old.empty()) fs::remove_all(old, moved);
    } else if (there == Imported::other) {
      break;
    }
  }
  Failure failure{FailureKind::file_refused};
  failure.file = target.string();
  failure.error_number = error ? error.value() : EEXIST;
  throw failure;
}

}  // namespace

int prepare_edition(const EditionPlaces& places, std::string_view year, std::ostream& err, fs::path& folder,
                    const indexer::ImportStep& step) {
  // Checked before the year becomes part of any path, so text such as "../etc" does not get that
  // far.
  if (!is_edition_year(year)) {
    err << "pendrel: \"" << year << "\" is not the year of an edition, as 2012\n";
    return 2;
  }
  if (places.data.empty()) {
    err << "pendrel: no folder for the imported editions: set HOME, or XDG_DATA_HOME to an absolute folder\n";
    return 2;
  }
  fs::path release = release_folder(places, year);
  fs::path target = edition_folder(places, year);
  std::error_code error;
  bool installed = fs::is_directory(release, error);
  std::string stamp = installed ? stamp_now(release) : std::string();
  Imported there = imported_state(target, release, stamp);
  // Refused before the release is looked at any further, because a folder that is no import may
  // hold the user's own files.
  if (there == Imported::other) {
    err << "pendrel: " << target.string() << " is there and holds no imported edition (no " << edition_file_name
        << "): move it away, and the " << year << " edition is imported there again\n";
    return 2;
  }
  if (!installed) {
    if (there == Imported::nothing) {
      say_not_installed(places, year, err);
      return 2;
    }
    err << "pendrel: the release of " << year << " is no longer installed; reading the edition imported before\n";
    // With no release to compare or import from, the earlier import is used even though it can no
    // longer be checked.
    folder = target;
    return 0;
  }
  if (there == Imported::current) {
    folder = target;
    return 0;
  }

  // Declared outside the try block so that the clean-up below can still remove the folder after an
  // exception.
  fs::path made;
  // Collects the import's messages, which are shown only when the status is 1 or 2; a clean import
  // gives just the one line at the end.
  std::ostringstream report;
  int status = 2;
  try {
    if (step) step("make " + places.data.string());
    // The error is not looked at here: if the folder cannot be made, making the temporary folder
    // inside it fails next and is reported.
    fs::create_directories(places.data, error);
    made = temporary_beside(target, ".import-");
    if (made.empty()) {
      Failure failure{FailureKind::file_refused};
      failure.file = places.data.string();
      failure.error_number = errno;
      throw failure;
    }
    status = indexer::import_release(release, made, report, step);
    if (status != 2) publish(made, target, release, stamp, step);
  } catch (const Failure& failure) {
    report << "pendrel: " << failure.file << ": cannot be written";
    if (failure.error_number > 0) report << ": " << std::generic_category().message(failure.error_number);
    report << "\n";
    status = 2;
  }
  if (status == 2) {
    // Also covers a failed publish, where the finished import is still under its temporary name.
    // The path is empty when the failure came before that folder was made.
    if (!made.empty()) fs::remove_all(made, error);
    err << report.str() << "pendrel: the " << year << " edition could not be imported from " << release.string()
        << "; nothing was made\n";
    return 2;
  }
  // A release with something not recognised is read all the same; the report says what.
  if (status == 1) err << report.str();
  err << "pendrel: imported the " << year << " edition from " << release.string() << " into " << target.string()
      << (there == Imported::changed ? ", since the release has changed\n" : "\n");
  folder = target;
  return 0;
}

int list_editions(const EditionPlaces& places, WriteSink sink, std::ostream& err) {
  CommandOutput out(std::move(sink));
  auto put = [&out](std::string_view text) { put_text(out, text); };
  std::vector<std::string> installed = installed_release_years(places);
  put(concat("Releases installed in ", places.releases.string(), ":\n"));
  for (const std::string& year : installed) put(concat("  ", year, "  ", release_folder(places, year).string(), "\n"));
  if (installed.empty()) put("  none (the package ada-reference-manual-2012 installs the 2012 release)\n");

  std::vector<std::string> imported;
  std::error_code error;
  // A data folder that is missing or cannot be read ends the loop and leaves the list empty,
  // without failing the command.
  for (fs::directory_iterator it(places.data, error), end; !places.data.empty() && !error && it != end;
       it.increment(error)) {
    std::string year = it->path().filename().string();
    std::error_code ignored;
    if (is_edition_year(year) && fs::is_regular_file(it->path() / edition_file_name, ignored)) imported.push_back(year);
  }
  // A directory is read in no particular order, so the years are sorted to keep the output the
  // same from run to run.
  std::sort(imported.begin(), imported.end());
  put(concat("Editions imported in ", places.data.empty() ? std::string("(no home folder)") : places.data.string(),
             ":\n"));
  for (const std::string& year : imported) {
    fs::path release = release_folder(places, year);
    put(concat("  ", year, "  ", edition_folder(places, year).string()));
    // Tested before the stamp is taken, since there are no files to stamp once the release is
    // gone.
    if (!fs::is_directory(release, error)) {
      put(" (its release is no longer installed)");
    } else if (imported_state(edition_folder(places, year), release, stamp_now(release)) != Imported::current) {
      put(concat(" (its release has changed: the next pendrel --edition ", year, " imports it again)"));
    }
    put("\n");
  }
  if (imported.empty()) put("  none (pendrel --edition YEAR imports an installed release)\n");
  return finish_command_output(out, err, "pendrel", 0);
}

}  // namespace pendrel
