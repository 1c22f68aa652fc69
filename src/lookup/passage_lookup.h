// Looking a passage up by the three answers of the chapter dialog, or by its
// catalogue position: the key, its chapter or annex file, its start line and
// where it ends. Shared by the dialog, --show and --list.
#pragma once

#include "catalogue/configuration.h"
#include "catalogue/reference_index.h"
#include "lookup/passage.h"
#include "lookup/reference_key.h"

namespace pendrel {

/// The passage shown for the answers. out_of_range when they build no key of
/// the catalogue; a start line of 0 (a key the index does not list) is kept.
Passage look_up_passage(const ReferenceAnswerText& answers, const Settings& settings, const ReferenceIndex& index);

/// The passage of the reference at a position of the index's catalogue, as
/// the dialog finds it when that reference is typed; its key field holds the
/// catalogue's key.
Passage passage_at(int position, const Settings& settings, const ReferenceIndex& index);

}  // namespace pendrel
