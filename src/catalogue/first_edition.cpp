/*
 * Expands a compact text of nodes and paragraph counts into the tables behind the first edition's
 * catalogue. build_tables walks the rows once with running counts, then adds the annexes. Static
 * assertions hold the result against the fixed totals, and first_edition gives out one constant
 * catalogue that refers to the tables.
 */
#include "catalogue/first_edition.h"

#include <array>
#include <string_view>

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

constexpr int chapters = 14;
constexpr std::string_view annex_letters = "ABCDEF";
// The array sizes are fixed before the rows are read. 212 is 14 chapters, 110 sections and 88
// subsections; one node more would index past the array and stop the compile.
constexpr int node_count = 212;
constexpr int reference_count = 2392;

constexpr int read_number(std::size_t& i) {
  int value = 0;
  while (i < node_rows.size() && node_rows[i] >= '0' && node_rows[i] <= '9')
    value = value * 10 + (node_rows[i++] - '0');
  return value;
}

struct Tables {
  std::array<CatalogueDivision, chapters + annex_letters.size()> divisions{};
  std::array<CatalogueNode, node_count> nodes{};
  std::array<int, 2 * node_count> clause_numbers{};
};

constexpr Tables build_tables() {
  Tables t;
  int n = 0, numbers = 0, position = 0, division = -1;
  std::size_t i = 0;
  while (i < node_rows.size()) {
    char c = node_rows[i++];
    if (c == ' ' || c == '\n') continue;
    CatalogueNode node;
    if (c == 'C') {
      // position and n still stand at the chapter's own node here, so they mark where the division
      // begins; its size and node count grow below.
      t.divisions[static_cast<std::size_t>(++division)] = {read_number(i), 0, position, 0, n, 0};
    } else {  // 'S', then perhaps 'V'
      // depth is both the offset of the next number and the count so far: S4V2 stores 4 and 2 side
      // by side and ends with depth 2.
      t.clause_numbers[static_cast<std::size_t>(numbers + node.depth++)] = read_number(i);
      if (node_rows[i] == 'V') {
        ++i;
        t.clause_numbers[static_cast<std::size_t>(numbers + node.depth++)] = read_number(i);
      }
    }
    ++i;  // ':'
    node.division = division;
    node.numbers = numbers;
    numbers += node.depth;
    node.paragraphs = read_number(i);
    node.position = position;
    // A node takes one position and its paragraphs the next ones. C1:2 is at 0 with paragraphs at
    // 1 and 2, so S1 starts at 3.
    position += 1 + node.paragraphs;
    t.divisions[static_cast<std::size_t>(division)].size += 1 + node.paragraphs;
    t.divisions[static_cast<std::size_t>(division)].node_count += 1;
    t.nodes[static_cast<std::size_t>(n++)] = node;
  }
  for (std::size_t a = 0; a < annex_letters.size(); ++a) {
    // An annex has a letter in place of a chapter number, and starts past the last reference with
    // no size.
    t.divisions[chapters + a] = {0, annex_letters[a], position, 0, n, 0};
  }
  return t;
}

constexpr Tables tables = build_tables();
// The last node, S7:3 of chapter 14, is at 2388, and 2388 + 1 + 3 gives 2392. A missing node would
// leave the last entry zero and fail here.
static_assert(tables.nodes.back().position + 1 + tables.nodes.back().paragraphs == reference_count);
static_assert(tables.divisions[chapters - 1].chapter == chapters);

constexpr Catalogue catalogue{tables.divisions, tables.nodes, tables.clause_numbers, {}, reference_count, {}, false};

}  // namespace

const Catalogue& first_edition() { return catalogue; }

}  // namespace pendrel
