// Whether the index is the one pendrel-index would write: the references
// that it finds in the chapter files and that the index gives another start
// line, or none. Said once, naming the command that writes the index.
#pragma once

#include <filesystem>

#include "check/configuration_check.h"
#include "check/findings.h"
#include "check/index_check.h"

namespace pendrel::check {

/// Adds one warning when pendrel-index would write the index otherwise.
/// Chapter files that do not open are left out (the document check reports them).
void check_index_agreement(const std::filesystem::path& dir, const CheckedSettings& settings,
                           const IndexListing& listing, Findings& findings);

}  // namespace pendrel::check
