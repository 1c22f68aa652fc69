/*
 * Turns the findings of a scan into messages and an exit status, without changing them. Everything
 * rests on start_line, where a position holds 0 until its reference is found: missing_ranges joins
 * runs of zeros within a chapter, and empty_passages looks for found references whose end is a
 * zero. write_index_report puts both between the heading problems and the chapter list. The loops
 * rely on catalogue positions being grouped by chapter in rising order.
 */
#include "indexer/index_report.h"

#include <ostream>

#include "catalogue/reference_index.h"
#include "lookup/passage_bounds.h"
#include "lookup/reference_text.h"

namespace pendrel::indexer {
namespace {

bool found(const IndexFindings& findings, int position) {
  return findings.start_line[static_cast<std::size_t>(position)] > 0;
}

/// "3.5.4(12)-(15)" within one node's paragraphs, "3.5-3.5.4(3)" across nodes.
std::string range_text(int first, int last) {
  std::string from = manual_reference(first);
  if (first == last) return from;
  KeyNumbers a = key_numbers(first), b = key_numbers(last);
  // Chapters are not compared, so both ends must lie in one chapter, as missing_ranges ensures.
  bool same_node = a.section == b.section && a.subsection == b.subsection;
  if (same_node && a.paragraph > 0) return from + "-(" + std::to_string(b.paragraph) + ")";
  // A heading has no paragraph number to start a range from, so it is named alone and the rest
  // follows: 3.5 to 3.5(3) gives "3.5, 3.5(1)-(3)". The second call starts at a paragraph and goes
  // no deeper.
  if (same_node) return from + ", " + range_text(first + 1, last);  // a heading and its paragraphs
  return from + "-" + manual_reference(last);
}

/// The position at which the passage of `position` ends, read as its own kind
/// is looked up (a paragraph to the next key, a section to the next section,
/// a subsection to the next node); -1 when it runs to the end of its file.
int passage_end(int position) {
  KeyNumbers own = key_numbers(position);
  // A chapter heading's own passage has no later key to end it.
  if (own.section == 0 && own.paragraph == 0) return -1;
  for (int next = position + 1; next < catalogue_size; ++next) {
    KeyNumbers k = key_numbers(next);
    if (k.chapter != own.chapter) return -1;
    if (own.paragraph > 0) return next;
    // From 3.5 this passes over 3.5(1) and 3.5.1 and stops at 3.6; from 3.5.4 it passes over the
    // paragraphs and stops at the next heading, 3.5.5 or 3.6.
    if (own.subsection == 0 ? k.section > own.section : k.paragraph == 0) return next;
  }
  return -1;
}

std::string place(const IndexFindings& findings, int chapter, long long line) {
  return findings.chapter_files[static_cast<std::size_t>(chapter - 1)] + ":" + std::to_string(line);
}

}  // namespace

std::string missing_ranges(const IndexFindings& findings, int chapter) {
  std::string text;
  // `first` is the start of the open run of missing positions, -1 when none is open. With 10 to 12
  // missing and 13 found, it is set at 10 and the run is closed at 13 with 12 as its last
  // position.
  int first = -1, missing = 0, all = 0;
  auto close_range = [&](int last) {
    if (first < 0) return;
    if (!text.empty()) text += ", ";
    text += range_text(first, last);
    first = -1;
  };
  // Declared outside the loop because a run may reach the chapter's end: after the loop, position
  // - 1 is the last position of the chapter, whether the loop broke off or ran out.
  int position = 0;
  for (; position < catalogue_size; ++position) {
    int c = key_numbers(position).chapter;
    if (c < chapter) continue;
    if (c > chapter) break;
    ++all;
    if (found(findings, position)) {
      close_range(position - 1);
    } else {
      ++missing;
      if (first < 0) first = position;
    }
  }
  close_range(position - 1);
  // The count replaces the ranges, which would only spell out the whole chapter.
  if (missing == all) return "all " + std::to_string(all);
  return text;
}

std::vector<std::string> empty_passages(const IndexFindings& findings) {
  std::vector<std::string> lines;
  ReferenceIndex index{findings.start_line};
  for (int position = 0; position < catalogue_size; ++position) {
    if (!found(findings, position)) continue;
    int end = passage_end(position);
    // A passage that runs to the end of its file needs no following reference.
    if (end < 0) continue;
    KeyNumbers k = key_numbers(position);
    // The flags go in the order section, paragraph, subsection, unlike the order in which a
    // reference is written.
    ReferenceAnswers answers{k.section > 0, k.paragraph > 0, k.subsection > 0};
    PassageBounds bounds = find_passage_bounds(position, answers, index);
    // What remains is a passage that should end at another reference but got no line for it.
    if (bounds.open_ended || bounds.end_line != 0) continue;
    std::string next = manual_reference(end);
    bool heading = key_numbers(end).paragraph == 0;
    lines.push_back(manual_reference(position) + " would show nothing: its passage ends where " + next +
                    " begins, which is not in the text; add the " + (heading ? "heading " : "paragraph ") + next);
  }
  return lines;
}

void write_index_report(const IndexFindings& findings, std::ostream& err) {
  for (const HeadingProblem& problem : findings.heading_problems) {
    err << place(findings, problem.chapter, problem.line) << ": heading " << manual_reference(problem.position);
    if (problem.first_line > 0) {
      err << " comes again; the one on line " << problem.first_line << " is taken\n";
    } else {
      err << " comes after " << manual_reference(problem.after) << ", out of order\n";
    }
  }
  // The counter covers every problem while the list is capped: 23 problems with 20 listed give
  // "and 3 more headings". The size is cast so that the subtraction stays signed.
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
    // The dots show that there are more extras than the ones named.
    err << (findings.extras > static_cast<long long>(findings.first_extras.size()) ? ", ...\n" : "\n");
  }
  for (const std::string& line : empty_passages(findings)) err << line << "\n";
  int count = findings.found();
  err << count << " of " << catalogue_size << " references found";
  if (count == catalogue_size) {
    err << "\n";
    return;
  }
  err << "; " << catalogue_size - count << " missing:\n";
  for (int chapter = 1; chapter <= chapter_count; ++chapter) {
    // Empty text means that the chapter is complete, so it gets no line.
    std::string ranges = missing_ranges(findings, chapter);
    if (!ranges.empty()) err << "  chapter " << chapter << ": " << ranges << "\n";
  }
}

// Only the count decides: repeated headings or extras alone leave the status at 0.
int index_status(const IndexFindings& findings) { return findings.found() == catalogue_size ? 0 : 1; }

}  // namespace pendrel::indexer
