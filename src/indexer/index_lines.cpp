/*
 * Turns catalogue positions and their start lines into the CR LF lines of the index. One helper
 * appends a node's key, another the paragraph part, the blanks and the start line; the single-line
 * call and the pass over the whole catalogue both build on these two. The pass hands its text to a
 * callback in pieces, and the string version joins those pieces.
 */
#include "indexer/index_lines.h"

#include <charconv>
#include <limits>

namespace pendrel::indexer {
namespace {

void add_number(std::string& text, long long value) {
  // The longest long long takes 20 characters with its minus sign, so to_chars has room for any
  // value.
  char digits[24];
  auto written = std::to_chars(digits, digits + sizeof digits, value);
  text.append(digits, written.ptr);
}

/// A node's key: C, the division's number or letter, S and V before its clause numbers.
void add_node_key(std::string& text, const Catalogue& catalogue, const CatalogueNode& node) {
  const CatalogueDivision& division = catalogue.divisions[static_cast<std::size_t>(node.division)];
  text += 'C';
  if (division.annex) {
    text += division.annex;
  } else {
    add_number(text, division.chapter);
  }
  bool first = true;
  for (int number : catalogue.clauses(node)) {
    text += first ? 'S' : 'V';
    add_number(text, number);
    first = false;
  }
}

/// The line of a key that begins `text` at `from`: its paragraph (none for
/// the node itself), the blanks, the start line and CR LF.
void finish_line(std::string& text, std::size_t from, const ParagraphNumber* paragraph, long long start) {
  if (paragraph) {
    text += 'P';
    add_number(text, paragraph->number);
    if (paragraph->inserted) {
      text += '.';
      add_number(text, paragraph->inserted);
    }
  }
  // The width counts from `from`, as the text may already hold earlier lines. C3S5V4P16 has 9
  // characters and gets 3 blanks; a key of 12 or more gets one.
  const std::size_t key = text.size() - from;
  text.append(key < 12 ? 12 - key : 1, ' ');
  add_number(text, start);
  text += "\r\n";
}

}  // namespace

void add_index_line(std::string& text, const Catalogue& catalogue, int position, long long start) {
  const CatalogueNode& node = catalogue.node_at(position);
  const std::size_t from = text.size();
  add_node_key(text, catalogue, node);
  ParagraphNumber paragraph = catalogue.paragraph_number(position);
  finish_line(text, from, position != node.position ? &paragraph : nullptr, start);
}

void write_index_lines(const Catalogue& catalogue, std::span<const int> start_line, long long last_start,
                       const std::function<void(std::string_view piece)>& out) {
  constexpr std::size_t piece = 1 << 15;
  std::string text;
  text.reserve(piece + 256);
  std::string key;
  for (std::size_t n = 0; n < catalogue.nodes.size(); ++n) {
    const CatalogueNode& node = catalogue.nodes[n];
    // A node owns the positions up to the next node's, so the nodes must be in position order.
    const int end = n + 1 < catalogue.nodes.size() ? catalogue.nodes[n + 1].position : catalogue.size;
    key.clear();
    add_node_key(key, catalogue, node);
    for (int position = node.position; position < end; ++position) {
      const long long start = start_line[static_cast<std::size_t>(position)];
      if (start <= 0 || start > last_start) continue;
      const std::size_t from = text.size();
      text += key;
      const int paragraph = position - node.position;
      if (paragraph == 0) {
        finish_line(text, from, nullptr, start);
      } else {
        // A negative paragraph_numbers means plain counting 1, 2, 3. Otherwise it is where the
        // node's numbers begin in the shared list: at 40, the third paragraph reads entry 42.
        ParagraphNumber number = node.paragraph_numbers < 0
                                     ? ParagraphNumber{paragraph, 0}
                                     : catalogue.paragraph_numbers[static_cast<std::size_t>(node.paragraph_numbers +
                                                                                            paragraph - 1)];
        finish_line(text, from, &number, start);
      }
      // Checked after a whole line, so no line is split between pieces. The text is cleared next:
      // `out` must use or copy the piece before it returns.
      if (text.size() >= piece) {
        out(text);
        text.clear();
      }
    }
  }
  out(text);
}

std::string index_text(const Catalogue& catalogue, std::span<const int> start_line) {
  std::string text;
  text.reserve(start_line.size() * 18);
  write_index_lines(catalogue, start_line, std::numeric_limits<long long>::max(),
                    [&text](std::string_view piece) { text += piece; });
  return text;
}

}  // namespace pendrel::indexer
