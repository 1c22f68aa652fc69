// Words and phrases looked for in a manual's text. Matching ignores the case
// of the letters A to Z and happens at word boundaries, by the word rule of
// viewer/search_term.h. The words of a phrase follow each other separated
// only by blanks and at most one line end.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "viewer/search_term.h"

namespace pendrel {

/// The terms of the search operands: an operand holding blanks is a phrase of
/// its blank-separated words. An operand of blanks only gives no term, and one
/// that spells a term already given (in any case, with any blanks) adds none.
std::vector<SearchTerm> search_terms(const std::vector<std::string>& operands);

/// The text with the letters A to Z made lower case.
std::string lower_case(std::string_view text);

/// Where the next match of `term` begins in `text` (lower case, lines joined
/// by LF) at or after `from`; npos when there is none.
std::size_t find_term(std::string_view text, const SearchTerm& term, std::size_t from);

}  // namespace pendrel
