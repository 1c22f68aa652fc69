#include "lookup/word_search.h"

#include <cstdint>
#include <cstring>
#include <unordered_set>

#include "console/ascii_case.h"

namespace pendrel {
namespace {

// The separator after a phrase word: one or more blanks and line ends, at most
// one line end. Returns where the next word must begin, or npos.
std::size_t after_separator(std::string_view text, std::size_t p) {
  std::size_t start = p;
  bool line_end = false;
  for (; p < text.size() && (text[p] == ' ' || text[p] == '\n'); ++p) {
    if (text[p] == '\n') {
      if (line_end) return std::string_view::npos;
      line_end = true;
    }
  }
  return p == start ? std::string_view::npos : p;
}

bool matches_at(std::string_view text, const SearchTerm& term, std::size_t pos) {
  const std::string& first = term.words.front();
  if (is_word_character(first.front()) && pos > 0 && is_word_character(text[pos - 1])) return false;
  std::size_t end = pos + first.size();
  for (std::size_t k = 1; k < term.words.size(); ++k) {
    const std::string& word = term.words[k];
    std::size_t p = after_separator(text, end);
    // p is at most text.size(), so compare does not throw, and a word cut off by the end of the
    // text is simply unequal.
    if (p == std::string_view::npos || text.compare(p, word.size(), word) != 0) return false;
    end = p + word.size();
  }
  const std::string& last = term.words.back();
  return !(is_word_character(last.back()) && end < text.size() && is_word_character(text[end]));
}

}  // namespace

std::string lower_case(std::string_view text) {
  std::string lowered(text);
  // Eight characters at a time: a byte in A..Z gets 0x20 added; bytes above 127 are left alone.
  constexpr std::uint64_t ones = 0x0101010101010101ULL;
  constexpr std::uint64_t high = ones * 0x80;
  std::size_t i = 0;
  for (; i + 8 <= lowered.size(); i += 8) {
    std::uint64_t word;
    std::memcpy(&word, lowered.data() + i, 8);
    std::uint64_t low = word & ~high;
    // Adding 0x3F sets a byte's high bit from 'A' on and adding 0x25 from '[' on, so the bit is
    // left for A to Z alone: 'Z' gives 0x5A + 0x25 = 0x7F and stays in. As low has its high bits
    // cleared, no sum passes 0xBE and nothing carries into the next byte. Shifted right by 2, 0x80
    // becomes the 0x20 to set.
    std::uint64_t upper = (low + ones * (0x80 - 'A')) & ~(low + ones * (0x80 - 'Z' - 1)) & ~word & high;
    word |= upper >> 2;
    std::memcpy(lowered.data() + i, &word, 8);
  }
  for (; i < lowered.size(); ++i) lowered[i] = ascii_lower(lowered[i]);
  return lowered;
}

std::vector<SearchTerm> search_terms(const std::vector<std::string>& operands) {
  std::vector<SearchTerm> terms;
  // A term's words joined by one blank: the same for every spelling of one term.
  std::unordered_set<std::string> seen;
  for (const std::string& operand : operands) {
    SearchTerm term;
    std::string lowered = lower_case(operand);
    std::string joined;
    std::size_t p = 0;
    while ((p = lowered.find_first_not_of(' ', p)) != std::string::npos) {
      std::size_t end = lowered.find(' ', p);
      if (end == std::string::npos) end = lowered.size();
      term.words.push_back(lowered.substr(p, end - p));
      if (!joined.empty()) joined += ' ';
      joined.append(lowered, p, end - p);
      p = end;
    }
    if (!term.words.empty() && seen.insert(std::move(joined)).second) terms.push_back(std::move(term));
  }
  return terms;
}

std::size_t find_term(std::string_view text, const SearchTerm& term, std::size_t from) {
  const std::string& first = term.words.front();
  for (std::size_t pos = text.find(first, from); pos != std::string_view::npos; pos = text.find(first, pos + 1)) {
    if (matches_at(text, term, pos)) return pos;
  }
  return std::string_view::npos;
}

}  // namespace pendrel
