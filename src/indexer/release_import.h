// pendrel-index --import RELEASE FOLDER: a later edition's plain-text release
// made into a whole manual folder that the reader reads: its chapter and
// annex files, the front matter as the main menu's documents, menus and
// notices written for the edition, the index of start lines, the edition
// file with the edition's own catalogue and the release's index of terms. The folder is made under a
// temporary name beside FOLDER and renamed into place, so a failure leaves
// nothing half-made. Owns the import's refusals and its report.
#pragma once

#include <filesystem>
#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>

#include "indexer/release_layout.h"

namespace pendrel::indexer {

/// Called before each file operation of the import with what it is about to
/// do ("write index.doc"); a test raises a Failure from it to fail there.
using ImportStep = std::function<void(std::string_view step)>;

/// Imports the release in `release` into `folder`, which must not exist or
/// be empty, and reports on `err`. Returns 0 when everything was recognised,
/// 1 when the folder was made with something not recognised or a front file
/// missing, 2 when the import was refused or failed and nothing was made.
int import_release(const std::filesystem::path& release, const std::filesystem::path& folder, std::ostream& err,
                   const ImportStep& step = {});

/// What the release's files are now, as an import records it in the edition
/// file: their names, sizes and modification times, hashed.
std::string release_stamp(const ReleaseLayout& layout);

/// The temporary folder an import of `folder` writes before its rename.
std::filesystem::path import_scratch_folder(const std::filesystem::path& folder);

}  // namespace pendrel::indexer
