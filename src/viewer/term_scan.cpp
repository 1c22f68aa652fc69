#include "viewer/term_scan.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "console/ascii_case.h"
#include "viewer/block_marks.h"

namespace pendrel {
namespace {

bool is_letter(char lower) { return lower >= 'a' && lower <= 'z'; }

// How often a byte turns up in English text, roughly: higher is more frequent.
int frequency(char c) {
  static constexpr std::string_view by_frequency = " etaoinsrhldcumfpgwybvkxjqz";
  if (std::size_t at = by_frequency.find(c); at != std::string_view::npos) {
    return 100 - static_cast<int>(at);
  }
  if (c >= '0' && c <= '9') return 60;
  if (c == ',' || c == '.' || c == ';' || c == '(' || c == ')' || c == '\'') return 65;
  return 50;
}

// Whether `word` (lower case) stands at text[at]; the text's letters in either case.
bool word_at(const char* text, std::size_t at, const std::string& word) {
  for (std::size_t i = 0; i < word.size(); ++i) {
    if (ascii_lower(text[at + i]) != word[i]) return false;
  }
  return true;
}

#if defined(PENDREL_WIDE_BLOCKS)
// The pair sixty-four places at a time while the second byte's block is
// held too; `p` is left where the steps end. Null when none of those places holds it.
template <typename Blocks>
[[gnu::always_inline]] inline const char* find_pair_with(const char*& p, const char* e, const BytePair& pair) {
  const std::size_t d = pair.distance;
  const char first_fold = is_letter(pair.first) ? 0x20 : 0;
  const char second_fold = is_letter(pair.second) ? 0x20 : 0;
  for (; e - p >= static_cast<std::ptrdiff_t>(d + 64); p += 64) {
    // Both bytes at every step: the first alone holds in most blocks of
    // text, and a branch on it would be mispredicted as often.
    std::uint64_t first = Blocks::equal_folded(p, first_fold, pair.first);
    if (std::uint64_t both = first & Blocks::equal_folded(p + d, second_fold, pair.second)) {
      return p + std::countr_zero(both);
    }
  }
  return nullptr;
}

PENDREL_WIDE_TARGET const char* find_pair_wide(const char*& p, const char* e, const BytePair& pair) {
  return find_pair_with<WideBlocks>(p, e, pair);
}

PENDREL_WIDEST_TARGET const char* find_pair_widest(const char*& p, const char* e, const BytePair& pair) {
  return find_pair_with<WidestBlocks>(p, e, pair);
}
#endif

}  // namespace

void add_folded_byte(ByteSet& set, char lower) {
  if (std::find(set.bytes.begin(), set.bytes.end(), lower) != set.bytes.end()) return;
  set.bytes.push_back(lower);
  set.member[static_cast<unsigned char>(lower)] = true;
  if (is_letter(lower)) set.member[static_cast<unsigned char>(ascii_upper(lower))] = true;
}

const char* find_folded(const char* p, const char* e, char lower) {
  if (!is_letter(lower)) {
    const void* at = std::memchr(p, lower, static_cast<std::size_t>(e - p));
    return at ? static_cast<const char*>(at) : e;
  }
#if defined(__SSE2__)
  // A letter in either case: the byte with 0x20 set is the lower-case one.
  const __m128i case_bit = _mm_set1_epi8(0x20);
  const __m128i wanted = _mm_set1_epi8(lower);
  for (; e - p >= 32; p += 32) {
    __m128i first = _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)), case_bit);
    __m128i second = _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16)), case_bit);
    __m128i hits = _mm_or_si128(_mm_cmpeq_epi8(first, wanted), _mm_cmpeq_epi8(second, wanted));
    if (_mm_movemask_epi8(hits) != 0) break;  // found in these 32: the loop below finds where
  }
  for (; e - p >= 16; p += 16) {
    __m128i bytes = _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)), case_bit);
    if (int marks = _mm_movemask_epi8(_mm_cmpeq_epi8(bytes, wanted))) {
      return p + std::countr_zero(static_cast<unsigned>(marks));
    }
  }
#endif
  for (; p < e; ++p) {
    if (ascii_lower(*p) == lower) return p;
  }
  return e;
}

const char* find_in_set(const char* p, const char* e, const ByteSet& set) {
  if (set.bytes.size() == 1) return find_folded(p, e, set.bytes.front());
#if defined(__SSE2__)
  if (set.bytes.size() <= 4) {
    const __m128i case_bit = _mm_set1_epi8(0x20);
    for (; e - p >= 16; p += 16) {
      __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
      __m128i folded = _mm_or_si128(bytes, case_bit);
      __m128i hits = _mm_setzero_si128();
      for (char b : set.bytes) {
        hits = _mm_or_si128(hits, _mm_cmpeq_epi8(is_letter(b) ? folded : bytes, _mm_set1_epi8(b)));
      }
      if (int marks = _mm_movemask_epi8(hits)) return p + std::countr_zero(static_cast<unsigned>(marks));
    }
  }
#endif
  for (; p < e; ++p) {
    if (set.member[static_cast<unsigned char>(*p)]) return p;
  }
  return e;
}

std::size_t rarest_byte_index(const std::string& word) {
  std::size_t best = 0;
  for (std::size_t i = 1; i < word.size(); ++i) {
    if (frequency(word[i]) < frequency(word[best])) best = i;
  }
  return best;
}

const char* find_pair(const char* p, const char* e, const BytePair& pair) {
  if (!pair.paired) return find_folded(p, e, pair.first);
  const std::size_t d = pair.distance;
#if defined(PENDREL_WIDE_BLOCKS)
  if (BlockWidth width = block_width(); width != BlockWidth::narrow) {
    if (const char* hit = width == BlockWidth::widest ? find_pair_widest(p, e, pair) : find_pair_wide(p, e, pair)) {
      return hit;
    }
  }
#endif
#if defined(__SSE2__)
  // Thirty-two places at a time, each byte of a letter folded by its case
  // bit: the first byte alone passes over most, as find_folded does; where
  // it stands, the second is looked at too.
  const __m128i first_fold = _mm_set1_epi8(is_letter(pair.first) ? 0x20 : 0);
  const __m128i second_fold = _mm_set1_epi8(is_letter(pair.second) ? 0x20 : 0);
  const __m128i first = _mm_set1_epi8(pair.first);
  const __m128i second = _mm_set1_epi8(pair.second);
  auto marks = [](const char* at, __m128i fold, __m128i wanted) {
    __m128i low = _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(at)), fold);
    __m128i high = _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(at + 16)), fold);
    return static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(low, wanted))) |
           static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(high, wanted))) << 16;
  };
  for (; e - p >= static_cast<std::ptrdiff_t>(d + 32); p += 32) {
    __m128i low = _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)), first_fold);
    __m128i high = _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16)), first_fold);
    if (_mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(low, first), _mm_cmpeq_epi8(high, first))) == 0) continue;
    if (std::uint32_t both = marks(p, first_fold, first) & marks(p + d, second_fold, second)) {
      return p + std::countr_zero(both);
    }
  }
  for (; e - p >= static_cast<std::ptrdiff_t>(d + 16); p += 16) {
    __m128i at = _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)), first_fold);
    __m128i after = _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + d)), second_fold);
    if (int both = _mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(at, first), _mm_cmpeq_epi8(after, second)))) {
      return p + std::countr_zero(static_cast<unsigned>(both));
    }
  }
#endif
  for (; p < e; ++p) {
    if (ascii_lower(*p) != pair.first) continue;
    if (static_cast<std::size_t>(e - p) <= d || ascii_lower(p[d]) == pair.second) return p;
  }
  return e;
}

const char* find_paired_word(const char* p, const char* e, const PairedWord& word) {
  const std::size_t before = word.offset, from_pair = word.word.size() - word.offset;
  for (const char* hit = find_pair(p, e, word.pair); hit < e; hit = find_pair(hit + 1, e, word.pair)) {
    if (static_cast<std::size_t>(hit - p) < before || static_cast<std::size_t>(e - hit) < from_pair) return hit;
    if (word_at(hit - before, 0, word.word)) return hit;
  }
  return e;
}

PairedWord paired_word(const std::string& word) {
  // The rarest byte of the word and the rarest of the others, in the word's order.
  PairedWord paired;
  std::size_t one = rarest_byte_index(word);
  paired.word = word;
  paired.pair.first = word[one];
  paired.offset = one;
  if (word.size() > 1) {
    std::size_t other = one == 0 ? 1 : 0;
    for (std::size_t i = 0; i < word.size(); ++i) {
      if (i != one && frequency(word[i]) < frequency(word[other])) other = i;
    }
    std::size_t low = std::min(one, other), high = std::max(one, other);
    paired.pair = {word[low], word[high], high - low, true};
    paired.offset = low;
  }
  return paired;
}

PairedWord paired_part(const std::string& word) {
  std::string best;
  int best_rarity = 0;
  for (std::size_t from = 0; from <= word.size();) {
    std::size_t to = std::min(word.find('_', from), word.size());
    std::string part = word.substr(from, to - from);
    if (!part.empty()) {
      int rarity = frequency(part[rarest_byte_index(part)]);
      if (best.empty() || rarity < best_rarity || (rarity == best_rarity && part.size() > best.size())) {
        best = part;
        best_rarity = rarity;
      }
    }
    from = to + 1;
  }
  return paired_word(best.empty() ? word : best);
}

TermScan prepare_term(const SearchTerm& term, std::size_t blank_cap) {
  TermScan scan;
  scan.term = term;
  const std::string& first = term.words.front();
  scan.anchor = rarest_byte_index(first);
  scan.anchor_byte = first[scan.anchor];
  scan.rarest = scan.anchor_byte;
  const std::string* rarest_word = &first;
  for (const std::string& word : term.words) {
    char c = word[rarest_byte_index(word)];
    if (frequency(c) < frequency(scan.rarest)) {
      scan.rarest = c;
      rarest_word = &word;
    }
    scan.longest += word.size();
  }
  scan.pair = paired_word(*rarest_word);
  scan.first_pair = paired_word(first);
  // Between two words: blanks, one line end, blanks; and the byte after the last word.
  scan.longest += (term.words.size() - 1) * (2 * blank_cap + 1) + 1;
  return scan;
}

ScanEvent next_match(const char* text, std::size_t size, const TermScan& scan, std::size_t from, bool final) {
  const SearchTerm& term = scan.term;
  const std::string& first = term.words.front();
  const std::string& last = term.words.back();
  const bool first_joins = is_word_character(first.front());
  const bool last_joins = is_word_character(last.back());
  // A first word that starts at or after `last_start` does not fit, or its next byte is not held.
  std::size_t last_start = size >= first.size() + (final ? 0 : 1) ? size - first.size() - (final ? 0 : 1) + 1 : 0;
  const ScanEvent undecided_tail =
      final ? ScanEvent{ScanResult::none, size} : ScanEvent{ScanResult::undecided, std::max(from, last_start)};
  if (from >= last_start) return undecided_tail;
  // The first word's pair, where it stands in the word: a place that lacks it begins no match.
  const std::size_t offset = scan.first_pair.offset;
  const char* end = text + last_start + offset;
  for (const char* hit = find_paired_word(text + from + offset, end, scan.first_pair); hit < end;
       hit = find_paired_word(hit + 1, end, scan.first_pair)) {
    std::size_t at = static_cast<std::size_t>(hit - text) - offset;
    if (!word_at(text, at, first)) continue;
    if (first_joins && at > 0 && is_word_character(text[at - 1])) continue;
    std::size_t p = at + first.size();
    bool matched = true;
    bool needs_more = false;
    for (std::size_t k = 1; k < term.words.size() && matched; ++k) {
      // One or more blanks and line ends between the words, at most one line end.
      std::size_t separator = p;
      bool line_end = false;
      for (; p < size && (text[p] == ' ' || text[p] == '\n'); ++p) {
        if (text[p] == '\n') {
          if (line_end) break;
          line_end = true;
        }
      }
      const std::string& word = term.words[k];
      if (p < size && text[p] == '\n') {
        matched = false;  // a second line end
      } else if (p == size) {
        needs_more = !final;  // the separator may go on
        matched = false;
      } else if (p == separator) {
        matched = false;
      } else if (p + word.size() > size) {
        needs_more = !final;
        matched = false;
      } else if (!word_at(text, p, word)) {
        matched = false;
      } else {
        p += word.size();
      }
    }
    if (matched && last_joins) {
      if (p < size) {
        matched = !is_word_character(text[p]);
      } else if (!final) {
        needs_more = true;
        matched = false;
      }
    }
    if (needs_more) return {ScanResult::undecided, at};
    if (matched) return {ScanResult::match, at};
  }
  return undecided_tail;
}

}  // namespace pendrel
