// The one table of the keys of the viewers' command line: for each, the
// first characters of an answer that take it, what it needs, the name that
// the help screen, the README and pendrel(1) give it and its rows on the
// help screen. The command line's decoding and the help screen are read
// from it; a new key is one more row here and one more case of run_viewer.
#pragma once

#include <array>
#include <span>
#include <string_view>

namespace pendrel {

/// Every key of the command line: the four letters and RETURN, then B, /, N, G, F and ?.
enum class ViewerKey { next, display_again, exit, save, back, search, search_again, follow, list_references, help };

/// Which answers that begin with "/" take a key.
enum class SlashAnswer {
  none,        // none
  with_words,  // "/" and more than blanks: the words of a search
  alone,       // "/" and only blanks
};

/// One row of the table.
struct ViewerKeyRow {
  ViewerKey key;
  std::string_view letters;   // an answer beginning with one of these takes it, whatever follows
  bool empty_answer = false;  // RETURN alone takes it too
  SlashAnswer slash = SlashAnswer::none;
  bool after_search = false;             // it means something only after a first search
  bool specified = false;                // one of the command line's own letters (listed first)
  std::string_view name;                 // as the help, the README and the man page name it
  std::array<std::string_view, 2> help;  // its rows on the help screen (the second may be empty)
};

/// The keys, in the help screen's order: the command line's own letters, then the others.
std::span<const ViewerKeyRow> viewer_keys();

/// The row an answer of `typed` (without its line end) takes; nullptr when
/// it means nothing. `specified_only`: only the command line's own letters;
/// `can_search_again`: a first search has been made.
const ViewerKeyRow* viewer_key_of(std::string_view typed, bool specified_only, bool can_search_again);

}  // namespace pendrel
