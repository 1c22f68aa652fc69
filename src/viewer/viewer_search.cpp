/*
 * Builds a repeatable search from a typed answer and writes the note shown when it finds no line.
 */
#include "viewer/viewer_search.h"

#include <string>

#include "console/concat.h"
#include "screen/screen.h"

namespace pendrel {

LastSearch search_of(const ViewerAnswer& answer) {
  LastSearch search;
  if (auto words = search_words(answer.words)) search.words = std::move(*words);
  // Cut words could match a line that holds only their first part, so such a search is marked to
  // match nothing.
  search.never_found = answer.words_cut || search.words.words.empty();
  return search;
}

void report_not_found(Console& console, const LastSearch& search) {
  std::string note = concat("Not found: ", search.words.phrase);
  if (note.size() > static_cast<std::size_t>(screen_width)) note.resize(static_cast<std::size_t>(screen_width));
  write_text(console, "\x1b[23;1H");
  write_padded_line(console, note, static_cast<std::size_t>(screen_width));
}

}  // namespace pendrel
