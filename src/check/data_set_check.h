// The data-set checker: reads a folder's "REVuruv", the files it names, the
// index file and the chapter files with the reader's own rules and finds
// every problem the reader would stumble on, not only the first.
#pragma once

#include <filesystem>

#include "catalogue/catalogue.h"
#include "check/findings.h"

namespace pendrel::check {

/// Checks the data set in `dir` for the references of `catalogue`. Names are
/// taken relative to `dir`, as the reader takes them relative to its current folder.
Findings check_data_set(const Catalogue& catalogue, const std::filesystem::path& dir);

}  // namespace pendrel::check
