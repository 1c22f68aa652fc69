// The first edition's catalogue: 14 chapters, 110 sections, 88 subsections
// and 2180 paragraphs, 2392 references in all, and the annexes A to F, which
// hold no references of their own. Its tables are built at compile time;
// nothing is prepared when the program starts.
#pragma once

#include "catalogue/catalogue.h"

namespace pendrel {

/// The catalogue of the first edition.
const Catalogue& first_edition();

}  // namespace pendrel
