/*
 * Converts a line place from text and back. Each helper takes its part off the front of one shared
 * view, so the parser's steps must run in the order of the written form.
 */
#include "lookup/passage_place.h"

#include "console/ascii_case.h"
#include "console/concat.h"

namespace pendrel {
namespace {

/// Takes `word` (in either case) at the front of `text`.
bool take_word(std::string_view& text, std::string_view word) {
  // A mismatch leaves the text untouched, so "Annex" can be tried after "Chapter" has failed.
  if (text.size() < word.size()) return false;
  for (std::size_t i = 0; i < word.size(); ++i) {
    if (ascii_upper(text[i]) != ascii_upper(word[i])) return false;
  }
  text.remove_prefix(word.size());
  return true;
}

/// Takes one or more blanks.
bool take_blanks(std::string_view& text) {
  // Empty text gives npos and passes too; the step that follows must refuse it.
  std::size_t n = text.find_first_not_of(' ');
  if (n == 0) return false;
  text.remove_prefix(n == std::string_view::npos ? text.size() : n);
  return true;
}

/// Takes a number of 1 to 15 digits.
std::optional<long long> take_number(std::string_view& text) {
  std::size_t n = 0;
  long long value = 0;
  while (n < text.size() && n < 15 && text[n] >= '0' && text[n] <= '9') value = value * 10 + (text[n++] - '0');
  // A sixteenth digit refuses the number instead of splitting it; 15 digits cannot overflow the
  // value.
  if (n == 0 || (n < text.size() && text[n] >= '0' && text[n] <= '9')) return std::nullopt;
  text.remove_prefix(n);
  return value;
}

}  // namespace

std::optional<LinePlace> parse_line_place(std::string_view text, const Catalogue& catalogue) {
  LinePlace place;
  if (take_word(text, "Chapter")) {
    if (!take_blanks(text)) return std::nullopt;
    std::optional<long long> chapter = take_number(text);
    // The limit comes before the cast, so a large number cannot be narrowed to a valid chapter.
    if (!chapter || *chapter > 99999 || !catalogue.find_chapter(static_cast<int>(*chapter))) return std::nullopt;
    place.chapter = static_cast<int>(*chapter);
  } else if (take_word(text, "Annex")) {
    // The empty check must precede front(), as nothing may follow the blanks.
    if (!take_blanks(text) || text.empty() || !catalogue.find_annex(text.front())) return std::nullopt;
    place.annex = ascii_upper(text.front());
    text.remove_prefix(1);
  } else {
    return std::nullopt;
  }
  if (!take_blanks(text) || !take_word(text, "line") || !take_blanks(text)) return std::nullopt;
  std::optional<long long> line = take_number(text);
  if (!line || *line < 1 || !text.empty()) return std::nullopt;
  place.line = *line;
  return place;
}

std::string line_place_text(const LinePlace& place) {
  std::string where =
      place.chapter ? concat("Chapter ", std::to_string(place.chapter)) : concat("Annex ", std::string(1, place.annex));
  return concat(where, " line ", std::to_string(place.line));
}

}  // namespace pendrel
