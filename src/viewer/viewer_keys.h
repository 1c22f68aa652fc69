// The one table of the keys of the viewers' command line: for each, the
// first characters of a typed answer that take it, what it needs, the name
// that the help screen, the README and pendrel(1) give it and its rows on
// the help screen; and the single keys that take it at a terminal, with
// their own name. The command line's decoding, typed or single keys, and
// the help screen are read from it; a new key is one more row here and one
// more case of run_viewer.
#pragma once

#include <array>
#include <span>
#include <string_view>

#include "console/key_decoder.h"

namespace pendrel {

/// Every key of the command line: the four letters and RETURN, then B, /,
/// N, G, F and ?, then the moves of single keys; `redraw` is no key but a resize or
/// a continue met while a key was awaited.
enum class ViewerKey {
  next,
  display_again,
  exit,
  save,
  back,
  search,
  search_again,
  follow,
  list_references,
  help,
  line_forward,
  line_back,
  last_screen,
  redraw,
};

/// Which answers that begin with "/" take a key.
enum class SlashAnswer {
  none,        // none
  with_words,  // "/" and more than blanks: the words of a search
  alone,       // "/" and only blanks
};

/// One row of the table.
struct ViewerKeyRow {
  ViewerKey key;
  std::string_view letters;   // a typed answer beginning with one of these takes it, whatever follows
  bool empty_answer = false;  // RETURN alone takes it too
  SlashAnswer slash = SlashAnswer::none;
  bool after_search = false;             // it means something only after a first search
  bool specified = false;                // one of the command line's own letters (listed first)
  std::string_view name;                 // as the help, the README and the man page name it; empty: never typed
  std::array<std::string_view, 2> help;  // its rows on the help screen (the second may be empty)
  // At a terminal, single keys:
  std::string_view single_letters;  // the characters that take it (capitals as their small letters)
  std::array<KeyKind, 2> single_kinds = {KeyKind::unknown, KeyKind::unknown};  // the other keys; unknown: none
  std::string_view line_prompt;  // not empty: it opens the line at the bottom, written after this prompt
  std::string_view single_name;  // as the help, the README and the man page name the single keys
};

/// The keys, in the help screen's order: the command line's own letters, then the others.
std::span<const ViewerKeyRow> viewer_keys();

/// The row an answer of `typed` (without its line end) takes; nullptr when
/// it means nothing. `specified_only`: only the command line's own letters;
/// `can_search_again`: a first search has been made.
const ViewerKeyRow* viewer_key_of(std::string_view typed, bool specified_only, bool can_search_again);

/// The row a single key takes at a terminal; nullptr for a key the reader
/// does not know there (or N before a first search).
const ViewerKeyRow* single_viewer_key(const Key& key, bool can_search_again);

}  // namespace pendrel
