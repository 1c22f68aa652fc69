/*
 * Puts the findings of an index run into words: what was odd in the text, which found references
 * have a passage that ends at a reference without a start line, and which references are missing.
 * The report writer prints each group in turn and asks one helper for the passages and another for
 * each chapter's missing ranges. These helpers go through the findings by catalogue position,
 * where a start line above 0 means found. The exit status rests on the count of found references
 * alone.
 */
#include "indexer/index_report.h"

#include <map>
#include <ostream>

#include "catalogue/reference_index.h"
#include "lookup/passage_bounds.h"

namespace pendrel::indexer {

/// So many texts that the catalogue lacks say that the text is a later edition's.
constexpr long long later_edition_extras = 100;
namespace {

bool found(const IndexFindings& findings, int position) {
  return findings.start_line[static_cast<std::size_t>(position)] > 0;
}

/// "3.5.4(12)-(15)" within one node's paragraphs, "3.5-3.5.4(3)" across nodes.
std::string range_text(const Catalogue& catalogue, int first, int last) {
  std::string from = catalogue.manual_reference(first);
  if (first == last) return from;
  bool same_node = catalogue.node_at(first).position == catalogue.node_at(last).position;
  if (same_node && catalogue.paragraph_number(first).number > 0) {
    std::string to = catalogue.manual_reference(last);
    return from + "-" + to.substr(to.rfind('('));
  }
  // For 3.6 to 3.6(4), the heading is written alone and the call from the next position gives
  // 3.6(1)-(4). That call starts at a paragraph, so it goes no deeper.
  if (same_node) return from + ", " + range_text(catalogue, first + 1, last);  // a heading and its paragraphs
  return from + "-" + catalogue.manual_reference(last);
}

/// The position at which the passage of `position` ends, read as its own kind
/// is looked up (a paragraph to the next key, a section to the next section,
/// a subsection to the next node); -1 when it runs to the end of its file.
int passage_end(const Catalogue& catalogue, int position) {
  const CatalogueNode& own = catalogue.node_at(position);
  bool paragraph = position != own.position;
  if (own.depth == 0 && !paragraph) return -1;
  const CatalogueDivision& division = catalogue.divisions[static_cast<std::size_t>(own.division)];
  int end = division.first_position + division.size;
  // The next division's first position is no end: the last paragraph of a chapter gives -1.
  if (paragraph) return position + 1 < end ? position + 1 : -1;
  for (int next = position + 1; next < end; ++next) {
    const CatalogueNode& node = catalogue.node_at(next);
    if (node.position != next) continue;  // a paragraph
    // A section (depth 1) passes over its subsections, so 3.5 ends at 3.6 and not at 3.5.1; a
    // deeper node ends at whichever node comes next.
    if (own.depth == 1 ? node.depth <= 1 : true) return next;
  }
  return -1;
}

std::string place(const IndexFindings& findings, int chapter, long long line) {
  return findings.chapter_files.at(chapter) + ":" + std::to_string(line);
}

}  // namespace

std::string missing_ranges(const IndexFindings& findings, int chapter) {
  const Catalogue& catalogue = *findings.catalogue;
  std::string text;
  int first = -1, missing = 0, all = 0;
  // `first` is where the open range began, or -1 when none is open, so this may be called at each
  // found position and writes only when there is a range to close.
  auto close_range = [&](int last) {
    if (first < 0) return;
    if (!text.empty()) text += ", ";
    text += range_text(catalogue, first, last);
    first = -1;
  };
  const CatalogueDivision* division = catalogue.find_chapter(chapter);
  // An unknown chapter gives the same empty text as a chapter with nothing missing.
  if (!division) return text;
  int position = division->first_position;
  for (; position < division->first_position + division->size; ++position) {
    ++all;
    if (found(findings, position)) {
      close_range(position - 1);
    } else {
      ++missing;
      if (first < 0) first = position;
    }
  }
  // The loop leaves `position` one past the division, so this closes a range that reaches its last
  // reference. With positions 50 to 59 and only 53 found, the ranges are 50 to 52 and 54 to 59.
  close_range(position - 1);
  if (missing == all) return "all " + std::to_string(all);
  return text;
}

std::vector<std::string> empty_passages(const IndexFindings& findings) {
  std::vector<std::string> lines;
  const Catalogue& catalogue = *findings.catalogue;
  std::map<std::string, long long> past_limit;  // references in the text past the last line an index can give
  for (const TextPlace& beyond : findings.beyond_limit) past_limit.emplace(beyond.reference, beyond.line);
  ReferenceIndex index(catalogue);
  index.start_line = findings.start_line;
  for (int position = 0; position < catalogue.size; ++position) {
    if (!found(findings, position)) continue;
    int end = passage_end(catalogue, position);
    if (end < 0) continue;
    const CatalogueNode& node = catalogue.node_at(position);
    ReferenceAnswers answers{node.depth > 0, position != node.position, node.depth > 1};
    PassageBounds bounds = find_passage_bounds(position, answers, index);
    // An end line of 0 means that the passage has an end but the index has no line for it; only
    // those are listed.
    if (bounds.open_ended || bounds.end_line != 0) continue;
    std::string next = catalogue.manual_reference(end);
    bool heading = catalogue.node_at(end).position == end;
    // Here the ending reference is in the text already, so the message gives its line instead of
    // asking for it to be added.
    if (auto beyond = past_limit.find(next); beyond != past_limit.end()) {
      lines.push_back(catalogue.manual_reference(position) + " would show nothing: its passage ends where " + next +
                      " begins, on line " + std::to_string(beyond->second) + ", which is past line " +
                      std::to_string(max_start_line) + ", the last line the index can hold");
      continue;
    }
    lines.push_back(catalogue.manual_reference(position) + " would show nothing: its passage ends where " + next +
                    " begins, which is not in the text; add the " + (heading ? "heading " : "paragraph ") + next);
  }
  return lines;
}

void write_index_report(const IndexFindings& findings, std::ostream& err) {
  const Catalogue& catalogue = *findings.catalogue;
  for (const HeadingProblem& problem : findings.heading_problems) {
    err << place(findings, problem.chapter, problem.line) << ": heading "
        << catalogue.manual_reference(problem.position);
    // A first_line above 0 marks a repeated heading; otherwise `after` holds the position to name
    // in the message.
    if (problem.first_line > 0) {
      err << " comes again; the one on line " << problem.first_line << " is taken\n";
    } else {
      err << " comes after " << catalogue.manual_reference(problem.after) << ", out of order\n";
    }
  }
  // The count may exceed the problems listed: with 25 counted and 20 listed, this says 5 more. The
  // cast keeps the subtraction signed.
  if (long long more = findings.heading_problem_count - static_cast<long long>(findings.heading_problems.size());
      more > 0) {
    err << "and " << more << (more == 1 ? " more heading" : " more headings") << " that came twice or out of order\n";
  }
  for (const TextPlace& beyond : findings.beyond_limit) {
    err << place(findings, beyond.chapter, beyond.line) << ": " << beyond.reference << " starts past line "
        << max_start_line << ", which an index line cannot give\n";
  }
  if (findings.extras > 0) {
    err << findings.extras
        << (findings.extras == 1 ? " numbered paragraph or heading" : " numbered paragraphs or headings")
        << " that the catalogue does not have: ";
    for (std::size_t i = 0; i < findings.first_extras.size(); ++i) {
      const TextPlace& extra = findings.first_extras[i];
      err << (i ? ", " : "") << extra.reference << " (" << place(findings, extra.chapter, extra.line) << ")";
    }
    // The dots show that more extras were counted than first_extras holds.
    err << (findings.extras > static_cast<long long>(findings.first_extras.size()) ? ", ...\n" : "\n");
  }
  for (const std::string& line : empty_passages(findings)) err << line << "\n";
  int count = findings.found();
  err << count << " of " << catalogue.size << " references found";
  if (count == catalogue.size) {
    err << "\n";
  } else {
    err << "; " << catalogue.size - count << " missing:\n";
    for (const CatalogueDivision& chapter : catalogue.chapters()) {
      std::string ranges = missing_ranges(findings, chapter.chapter);
      if (!ranges.empty()) err << "  chapter " << chapter.chapter << ": " << ranges << "\n";
    }
  }
  // This hint follows the summary and does not depend on missing references: a text can have every
  // catalogue reference and still hold 100 extras.
  if (findings.extras >= later_edition_extras) {
    err << "the text holds " << findings.extras
        << " numbered paragraphs and headings that the catalogue has no place for: it is probably a later "
           "edition's; make a folder of its plain-text release with pendrel-index --import RELEASE FOLDER\n";
  }
}

int index_status(const IndexFindings& findings) { return findings.found() == findings.catalogue->size ? 0 : 1; }

}  // namespace pendrel::indexer
