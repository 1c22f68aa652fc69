#include "viewer/line_search.h"

namespace pendrel {
namespace {

bool is_word_byte(char c) {
  auto u = static_cast<unsigned char>(c);
  return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '_' || u > 127;
}

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// True when `word` (lower case) stands in `line` at `at`, letters in either case alike.
bool word_at(std::string_view line, std::size_t at, const std::string& word) {
  if (at + word.size() > line.size()) return false;
  for (std::size_t i = 0; i < word.size(); ++i) {
    if (lower(line[at + i]) != word[i]) return false;
  }
  return true;
}

// True when the phrase begins at `at`: its first word there, each further
// word after one or more blanks, and no word character running on past either end.
bool phrase_at(std::string_view line, std::size_t at, const SearchWords& search) {
  const std::string& first = search.words.front();
  if (is_word_byte(first.front()) && at > 0 && is_word_byte(line[at - 1])) return false;
  if (!word_at(line, at, first)) return false;
  std::size_t end = at + first.size();
  for (std::size_t k = 1; k < search.words.size(); ++k) {
    std::size_t p = end;
    while (p < line.size() && line[p] == ' ') ++p;
    if (p == end || !word_at(line, p, search.words[k])) return false;
    end = p + search.words[k].size();
  }
  const std::string& last = search.words.back();
  return !(is_word_byte(last.back()) && end < line.size() && is_word_byte(line[end]));
}

}  // namespace

std::optional<SearchWords> search_words(std::string_view typed) {
  SearchWords search;
  std::size_t p = 0;
  while ((p = typed.find_first_not_of(' ', p)) != std::string_view::npos) {
    std::size_t end = std::min(typed.find(' ', p), typed.size());
    std::string_view word = typed.substr(p, end - p);
    if (!search.phrase.empty()) search.phrase += ' ';
    search.phrase += word;
    std::string lowered;
    for (char c : word) lowered += lower(c);
    search.words.push_back(std::move(lowered));
    p = end;
  }
  if (search.words.empty()) return std::nullopt;
  return search;
}

bool line_holds(std::string_view line, const SearchWords& search) {
  const std::string& first = search.words.front();
  if (first.size() > line.size()) return false;
  // The first word's first character, in either case, is where a match can begin.
  char c = first.front();
  char other = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
  for (std::size_t at = 0; at + first.size() <= line.size(); ++at) {
    if ((line[at] == c || line[at] == other) && phrase_at(line, at, search)) return true;
  }
  return false;
}

}  // namespace pendrel
