// Following references from a viewer's command line: g REF, the reference
// read in any form the reader takes (3.5.4(9), 3.5, 3, A.18.2, Annex A,
// C3S5V4P9, a revision mark as in 13.11.4(22/3) passed over), and f, the
// references written on the screen listed by number with the first line of
// each passage. The passage is shown by the reference display, which
// follows on in turn, up to followed_places_limit places deep. A reference
// the catalogue does not have gets the invalid-reference note on the note row.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "catalogue/catalogue.h"
#include "catalogue/configuration.h"
#include "catalogue/reference_index.h"
#include "lookup/line_table.h"
#include "lookup/passage.h"
#include "viewer/viewer_follow.h"

namespace pendrel {

/// The catalogue position of a typed reference, blanks around it passed
/// over; -1 when it names none.
int followed_position(const Catalogue& catalogue, std::string_view typed);

/// The first line of a passage that holds more than blanks, trimmed; empty
/// when it has none.
std::string first_passage_line(const Passage& passage);

/// The hook that follows references in the manual of `settings` and `index`
/// (both outlive it), through the line tables when given.
ViewerFollow reference_follower(const Settings& settings, const ReferenceIndex& index, ChapterLineTables* tables);

}  // namespace pendrel
