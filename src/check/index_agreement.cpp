/*
 * Runs the indexer over the chapter files and compares the start line it finds for each catalogue
 * position with the one in the listing, folding the differences into a single warning. Both arrays
 * are read by the same position, which holds because the indexer is given the listing's own
 * catalogue.
 */
#include "check/index_agreement.h"

#include <string>

#include "indexer/manual_index.h"

namespace pendrel::check {

/// How many of the references that differ are named.
constexpr int differences_named = 3;

void check_index_agreement(const std::filesystem::path& dir, const CheckedSettings& settings,
                           const IndexListing& listing, Findings& findings) {
  const CheckedSetting& directory = settings[&Settings::document_directory];
  const CheckedSetting& index_file = settings[&Settings::index_file];
  if (!directory.usable || !index_file.usable) return;
  const Catalogue& catalogue = *listing.index.catalogue;
  indexer::IndexFindings found = indexer::index_chapter_files(catalogue, dir, directory.name);
  int differ = 0;
  std::string named;
  for (int position = 0; position < catalogue.size; ++position) {
    int start = found.start_line[static_cast<std::size_t>(position)];
    int listed = listing.index.start_line[static_cast<std::size_t>(position)];
    // A start of 0 is a key the indexer did not find, so a key that only the index lists is not
    // counted.
    if (start == 0 || start == listed) continue;
    // Counting goes on after the naming stops: five differences give "5" in the warning, three
    // names and "; ...".
    if (++differ > differences_named) continue;
    named += (differ > 1 ? "; " : "") + catalogue.key_text(position) + " at line " + std::to_string(start) +
             (listed == 0 ? std::string(", not listed") : ", not " + std::to_string(listed));
  }
  if (differ == 0) return;
  findings.warning(index_file.name, 0,
                   "pendrel-index would write the index otherwise, for " + counted(differ, "reference") + " (" + named +
                       (differ > differences_named ? "; ..." : "") +
                       "): run pendrel-index --write to write it from the chapter files");
}

}  // namespace pendrel::check
