// pendrel --term WORDS: the entries of the folder's index of terms whose term
// holds the words, one line per reference: the term, " / " and its sub-entry
// where there is one, a tab and the reference as the manual writes it.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "console/buffered_writer.h"

namespace pendrel {

/// Looks the words (whole words, letters in either case, one after the
/// other as a phrase) up in the terms of "terms.idx" in `folder`, in the
/// index's order. Returns 0 when a reference was printed, 1 when none was,
/// 2 when no word is given, the folder has no index of terms or a line of it
/// is broken (named with its line on `err`), or the output fails.
int run_term_command(const std::string& folder, const std::vector<std::string>& words, WriteSink out,
                     std::ostream& err);

}  // namespace pendrel
