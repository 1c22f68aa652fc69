// The references written in lines of text, as the manual writes them in its
// own prose: 8.5 (in "see 8.5"), 3.10.2(7), 13.11.4(22/3), A.18.2, N(2),
// Annex A, Section 13. The lines are read as one text, so that a reference
// after a line end ("(see" / "3.9.4)") is found; only what names a
// reference of the catalogue is kept ("2.0" in an example names nothing).
#pragma once

#include <span>
#include <string>
#include <vector>

#include "catalogue/catalogue.h"

namespace pendrel {

/// The catalogue positions of the references written in `lines`, in the
/// order they are written, each once.
std::vector<int> written_references(const Catalogue& catalogue, std::span<const std::string> lines);

}  // namespace pendrel
