// pendrel --search WORD...: finds the passages of the chapter files and the
// annexes that hold all the words and answers each with one line: where it
// is (3.5.4(9), or Annex B line 12), a tab, the first matching line.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "catalogue/catalogue.h"
#include "console/buffered_writer.h"

namespace pendrel {

/// Searches the manual in `folder` for `words` (an operand holding blanks is
/// a phrase) and prints one line per passage found, in the manual's order:
/// the catalogue's chapters, then its annexes. Returns as grep does: 0 something
/// found, 1 nothing, 2 a failure of the data set or no word given. Stops at
/// a failed write: quietly when the pipe's reader went away, else with status 2.
int run_search_command(const Catalogue& catalogue, const std::string& folder, const std::vector<std::string>& words,
                       WriteSink out, std::ostream& err);

}  // namespace pendrel
