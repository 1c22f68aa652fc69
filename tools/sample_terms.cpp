/*
 * Builds the text of the index of terms from a fixed table, then proves it before handing it out.
 * The text is parsed back with the catalogue's own reader, and each reference in the parsed rows
 * is looked up among those written from the given catalogue. The catalogue thus only checks the
 * result and never changes its bytes.
 */
#include "sample_terms.h"

#include <array>
#include <stdexcept>
#include <string_view>

#include "catalogue/terms_index.h"
#include "catalogue/written_references.h"

namespace pendrel::sample {
namespace {

// The lines of the index after its header, in its alphabetical order.
constexpr std::array<std::string_view, 22> lines = {
    "basic rules\t3.1, 4.1, 5.1, 6.1",
    "\tof declarations\t3.1(1), 3.1(2)",
    "conversions\t3.9, 4.9, 5.9",
    "declaration\t3(1)",
    "\tSee also basic rules",
    "elaboration\t3.6, 4.6, 5.6, 6.6",
    "footer",
    "\tSee page footer\t3.1(5)",
    "legality rules\t3.3, 4.3, 5.3, 6.3",
    "\tof statements\t5.3(1)",
    "line",
    "\tlonger than two screen widths\t3.1(1)",
    "names and scopes\t3.7, 4.7, 5.7",
    "page footer\t3.1(5)",
    "\tkept off the screen\t3.1(5)",
    "passage\t3.1(6)",
    "\tsaved\t3.1(2)",
    "save file\t3.1(2)",
    "\tfrom the first line\t3.1(2)",
    "static cases\t3.5.4, 3.7.4, 4.1.4, 4.5.4",
    "static meaning\t3.4, 4.4, 5.4, 6.4",
    "\tof a name\t4.4(1)",
};

}  // namespace

std::string sample_terms(const Catalogue& catalogue) {
  std::string text(terms_index_header);
  text += '\n';
  for (std::string_view line : lines) {
    // Lines are copied unchanged, so the tabs in the table are the file's own separators.
    text += line;
    text += '\n';
  }
  // Every reference must show a passage of the sample.
  TermsReading reading = read_terms_text(text, 1);
  // Must precede the row checks, which rely on a clean parse; only the first problem is reported.
  if (!reading.problems.empty()) throw std::logic_error("sample terms: " + reading.problems[0].message);
  WrittenReferences references = written_references(catalogue);
  for (const TermRow& row : reading.index.rows) {
    for (const std::string& reference : row.references) {
      // A negative position means the catalogue has no such reference; the first one missing ends
      // the run.
      if (written_position(references, reference) < 0) throw std::logic_error("sample terms: no " + reference);
    }
  }
  return text;
}

}  // namespace pendrel::sample
