// The manual's index of terms as a folder holds it: the file "terms.idx"
// beside REVuruv, its rows (a term, a sub-entry or none, the references as
// the manual writes them), the reading of that file with every problem named
// by its line, and the rule a reference of the index is written by.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace pendrel {

/// The index of terms' fixed name in the manual folder, beside REVuruv.
inline constexpr std::string_view terms_index_file_name = "terms.idx";

/// The first line of every index of terms, naming its format.
inline constexpr std::string_view terms_index_header = "pendrel index of terms 1";

/// The longest line of an index of terms, and the largest file read.
inline constexpr std::size_t terms_line_limit = 4000;
inline constexpr long long terms_file_limit = 16LL * 1024 * 1024;

/// One row: an entry's own line (sub empty) or one of its sub-entries.
/// A row may have no references (an entry whose sub-entries have them, or a
/// "See" sub-entry naming another entry).
struct TermRow {
  std::string term;
  std::string sub;
  std::vector<std::string> references;
  long line = 0;  // its line in the file; 0 when it was not read from one
};

/// The rows in the file's order; the sub-entries of a term follow its own row.
struct TermsIndex {
  std::vector<TermRow> rows;
};

/// A problem of the file: its line (0 for the file as a whole) and what is wrong.
struct TermsProblem {
  long line = 0;
  std::string message;
};

struct TermsReading {
  bool found = false;  // false: the folder has no index of terms (no problem then)
  TermsIndex index;
  std::vector<TermsProblem> problems;
};

/// True when `reference` is written as the index writes one: a chapter's
/// number or an annex's letter, clause numbers after dots, and a paragraph in
/// parentheses with an insertion and a revision mark: 3.10(1), 13.11.4(22/3),
/// N(37.1/3), 0.3(5/3), A.18.2, P.
bool is_terms_reference(std::string_view reference);

/// Adds one line (without its line end) of the file after its header to
/// `index`; returns what is wrong with it, empty when nothing is.
///   TERM                       an entry with no references of its own
///   TERM <TAB> REFS            an entry with references, ", " between them
///   <TAB> SUB [<TAB> REFS]     a sub-entry of the entry before it
std::string add_terms_line(TermsIndex& index, std::string_view line);

/// Reads the text of an index of terms; stops after `problem_limit` problems.
TermsReading read_terms_text(std::string_view text, std::size_t problem_limit);

/// Reads the file `name`: not found when it does not exist; a file that is no
/// regular file, is larger than terms_file_limit or cannot be read is a
/// problem of line 0.
TermsReading read_terms_file(const std::string& name, std::size_t problem_limit);

/// The line of the file for a row, as add_terms_line reads it.
std::string terms_line(const TermRow& row);

}  // namespace pendrel
