// The sample manual's index of terms: a few entries about what the sample's
// text explains, with sub-entries, a "See" entry and terms that several
// entries share, each reference one of the catalogue's.
#pragma once

#include <string>

#include "catalogue/catalogue.h"

namespace pendrel::sample {

/// The bytes of the sample's "terms.idx"; logic_error when a reference of
/// its table is none of the catalogue's.
std::string sample_terms(const Catalogue& catalogue);

}  // namespace pendrel::sample
