/*
 * Reads the terms file, passes each problem found in reading on as an error, then looks up every
 * reference of the rows that were read among the catalogue's written references. Those not found
 * end in one warning, placed on the line of the first.
 */
#include "check/terms_check.h"

#include <string>

#include "catalogue/terms_index.h"
#include "catalogue/written_references.h"
#include "console/concat.h"

namespace pendrel::check {

void check_terms_index(const Catalogue& catalogue, const std::filesystem::path& dir, Findings& findings) {
  const std::string name(terms_index_file_name);
  TermsReading reading = read_terms_file((dir / name).string(), 1000);
  if (!reading.found) return;
  for (const TermsProblem& problem : reading.problems) {
    findings.error(name, static_cast<int>(problem.line), problem.message);
  }
  // References that name no passage are told once, with the first of them.
  WrittenReferences references = written_references(catalogue);
  long unknown = 0;
  const TermRow* first_row = nullptr;
  std::string first;
  for (const TermRow& row : reading.index.rows) {
    for (const std::string& reference : row.references) {
      // A negative position means not found. Each occurrence counts, so the same unknown reference
      // in two rows adds 2.
      if (written_position(references, reference) >= 0) continue;
      if (unknown++ == 0) {
        first_row = &row;
        first = reference;
      }
    }
  }
  if (unknown > 0) {
    // first_row is set whenever unknown is above 0, and points into reading, which lives to the
    // end of the function.
    findings.warning(name, static_cast<int>(first_row->line),
                     concat("references that name no passage of the manual: ", std::to_string(unknown),
                            ", the first ", first));
  }
}

}  // namespace pendrel::check
