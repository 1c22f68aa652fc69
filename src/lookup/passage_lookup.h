// Looking a passage up by the three answers of the chapter dialog: the key
// built from them, its catalogue position, its chapter file, its start line
// and where it ends. Shared by the dialog and the command-line --show.
#pragma once

#include "catalogue/configuration.h"
#include "catalogue/reference_index.h"
#include "lookup/passage.h"
#include "lookup/reference_key.h"

namespace pendrel {

/// The passage shown for the answers. out_of_range when they build no key of
/// the catalogue; a start line of 0 (a key the index does not list) is kept.
Passage look_up_passage(const ReferenceAnswerText& answers, const Settings& settings, const ReferenceIndex& index);

}  // namespace pendrel
