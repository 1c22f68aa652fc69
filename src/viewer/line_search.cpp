#include "viewer/line_search.h"

#include "console/ascii_case.h"

namespace pendrel {

std::optional<SearchWords> search_words(std::string_view typed) {
  SearchWords search;
  std::size_t p = 0;
  while ((p = typed.find_first_not_of(' ', p)) != std::string_view::npos) {
    std::size_t end = std::min(typed.find(' ', p), typed.size());
    std::string_view word = typed.substr(p, end - p);
    if (!search.phrase.empty()) search.phrase += ' ';
    search.phrase += word;
    std::string lowered;
    for (char c : word) lowered += ascii_lower(c);
    search.words.push_back(std::move(lowered));
    p = end;
  }
  if (search.words.empty()) return std::nullopt;
  // A line holds no line end: no blank run of a window is capped in it.
  search.scan = prepare_term(SearchTerm{search.words}, 0);
  return search;
}

}  // namespace pendrel
