// pendrel --edition YEAR: an installed release of a later edition read
// without a folder to name. The release is imported once into the user's
// data folder and read from there; a later run reads that folder while the
// release is as it was imported from (the edition file records its path and
// the stamp of its files) and imports again when it has changed. An import
// is made in a temporary folder beside its place and renamed into it, so two
// first runs at once leave one folder, and a failed one none. Owns that
// folder's upkeep and the list of what is installed and imported.
#pragma once

#include <filesystem>
#include <iosfwd>
#include <string_view>

#include "console/buffered_writer.h"
#include "indexer/release_import.h"
#include "shell/installed_releases.h"

namespace pendrel {

/// Makes the edition of `year` ready to read and sets `folder` to it: the
/// folder imported before, or a new import of the installed release. Returns
/// 0, or 2 after saying on `err` why it cannot be read (not installed, with
/// the package to install; the import failed, with nothing left behind).
/// `step` is handed to the import, and called before the rename into place.
int prepare_edition(const EditionPlaces& places, std::string_view year, std::ostream& err,
                    std::filesystem::path& folder, const indexer::ImportStep& step = {});

/// Lists the releases installed and the editions imported on `out`. Returns
/// 0, or 2 when the list cannot be written.
int list_editions(const EditionPlaces& places, WriteSink out, std::ostream& err);

}  // namespace pendrel
