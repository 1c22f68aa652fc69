// What pendrel-index says on standard error about the index it found: the
// headings that came twice or out of order, the texts that the catalogue
// lacks, the passages that would show nothing, and the summary of the
// references found with the missing ones as ranges, chapter by chapter.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "indexer/manual_index.h"

namespace pendrel::indexer {

/// The missing references of one chapter as ranges in the manual's form,
/// "3.5.4(12)-(15), 3.6, 3.6(1)-3.7"; "all 451" when none was found.
std::string missing_ranges(const IndexFindings& findings, int chapter);

/// One line per listed reference whose passage would show nothing because
/// the reference where it ends is not in the index, saying what to add, or
/// that it is in the text past the last line the index can hold.
std::vector<std::string> empty_passages(const IndexFindings& findings);

/// Writes the report, the summary line last. The file names are shown as the
/// data set gives them.
void write_index_report(const IndexFindings& findings, std::ostream& err);

/// 0 every reference found, 1 some missing.
int index_status(const IndexFindings& findings);

}  // namespace pendrel::indexer
