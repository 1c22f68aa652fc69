// pendrel --show REF...: prints the passage of each reference as plain text,
// the lines that the reference display shows for it, with LF line ends. A
// chapter file is read from its start once for the passages asked in reading
// order; only a passage that starts before where the reading stands (asked
// out of order, or inside the one before) reads a part of it again.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "catalogue/catalogue.h"
#include "console/buffered_writer.h"

namespace pendrel {

/// Prints the passages of `refs` (3.5.4(9), 3.5, 3, C3S5V4P9, ...) from the
/// manual in `folder`, each after a line with its reference when there are
/// several. A reference that is none of the manual's is reported on `err` and
/// the others are still printed. Returns 0, 1 when a reference was no
/// reference of the manual, 2 after a failure of the data set. The passages
/// go to `out`, a buffer at a time. Stops at a failed write: quietly when the
/// pipe's reader went away, else with status 2.
int run_show_command(const Catalogue& catalogue, const std::string& folder, const std::vector<std::string>& refs,
                     WriteSink out, std::ostream& err);

}  // namespace pendrel
