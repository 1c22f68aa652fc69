// A release's index of terms (rm-IDX.TXT) read as the rows of the folder's
// own index of terms: entries at column 1, their sub-entries indented below
// them, references after a run of three blanks, a line ending with a comma
// continued on the next line at column 1, and the heading, the letter lines
// and the lines of blanks between entries left out.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/terms_index.h"

namespace pendrel::indexer {

/// A line of the release that is read as no row, or a reference of it that
/// is not written as one.
struct ReleaseTermsProblem {
  long line = 0;
  std::string what;
};

struct ReleaseTerms {
  TermsIndex index;
  std::vector<ReleaseTermsProblem> problems;  // the lines concerned are left out
};

/// Gives the next line of rm-IDX.TXT without its LF into `line` (a CR
/// before the LF is kept); false when no line is left.
using TermsSourceLine = std::function<bool(std::string& line)>;

/// Hands each row, as it is read, to `row` with what is left of `index`:
/// the row is its last, and the rows before it may be gone.
using TermsRowTaken = std::function<void(const TermRow& row)>;

/// Reads rm-IDX.TXT line by line from `source`, a line ahead of the one it
/// reads (a few more for its heading): `index` keeps no more rows than the
/// sub-entries need, so memory does not grow with the index.
std::vector<ReleaseTermsProblem> read_release_terms(const TermsSourceLine& source, const TermsRowTaken& row);

/// Reads the text of rm-IDX.TXT.
ReleaseTerms read_release_terms(std::string_view text);

/// The folder's index of terms for `index`: the header and a line per row.
std::string terms_file_text(const TermsIndex& index);

}  // namespace pendrel::indexer
