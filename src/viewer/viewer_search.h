// The search of a viewer: the words last searched for and the line where
// they were last found, what starts a search again (N, or "/" alone), the
// lines of a file's buffer that it passes over unread, and the note on the
// note row (23) when no line holds them.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "console/line_input.h"
#include "screen/line_rows.h"
#include "viewer/line_search.h"
#include "viewer/screen_history.h"
#include "viewer/viewer_rules.h"

namespace pendrel {

/// The last search of a viewer call.
struct LastSearch {
  SearchWords words;
  bool never_found = false;        // the words ran on past what a line can hold
  std::optional<ScreenStart> hit;  // where the line last found begins
  // Where the search read on from last before that line: the line shown
  // before it is found by reading on from here, not from the screen the
  // search began from. Its run of empty lines may not be known.
  std::optional<ScreenStart> near_hit;
};

/// The search an answer with words asks for (its words hold more than blanks).
LastSearch search_of(const ViewerAnswer& answer);

/// True when `line` holds the searched words.
inline bool holds_search(std::string_view line, const LastSearch& search) {
  return !search.never_found && line_holds(line, search.words);
}

/// Where `line` holds the searched words, each match from its first word's
/// first character to its last word's last, in order; at most `most`.
std::vector<Marked> search_marks(std::string_view line, const LastSearch& search, std::size_t most = 16);

/// Passes over the plain lines (plain_lines.h) that `in` holds from where it
/// stands, a line start, up to the line where the pair of bytes that every
/// match of the words holds stands inside its whole word; `lines` counts the
/// pieces of `piece` characters they are read as. False when it passed none:
/// the next line is read.
bool pass_lines_without_words(LineInput& in, const LastSearch& search, std::size_t piece, long long& lines);

/// Row 23 says "Not found: " and the words; the cursor then stands on row 24.
void report_not_found(Console& console, const LastSearch& search);

}  // namespace pendrel
