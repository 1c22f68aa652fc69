#include "lookup/screen_references.h"

#include <algorithm>
#include <string_view>

#include "lookup/edition_reference.h"

namespace pendrel {
namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_upper(char c) { return c >= 'A' && c <= 'Z'; }
bool is_word_char(char c) { return is_digit(c) || is_upper(c) || (c >= 'a' && c <= 'z') || c == '_'; }

// Digits from `at`: how many (more than 6 name no number of the manual).
std::size_t digits_at(std::string_view text, std::size_t at) {
  std::size_t n = 0;
  while (at + n < text.size() && is_digit(text[at + n])) ++n;
  return n;
}

// "(7)", "(7.1)", "(22/3)" from `at`: its length, 0 when there is none.
std::size_t paragraph_at(std::string_view text, std::size_t at) {
  std::size_t end = at;
  if (end >= text.size() || text[end] != '(') return 0;
  ++end;
  std::size_t n = digits_at(text, end);
  if (n == 0) return 0;
  end += n;
  for (char mark : {'.', '/'}) {
    if (end < text.size() && text[end] == mark && digits_at(text, end + 1) > 0) end += 1 + digits_at(text, end + 1);
  }
  if (end >= text.size() || text[end] != ')') return 0;
  return end + 1 - at;
}

// A reference that begins at `at`, a word's start: its length, 0 for none.
// `named`: the word before it names a division ("Annex A", "Section 13").
std::size_t reference_at(std::string_view text, std::size_t at, bool named) {
  std::size_t end = at;
  bool letter = is_upper(text[at]);
  if (letter) {
    ++end;
  } else {
    end += digits_at(text, at);
    if (end == at) return 0;
  }
  int clauses = 0;
  while (end + 1 < text.size() && text[end] == '.' && digits_at(text, end + 1) > 0) {
    end += 1 + digits_at(text, end + 1);
    ++clauses;
  }
  std::size_t paragraph = paragraph_at(text, end);
  end += paragraph;
  // A division alone is a reference only where a word names it.
  if (clauses == 0 && paragraph == 0 && !named) return 0;
  // Part of a longer word or number, or a paragraph's own number (7.1/3 in the margin).
  if (end < text.size() && (is_word_char(text[end]) || text[end] == '/')) return 0;
  return end - at;
}

bool names_division(std::string_view text, std::size_t at) {
  for (std::string_view word : {"Annex ", "Section ", "Chapter "}) {
    if (at >= word.size() && text.substr(at - word.size(), word.size()) == word) return true;
  }
  return false;
}

}  // namespace

std::vector<int> written_references(const Catalogue& catalogue, std::span<const std::string> lines) {
  std::string text;
  for (const std::string& line : lines) {
    std::string_view piece(line);
    while (!piece.empty() && (piece.back() == ' ' || piece.back() == '\r')) piece.remove_suffix(1);
    if (!text.empty()) text += ' ';
    text += piece;
  }
  std::vector<int> found;
  std::string_view all(text);
  for (std::size_t at = 0; at < all.size(); ++at) {
    if (at > 0 && (is_word_char(all[at - 1]) || all[at - 1] == '.')) continue;
    std::size_t length = reference_at(all, at, names_division(all, at));
    if (length == 0) continue;
    EditionLookup lookup = find_edition_reference(catalogue, all.substr(at, length));
    if (lookup.position >= 0 && std::find(found.begin(), found.end(), lookup.position) == found.end()) {
      found.push_back(lookup.position);
    }
    at += length - 1;
  }
  return found;
}

}  // namespace pendrel
