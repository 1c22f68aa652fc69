// The search of a viewer: the words last searched for and the line where
// they were last found, what starts a search again (N, or "/" alone), and
// the note on row 23 when no line holds them.
#pragma once

#include <optional>

#include "console/console.h"
#include "viewer/line_search.h"
#include "viewer/screen_history.h"
#include "viewer/viewer_rules.h"

namespace pendrel {

/// The last search of a viewer call.
struct LastSearch {
  SearchWords words;
  bool never_found = false;       // the words ran on past what a line can hold
  std::optional<ScreenStart> hit;  // where the line last found begins
};

/// The search an answer with words asks for (its words hold more than blanks).
LastSearch search_of(const ViewerAnswer& answer);

/// True when `line` holds the searched words.
inline bool holds_search(std::string_view line, const LastSearch& search) {
  return !search.never_found && line_holds(line, search.words);
}

/// Row 23 says "Not found: " and the words; the cursor then stands on row 24.
void report_not_found(Console& console, const LastSearch& search);

}  // namespace pendrel
