#include "indexer/release_terms.h"

#include <cstddef>

#include "console/blanks.h"

namespace pendrel::indexer {
namespace {

struct SourceLine {
  long number = 0;
  std::string text;
};

/// The lines of the source, the one read and the one after it, and, for the
/// heading, the first lines kept a while.
struct Lines {
  const TermsSourceLine& source;
  std::vector<SourceLine> kept = {};  // read ahead, not yet reached
  std::size_t next_kept = 0;
  long read = 0;
  SourceLine at = {};
  SourceLine after = {};
  bool has_at = false;
  bool has_after = false;

  bool read_line(SourceLine& line) {
    if (!source(line.text)) return false;
    if (line.text.ends_with('\r')) line.text.pop_back();
    line.number = ++read;
    return true;
  }

  bool pull(SourceLine& line) {
    if (next_kept < kept.size()) {
      std::swap(line, kept[next_kept++]);
      return true;
    }
    return read_line(line);
  }

  /// The first `count` lines, read and kept for a look before they are reached.
  void keep(std::size_t count) {
    while (kept.size() < count) {
      SourceLine line;
      if (!read_line(line)) break;
      kept.push_back(std::move(line));
    }
  }

  /// Passes over the line read (none at first): the next is read.
  bool advance() {
    if (!has_after) has_after = pull(after);
    std::swap(at, after);
    has_at = has_after;
    has_after = has_at && pull(after);
    return has_at;
  }
};

// A line of one capital letter that no sub-entry follows: the letter that
// heads the entries beginning with it ("C" followed by a sub-entry is an entry).
bool letter_line(const Lines& lines) {
  std::string_view text = lines.at.text;
  if (text.size() != 1 || text[0] < 'A' || text[0] > 'Z') return false;
  return !lines.has_after || !std::string_view(lines.after.text).starts_with(' ') || only_blanks(lines.after.text);
}

// The text of an entry or sub-entry and its references: the first run of
// three blanks or more parts them.
void split_row(std::string_view logical, std::string_view& text, std::string_view& references) {
  std::size_t gap = logical.find("   ");
  text = without_blanks(logical.substr(0, gap));
  references = gap == std::string_view::npos ? std::string_view() : without_blanks(logical.substr(gap));
}

}  // namespace

std::vector<ReleaseTermsProblem> read_release_terms(const TermsSourceLine& source, const TermsRowTaken& taken) {
  std::vector<ReleaseTermsProblem> problems;
  TermsIndex index;
  Lines lines{source};
  // The heading ends with the line that says how entries are given.
  constexpr std::size_t heading_most = 20;
  lines.keep(heading_most);
  std::size_t skip = 0;
  for (std::size_t j = 0; j < lines.kept.size(); ++j) {
    if (without_blanks(lines.kept[j].text).starts_with("Index entries are given")) skip = j + 1;
  }
  lines.next_kept = skip;
  std::string logical;
  std::string row_line;
  while (lines.advance()) {
    if (only_blanks(lines.at.text) || letter_line(lines)) continue;
    const long number = lines.at.number;
    bool sub_entry = lines.at.text.starts_with(' ');
    // A line ending with a comma goes on at column 1 of the next.
    logical.assign(without_blanks(lines.at.text));
    while (logical.ends_with(',') && lines.has_after && !lines.after.text.empty() && lines.after.text[0] != ' ') {
      lines.advance();
      logical += ' ';
      logical += without_blanks(lines.at.text);
    }
    std::string_view row_text;
    std::string_view references;
    split_row(logical, row_text, references);
    if (sub_entry && index.rows.empty()) {
      problems.push_back({number, "a sub-entry before any entry"});
      continue;
    }
    row_line.clear();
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
    std::size_t rows = index.rows.size();
    std::string problem = add_terms_line(index, row_line);
    if (!problem.empty()) problems.push_back({number, problem});
    if (index.rows.size() == rows) continue;
    taken(index.rows.back());
    // A sub-entry takes only its entry's term from the row before it.
    if (index.rows.size() > 1) index.rows.erase(index.rows.begin());
  }
  return problems;
}

ReleaseTerms read_release_terms(std::string_view text) {
  ReleaseTerms result;
  auto source = [&text](std::string& line) {
    if (text.empty()) return false;
    std::size_t end = text.find('\n');
    line.assign(text.substr(0, end));
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    return true;
  };
  std::vector<TermRow>& rows = result.index.rows;
  result.problems = read_release_terms(source, [&rows](const TermRow& row) { rows.push_back(row); });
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
