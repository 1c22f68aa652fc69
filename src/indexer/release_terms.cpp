#include "indexer/release_terms.h"

#include <cstddef>

#include "console/blanks.h"

namespace pendrel::indexer {
namespace {

struct SourceLine {
  long number = 0;
  std::string_view text;
};

std::vector<SourceLine> split_lines(std::string_view text) {
  std::vector<SourceLine> lines;
  long number = 0;
  while (!text.empty()) {
    std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (line.ends_with('\r')) line.remove_suffix(1);
    lines.push_back({++number, line});
  }
  return lines;
}


// A line of one capital letter that no sub-entry follows: the letter that
// heads the entries beginning with it ("C" followed by a sub-entry is an entry).
bool letter_line(const std::vector<SourceLine>& lines, std::size_t i) {
  std::string_view text = lines[i].text;
  if (text.size() != 1 || text[0] < 'A' || text[0] > 'Z') return false;
  return i + 1 == lines.size() || !lines[i + 1].text.starts_with(' ') || only_blanks(lines[i + 1].text);
}

// The text of an entry or sub-entry and its references: the first run of
// three blanks or more parts them.
void split_row(std::string_view logical, std::string_view& text, std::string_view& references) {
  std::size_t gap = logical.find("   ");
  text = without_blanks(logical.substr(0, gap));
  references = gap == std::string_view::npos ? std::string_view() : without_blanks(logical.substr(gap));
}

}  // namespace

ReleaseTerms read_release_terms(std::string_view text) {
  ReleaseTerms result;
  std::vector<SourceLine> lines = split_lines(text);
  // The heading ends with the line that says how entries are given.
  std::size_t i = 0;
  for (std::size_t j = 0; j < lines.size() && j < 20; ++j) {
    if (without_blanks(lines[j].text).starts_with("Index entries are given")) i = j + 1;
  }
  for (; i < lines.size(); ++i) {
    const SourceLine& line = lines[i];
    if (only_blanks(line.text) || letter_line(lines, i)) continue;
    bool sub_entry = line.text.starts_with(' ');
    // A line ending with a comma goes on at column 1 of the next.
    std::string logical(without_blanks(line.text));
    while (logical.ends_with(',') && i + 1 < lines.size() && !lines[i + 1].text.empty() &&
           lines[i + 1].text[0] != ' ') {
      logical += ' ';
      logical += without_blanks(lines[++i].text);
    }
    std::string_view row_text;
    std::string_view references;
    split_row(logical, row_text, references);
    if (sub_entry && result.index.rows.empty()) {
      result.problems.push_back({line.number, "a sub-entry before any entry"});
      continue;
    }
    std::string row_line;
    if (sub_entry) row_line += '\t';
    row_line += row_text;
    if (!references.empty()) {
      row_line += '\t';
      // References are parted by a comma and a blank, or by a comma alone where a line was joined.
      std::string_view rest = references;
      bool first = true;
      while (!rest.empty()) {
        std::size_t comma = rest.find(',');
        std::string_view one = without_blanks(rest.substr(0, comma));
        rest.remove_prefix(comma == std::string_view::npos ? rest.size() : comma + 1);
        if (one.empty()) continue;
        if (!first) row_line += ", ";
        row_line += one;
        first = false;
      }
    }
    std::string problem = add_terms_line(result.index, row_line);
    if (!problem.empty()) result.problems.push_back({line.number, problem});
  }
  return result;
}

std::string terms_file_text(const TermsIndex& index) {
  std::string text(terms_index_header);
  text += '\n';
  for (const TermRow& row : index.rows) {
    text += terms_line(row);
    text += '\n';
  }
  return text;
}

}  // namespace pendrel::indexer
