/*
 * Builds the catalogue at compile time from a compact text: node_rows is parsed into an array of
 * nodes in ascending position, and a second table leads from a node's three numbers to its index.
 * Paragraphs have no entries of their own, since a paragraph's position is its node's position
 * plus its number. Keys become positions by strict parsing and one table lookup, and positions
 * become keys by binary search over the nodes. Both tables are constant, so the conversions share
 * no changing state.
 */
#include "catalogue/catalogue.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "catalogue/documents.h"
#include "console/concat.h"
#include "console/failure.h"

namespace pendrel {
namespace {

// Each row lists one chapter's nodes in catalogue order as node:n, n being the
// node's own paragraph count; section and subsection nodes leave out the chapter.
constexpr std::string_view node_rows =
    "C1:2 S1:1 S1V1:18 S1V2:7 S2:8 S3:9 S4:31 S5:13 S6:10\n"
    "C2:2 S1:16 S2:11 S3:6 S4:3 S4V1:7 S4V2:6 S5:4 S6:7 S7:4 S8:15 S9:5 S10:8\n"
    "C3:1 S1:12 S2:14 S2V1:22 S2V2:4 S3:11 S3V1:11 S3V2:12 S3V3:11 S4:24 S5:11 S5V1:8 S5V2:5 S5V3:2 S5V4:14 S5V5:19 "
    "S5V6:9 S5V7:20 S5V8:20 S5V9:19 S5V10:17 S6:18 S6V1:17 S6V2:16 S6V3:4 S7:13 S7V1:12 S7V2:16 S7V3:10 S7V4:7 S8:11 "
    "S8V1:8 S8V2:6 S9:13\n"
    "C4:1 S1:12 S1V1:7 S1V2:7 S1V3:24 S1V4:8 S2:7 S3:9 S3V1:8 S3V2:17 S4:7 S5:9 S5V1:9 S5V2:14 S5V3:8 S5V4:3 S5V5:17 "
    "S5V6:7 S5V7:13 S6:21 S7:6 S8:15 S9:14 S10:8\n"
    "C5:3 S1:9 S2:10 S2V1:6 S3:6 S4:10 S5:16 S6:8 S7:7 S8:9 S9:7\n"
    "C6:2 S1:11 S2:16 S3:9 S3V1:9 S3V2:5 S4:9 S4V1:13 S4V2:6 S5:4 S6:8 S7:8\n"
    "C7:3 S1:7 S2:7 S3:6 S4:7 S4V1:7 S4V2:17 S4V3:6 S4V4:15 S5:7 S6:8\n"
    "C8:2 S1:13 S2:12 S3:23 S4:12 S5:17 S6:5 S7:24\n"
    "C9:6 S1:12 S2:9 S3:11 S4:16 S5:23 S6:10 S7:3 S7V1:15 S7V2:8 S7V3:7 S8:7 S9:8 S10:11 S11:12 S12:6\n"
    "C10:2 S1:11 S1V1:12 S1V2:10 S2:10 S2V1:10 S3:17 S4:5 S5:6 S6:4\n"
    "C11:3 S1:17 S2:9 S3:5 S4:2 S4V1:23 S4V2:10 S5:7 S6:12 S7:21\n"
    "C12:4 S1:13 S1V1:6 S1V2:17 S1V3:7 S2:7 S3:23 S3V1:4 S3V2:6 S3V3:2 S3V4:8 S3V5:5 S3V6:7 S4:6\n"
    "C13:1 S1:15 S2:18 S3:7 S4:11 S5:11 S5V1:8 S6:4 S7:13 S7V1:8 S7V2:16 S7V3:12 S8:8 S9:8 S10:4 S10V1:9 S10V2:5\n"
    "C14:2 S1:14 S2:6 S2V1:28 S2V2:11 S2V3:2 S2V4:17 S2V5:2 S3:10 S3V1:6 S3V2:17 S3V3:13 S3V4:52 S3V5:14 S3V6:20 "
    "S3V7:19 S3V8:24 S3V9:18 S3V10:1 S4:10 S5:2 S6:6 S7:3\n";

// Must equal the number of entries in node_rows. One entry too many indexes past the array during
// constant evaluation, which does not compile; one too few leaves an all-zero node at the end,
// which the static_assert below rejects.
constexpr int node_count = 212;
constexpr int max_section = 12;
constexpr int max_subsection = 10;

// Leaves i on the first character after the digits, which is how build_nodes steps from one part
// of an entry to the next.
constexpr int read_number(std::string_view text, std::size_t& i) {
  int value = 0;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') value = value * 10 + (text[i++] - '0');
  return value;
}

// The running position gives each node its place. "C1:2" takes 0 and its paragraphs 1 and 2, so
// "S1:1" lands on 3 with its paragraph on 4, and "S1V1:18" on 5.
constexpr std::array<CatalogueNode, node_count> build_nodes() {
  std::array<CatalogueNode, node_count> nodes{};
  int n = 0;
  int chapter = 0;
  int position = 0;
  std::size_t i = 0;
  while (i < node_rows.size()) {
    char c = node_rows[i];
    if (c == ' ' || c == '\n') {
      ++i;
      continue;
    }
    CatalogueNode node;
    if (c == 'C') {
      ++i;
      chapter = read_number(node_rows, i);
    } else {
      ++i;  // 'S'
      node.section = read_number(node_rows, i);
      if (node_rows[i] == 'V') {
        ++i;
        node.subsection = read_number(node_rows, i);
      }
    }
    // The chapter carries over from the latest C entry, because S entries do not repeat it.
    node.chapter = chapter;
    ++i;  // ':'
    node.paragraphs = read_number(node_rows, i);
    node.position = position;
    position += 1 + node.paragraphs;
    nodes[n++] = node;
  }
  return nodes;
}

constexpr auto nodes = build_nodes();
// The last node, C14S7, sits at 2388 and has 3 paragraphs, which gives 2391. A changed count in
// node_rows that shifts the total stops the build here.
static_assert(nodes.back().position + nodes.back().paragraphs == last_position);

// Mixed-radix index: C3S5V4 gives (3 * 13 + 5) * 11 + 4 = 488. Slots are distinct only within the
// maxima; C1S13 would share slot 286 with C2.
constexpr std::size_t node_slot(int chapter, int section, int subsection) {
  return (static_cast<std::size_t>(chapter) * (max_section + 1) + section) * (max_subsection + 1) + subsection;
}

// Node number for every (chapter, section, subsection), -1 where none exists.
constexpr auto node_lookup = [] {
  std::array<std::int16_t, (chapter_count + 1) * (max_section + 1) * (max_subsection + 1)> table{};
  table.fill(-1);
  for (int n = 0; n < node_count; ++n) {
    table[node_slot(nodes[n].chapter, nodes[n].section, nodes[n].subsection)] = static_cast<std::int16_t>(n);
  }
  return table;
}();

// Reads a number of a key at p: 1 or 2 digits, no leading zero. -1 when not so.
int read_key_number(const char*& p, const char* end) {
  auto digit = [](char c) { return static_cast<unsigned>(c - '0') <= 9u; };
  if (p == end || !digit(*p) || *p == '0') return -1;
  int value = *p++ - '0';
  if (p != end && digit(*p)) value = value * 10 + (*p++ - '0');
  if (p != end && digit(*p)) return -1;  // three or more digits
  return value;
}

// True when c is the key letter `upper`, in either case.
bool is_letter(char c, char upper) { return (c | 0x20) == (upper | 0x20); }

// The position named by a key, its letters in either case, or -1.
int position_of(std::string_view key) {
  const char* p = key.data();
  const char* end = p + key.size();
  KeyNumbers k;
  if (p == end || !is_letter(*p++, 'C')) return -1;
  if ((k.chapter = read_key_number(p, end)) < 0) return -1;
  // V is looked for only after a section, so "C3V4S5" stops at the V and is refused by the end
  // check below.
  if (p != end && is_letter(*p, 'S')) {
    ++p;
    if ((k.section = read_key_number(p, end)) < 0) return -1;
    if (p != end && is_letter(*p, 'V')) {
      ++p;
      if ((k.subsection = read_key_number(p, end)) < 0) return -1;
    }
  }
  if (p != end && is_letter(*p, 'P')) {
    ++p;
    if ((k.paragraph = read_key_number(p, end)) < 0) return -1;
  }
  if (p != end) return -1;
  // Key numbers can reach 99, so they are bounded before node_slot, or the lookup could hit
  // another node's slot or leave the table.
  if (k.chapter > chapter_count || k.section > max_section || k.subsection > max_subsection) return -1;
  int n = node_lookup[node_slot(k.chapter, k.section, k.subsection)];
  if (n < 0 || k.paragraph > nodes[n].paragraphs) return -1;
  return nodes[n].position + k.paragraph;
}

// Finds the first node that begins after the position and steps back one. A position of at least 0
// is needed, since otherwise there is no node to step back to.
const CatalogueNode& node_at(int position) {
  auto it = std::upper_bound(nodes.begin(), nodes.end(), position,
                             [](int p, const CatalogueNode& node) { return p < node.position; });
  return *(it - 1);
}

}  // namespace

std::span<const CatalogueNode> catalogue_nodes() { return nodes; }

int find_key_position(std::string_view key) { return position_of(key); }

int key_position(std::string_view text, SourcePlace where) {
  std::size_t first = text.find_first_not_of(' ');
  if (first != std::string_view::npos) {
    std::size_t end = text.find(' ', first);
    if (end == std::string_view::npos) end = text.size();
    // Only blanks may follow the first word. Tabs and line ends count as part of a word, so
    // position_of refuses them.
    if (text.find_first_not_of(' ', end) == std::string_view::npos) {
      int position = position_of(text.substr(first, end - first));
      if (position >= 0) return position;
    }
  }
  fail(FailureKind::out_of_range, concat("Text \"", text, "\" is no reference key"), where);
}

KeyNumbers key_numbers(int position) {
  const CatalogueNode& node = node_at(position);
  return {node.chapter, node.section, node.subsection, position - node.position};
}

std::string key_text(int position) {
  KeyNumbers k = key_numbers(position);
  std::string key = concat("C", std::to_string(k.chapter));
  if (k.section) key += concat("S", std::to_string(k.section));
  if (k.subsection) key += concat("V", std::to_string(k.subsection));
  if (k.paragraph) key += concat("P", std::to_string(k.paragraph));
  return key;
}

void key_text(int position, std::span<char> field) {
  std::string key = key_text(position);
  std::fill(field.begin(), field.end(), ' ');
  std::copy(key.begin(), key.end(), field.begin());
}

}  // namespace pendrel
