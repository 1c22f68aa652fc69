// The check of the folder's index of terms, "terms.idx" beside REVuruv: every
// line the reader would refuse, and the references that name no passage of
// the catalogue. A folder without one has nothing to check.
#pragma once

#include <filesystem>

#include "catalogue/catalogue.h"
#include "check/findings.h"

namespace pendrel::check {

void check_terms_index(const Catalogue& catalogue, const std::filesystem::path& dir, Findings& findings);

}  // namespace pendrel::check
