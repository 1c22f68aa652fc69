// Finding searched terms in a window of a file's text without a lower-cased
// copy: candidates are found by scanning for the rarest byte of a term (in
// either case), as grep does, and checked where they stand with the word
// rule of search_term.h. A window may end before a match can be decided; the scan
// then says where the undecided part begins, so that it is carried into the
// next window.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "viewer/search_term.h"

namespace pendrel {

/// Up to a few bytes looked for at once, letters in either case (each stored lower case).
struct ByteSet {
  std::vector<char> bytes;
  std::array<bool, 256> member{};  // every byte that matches, both cases of a letter
};

void add_folded_byte(ByteSet& set, char lower);

/// The first byte in [p, e) that `set` holds, or e.
const char* find_in_set(const char* p, const char* e, const ByteSet& set);

/// The first byte in [p, e) that is `lower` or, for a letter, its capital; or e.
const char* find_folded(const char* p, const char* e, char lower);

/// The byte of `word` (lower case) least likely in English text, by its index.
std::size_t rarest_byte_index(const std::string& word);

/// Two bytes of a searched word, `distance` apart in it, letters in either
/// case (each stored lower case): every match of the term holds them so.
/// Without `paired` (a word of one byte) only the first is looked for.
struct BytePair {
  char first = 0;
  char second = 0;
  std::size_t distance = 0;
  bool paired = false;
};

/// The first place in [p, e) where `pair.first` stands with `pair.second`
/// its distance after it, or where `pair.first` stands so near `e` that the
/// second would lie at or past it; or e.
const char* find_pair(const char* p, const char* e, const BytePair& pair);

/// A word of a term and the pair of its bytes looked for first: every match
/// of the term holds the whole word, so a pair standing outside it is passed by.
struct PairedWord {
  BytePair pair;
  std::string word;         // lower case
  std::size_t offset = 0;   // where pair.first stands in the word
};

/// The rarest two bytes of `word` (lower case), in its order.
PairedWord paired_word(const std::string& word);

/// The same within the part of `word` between its underscores that holds
/// the rarest byte: a line end after an underscore, where a broken
/// identifier goes on in the next line, never parts it. `word` itself
/// when it holds no underscore.
PairedWord paired_part(const std::string& word);

/// The first place in [p, e) where the pair stands inside the whole word
/// (letters in either case), or where the word around a pair would reach
/// outside [p, e), so that it cannot be told there; or e.
const char* find_paired_word(const char* p, const char* e, const PairedWord& word);

/// A term prepared for scanning: its first word's rarest byte, where it stands
/// in that word, and the byte of the whole term that every match holds and
/// that is least likely.
struct TermScan {
  SearchTerm term;
  std::size_t anchor = 0;  // index of the scanned byte in the first word
  char anchor_byte = 0;
  char rarest = 0;          // the rarest byte of all the term's words
  std::size_t longest = 0;  // the most characters one match can take, separators capped as the window caps them
  PairedWord pair;          // the rarest two bytes of the word that holds `rarest`
  PairedWord first_pair;    // the rarest two bytes of the first word: where a match may begin
};

/// Prepares a term; `blank_cap` is the longest run of blanks a window holds.
TermScan prepare_term(const SearchTerm& term, std::size_t blank_cap);

enum class ScanResult { match, none, undecided };

struct ScanEvent {
  ScanResult result = ScanResult::none;
  std::size_t at = 0;  // where the match, or the undecided part, begins
};

/// The next match of the term in text[from, size): of a window whose byte 0 is
/// the character before its text (LF at the start of a file), from >= 1; or
/// of one line (no word character before byte 0), from 0. With `final` the
/// window's end is the end of the text; otherwise a match that needs what
/// follows the window is `undecided` at its start.
ScanEvent next_match(const char* text, std::size_t size, const TermScan& scan, std::size_t from, bool final);

}  // namespace pendrel
