/*
 * Translates both ways between a catalogue position and the written forms of an entry, a key such
 * as C1S1V2P3 or a reference such as 1.1.2(3). A key is first parsed without the catalogue, then
 * looked up by division, by clause numbers and last by paragraph. The way back finds the node that
 * covers a position and spells out its division, clauses and paragraph. A node takes one position
 * and its paragraphs the ones right after it. The lookups are binary searches, so they rely on
 * nodes sorted by position and, within a division, by clause numbers.
 */
#include "catalogue/catalogue.h"

#include <algorithm>

#include "console/ascii_case.h"
#include "console/concat.h"

namespace pendrel {
namespace {

// A character below '0' wraps to a large unsigned value, so one comparison rejects both sides of
// the range.
bool is_digit(char c) { return static_cast<unsigned>(c - '0') <= 9u; }

// True when c is the key letter `upper`, in either case.
bool is_letter(char c, char upper) { return ascii_upper(c) == upper; }

// Reads a number of a key at p: 1 to 4 digits, no leading zero. -1 when not so.
int read_key_number(const char*& p, const char* end) {
  // Refusing a leading zero gives each number a single spelling and keeps 0 free to mean an absent
  // part.
  if (p == end || !is_digit(*p) || *p == '0') return -1;
  int value = 0;
  for (int digits = 0; p != end && is_digit(*p); ++digits) {
    // A fifth digit is refused, so the value stays at or below 9999 and cannot overflow.
    if (digits == 4) return -1;
    value = value * 10 + (*p++ - '0');
  }
  return value;
}

// The most clause numbers a key is read with; deeper keys name nothing.
constexpr int max_key_depth = 8;

// A key's parts as read, before the catalogue is asked for them.
struct ReadKey {
  // Stays 0 for an annex key, as annex stays 0 for a chapter key; find_key_position picks its
  // lookup by annex.
  int chapter = 0;
  char annex = 0;
  int depth = 0;
  int clauses[max_key_depth] = {};
  ParagraphNumber paragraph;
};

// C<chapter or annex letter>, then S<n>, V<n> for each deeper clause, P<n> or
// P<n>.<m>; letters in either case. False when the text is not so.
bool read_key(std::string_view key, ReadKey& k) {
  const char* p = key.data();
  const char* end = p + key.size();
  if (p == end || !is_letter(*p++, 'C') || p == end) return false;
  if (is_digit(*p)) {
    if ((k.chapter = read_key_number(p, end)) < 0) return false;
  } else {
    char letter = ascii_upper(*p++);
    if (letter < 'A' || letter > 'Z') return false;
    k.annex = letter;
  }
  if (p != end && is_letter(*p, 'S')) {
    do {
      ++p;
      // The depth test must come before the store, or a ninth clause would be written past the
      // array.
      if (k.depth == max_key_depth || (k.clauses[k.depth++] = read_key_number(p, end)) < 0) return false;
    } while (p != end && is_letter(*p, 'V'));
  }
  if (p != end && is_letter(*p, 'P')) {
    ++p;
    // Only the 0 is skipped here, leaving number at 0 and the dot for the next step. A bare P0
    // goes to read_key_number and is refused for its zero.
    bool before_first = p + 1 < end && p[0] == '0' && p[1] == '.';  // P0.1: inserted before the first
    if (before_first) ++p;
    else if ((k.paragraph.number = read_key_number(p, end)) < 0) return false;
    if (p != end && *p == '.') {
      ++p;
      if ((k.paragraph.inserted = read_key_number(p, end)) < 0) return false;
    }
  }
  // Anything left over refuses the key, for example the V of C3V1, which has no S before it.
  return p == end;
}

std::string division_label(const CatalogueDivision& division) {
  return division.annex ? std::string(1, division.annex) : std::to_string(division.chapter);
}

std::string paragraph_text(ParagraphNumber number) {
  std::string text = std::to_string(number.number);
  if (number.inserted) text += concat(".", std::to_string(number.inserted));
  return text;
}

}  // namespace

std::span<const CatalogueDivision> Catalogue::chapters() const {
  auto first_annex = std::find_if(divisions.begin(), divisions.end(), [](const auto& d) { return d.annex != 0; });
  return divisions.first(static_cast<std::size_t>(first_annex - divisions.begin()));
}

std::span<const CatalogueDivision> Catalogue::annexes() const { return divisions.subspan(chapters().size()); }

const CatalogueDivision* Catalogue::find_chapter(int chapter) const {
  // Chapters come first, numbered from 1 without gaps in every edition so far.
  if (chapter >= 1 && static_cast<std::size_t>(chapter) <= divisions.size() &&
      divisions[static_cast<std::size_t>(chapter - 1)].chapter == chapter) {
    return &divisions[static_cast<std::size_t>(chapter - 1)];
  }
  // Reached when the direct index misses. With chapters 1, 2 and 13, chapter 13 lies beyond the
  // three divisions and is found by this search.
  if (chapter < 1) return nullptr;
  std::span<const CatalogueDivision> all = chapters();
  auto it = std::find_if(all.begin(), all.end(), [&](const auto& d) { return d.chapter == chapter; });
  return it == all.end() ? nullptr : &*it;
}

const CatalogueDivision* Catalogue::find_annex(char annex) const {
  std::span<const CatalogueDivision> all = annexes();
  char letter = ascii_upper(annex);
  auto it = std::find_if(all.begin(), all.end(), [&](const auto& d) { return d.annex == letter; });
  return it == all.end() ? nullptr : &*it;
}

// Finds the first node that starts after the position and steps back one. With nodes at 0, 5 and
// 9, position 7 stops at 9 and yields the node at 5. The position must not lie before the first
// node.
const CatalogueNode& Catalogue::node_at(int position) const {
  auto it = std::upper_bound(nodes.begin(), nodes.end(), position,
                             [](int p, const CatalogueNode& node) { return p < node.position; });
  return *(it - 1);
}

std::span<const int> Catalogue::clauses(const CatalogueNode& node) const {
  return clause_numbers.subspan(static_cast<std::size_t>(node.numbers), static_cast<std::size_t>(node.depth));
}

ParagraphNumber Catalogue::paragraph_number(int position) const {
  const CatalogueNode& node = node_at(position);
  int paragraph = position - node.position;
  if (paragraph == 0) return {};
  // A negative index means the node has no number table: its paragraphs simply count 1, 2, 3.
  if (node.paragraph_numbers < 0) return {paragraph, 0};
  return paragraph_numbers[static_cast<std::size_t>(node.paragraph_numbers + paragraph - 1)];
}

// Keeps only two clause levels and drops the inserted part, so paragraphs 1 and 1.1 of a node give
// equal numbers; the result does not identify a position.
KeyNumbers Catalogue::numbers(int position) const {
  const CatalogueNode& node = node_at(position);
  std::span<const int> c = clauses(node);
  return {divisions[static_cast<std::size_t>(node.division)].chapter, c.size() > 0 ? c[0] : 0, c.size() > 1 ? c[1] : 0,
          paragraph_number(position).number};
}

int Catalogue::find_key_position(std::string_view key) const {
  ReadKey k;
  if (!read_key(key, k)) return -1;
  const CatalogueDivision* division = k.annex ? find_annex(k.annex) : find_chapter(k.chapter);
  if (!division || division->size == 0) return -1;
  // A division's nodes are ordered by their clause numbers, a node before those under it.
  std::span<const CatalogueNode> own_nodes =
      nodes.subspan(static_cast<std::size_t>(division->first_node), static_cast<std::size_t>(division->node_count));
  std::span<const int> wanted(k.clauses, static_cast<std::size_t>(k.depth));
  // A shorter list sorts before its extensions: {1}, {1,1,2}, {2}. The search stops at the first
  // node not below the wanted one, which may be a different node, hence the equality test after
  // it.
  auto it = std::lower_bound(own_nodes.begin(), own_nodes.end(), wanted,
                             [&](const CatalogueNode& node, std::span<const int> w) {
                               std::span<const int> own = clauses(node);
                               return std::lexicographical_compare(own.begin(), own.end(), w.begin(), w.end());
                             });
  if (it == own_nodes.end() || !std::ranges::equal(clauses(*it), wanted)) return -1;
  const CatalogueNode& node = *it;
  // Both are zero only when the key has no P part, so it names the node itself.
  if (k.paragraph.number == 0 && k.paragraph.inserted == 0) return node.position;
  if (node.paragraph_numbers < 0) {
    return k.paragraph.inserted == 0 && k.paragraph.number <= node.paragraphs ? node.position + k.paragraph.number : -1;
  }
  // A node's paragraph numbers rise.
  std::span<const ParagraphNumber> own = paragraph_numbers.subspan(static_cast<std::size_t>(node.paragraph_numbers),
                                                                   static_cast<std::size_t>(node.paragraphs));
  auto found = std::lower_bound(own.begin(), own.end(), k.paragraph, [](ParagraphNumber a, ParagraphNumber b) {
    return a.number < b.number || (a.number == b.number && a.inserted < b.inserted);
  });
  if (found == own.end() || found->number != k.paragraph.number || found->inserted != k.paragraph.inserted) return -1;
  // The 1 skips the node's own position. For paragraphs 1, 1.1 and 2 under a node at 20, P1.1 is
  // found at index 1 and gives 22.
  return node.position + 1 + static_cast<int>(found - own.begin());
}

// Accepts one key with blanks around it; a blank inside, as in C3 S2, fails with out_of_range like
// an unknown key.
int Catalogue::key_position(std::string_view text, SourcePlace where) const {
  std::size_t first = text.find_first_not_of(' ');
  if (first != std::string_view::npos) {
    std::size_t end = text.find(' ', first);
    if (end == std::string_view::npos) end = text.size();
    if (text.find_first_not_of(' ', end) == std::string_view::npos) {
      int position = find_key_position(text.substr(first, end - first));
      if (position >= 0) return position;
    }
  }
  fail(FailureKind::out_of_range, concat("Text \"", text, "\" is no reference key"), where);
}

std::string Catalogue::key_text(int position) const {
  const CatalogueNode& node = node_at(position);
  std::string key = concat("C", division_label(divisions[static_cast<std::size_t>(node.division)]));
  std::span<const int> c = clauses(node);
  for (std::size_t i = 0; i < c.size(); ++i) key += concat(i == 0 ? "S" : "V", std::to_string(c[i]));
  // Compares positions rather than testing the number for 0, since paragraph 0.1 has number 0 and
  // still needs its P part.
  if (position != node.position) key += concat("P", paragraph_text(paragraph_number(position)));
  return key;
}

// The field must be at least as long as the key. The rest is left blank, which key_position
// accepts when reading it back.
void Catalogue::key_text(int position, std::span<char> field) const {
  std::string key = key_text(position);
  std::fill(field.begin(), field.end(), ' ');
  std::copy(key.begin(), key.end(), field.begin());
}

std::string Catalogue::manual_reference(int position) const {
  const CatalogueNode& node = node_at(position);
  std::string text = division_label(divisions[static_cast<std::size_t>(node.division)]);
  for (int number : clauses(node)) text += concat(".", std::to_string(number));
  if (position != node.position) text += concat("(", paragraph_text(paragraph_number(position)), ")");
  return text;
}

}  // namespace pendrel
