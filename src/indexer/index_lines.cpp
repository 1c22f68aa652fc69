#include "indexer/index_lines.h"

namespace pendrel::indexer {
namespace {

void add_number(std::string& text, long long value) {
  char digits[24];
  char* end = digits + sizeof digits;
  char* at = end;
  unsigned long long magnitude =
      value < 0 ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
  do {
    *--at = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude > 0);
  if (value < 0) *--at = '-';
  text.append(at, static_cast<std::size_t>(end - at));
}

}  // namespace

void add_index_line(std::string& text, const Catalogue& catalogue, int position, long long start) {
  const CatalogueNode& node = catalogue.node_at(position);
  const CatalogueDivision& division = catalogue.divisions[static_cast<std::size_t>(node.division)];
  const std::size_t from = text.size();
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
  if (position != node.position) {
    ParagraphNumber paragraph = catalogue.paragraph_number(position);
    text += 'P';
    add_number(text, paragraph.number);
    if (paragraph.inserted) {
      text += '.';
      add_number(text, paragraph.inserted);
    }
  }
  const std::size_t key = text.size() - from;
  text.append(key < 12 ? 12 - key : 1, ' ');
  add_number(text, start);
  text += "\r\n";
}

std::string index_text(const Catalogue& catalogue, std::span<const int> start_line) {
  std::string text;
  text.reserve(start_line.size() * 18);
  for (int position = 0; position < catalogue.size; ++position) {
    int start = start_line[static_cast<std::size_t>(position)];
    if (start != 0) add_index_line(text, catalogue, position, start);
  }
  return text;
}

}  // namespace pendrel::indexer
