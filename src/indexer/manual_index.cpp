#include "indexer/manual_index.h"

#include <algorithm>
#include <span>
#include <system_error>

#include "catalogue/reference_index.h"
#include "console/concat.h"
#include "console/try_open.h"
#include "indexer/text_layout.h"
#include "indexer/usual_lines.h"
#include "lookup/passage_lines.h"

namespace pendrel::indexer {
namespace {

// A zero section or subsection is left out: 3, 5, 0 gives "3.5".
std::string node_name(int chapter, int section, int subsection) {
  std::string name = std::to_string(chapter);
  if (section) name.append(".").append(std::to_string(section));
  if (subsection) name.append(".").append(std::to_string(subsection));
  return name;
}

/// The position of the node of these numbers, or -1 when the catalogue has none.
int node_position(const Catalogue& catalogue, int chapter, int section, int subsection) {
  std::string key = concat("C", std::to_string(chapter));
  if (section) key.append("S").append(std::to_string(section));
  if (subsection) key.append("V").append(std::to_string(subsection));
  return catalogue.find_key_position(key);
}

/// The scan of one chapter file, line after line.
struct ChapterScan {
  int chapter;
  IndexFindings& findings;
  std::vector<long long> heading_line = {};  // by position, for the headings of this chapter taken so far
  std::vector<int> last_paragraph = {};      // by position: the last paragraph taken under that heading
  int node = -1;                             // the current heading's position; -1: none, or one the catalogue lacks
  std::string node_text = {};                // the current heading as the manual writes it
  int last_unknown_paragraph = 0;            // under a heading the catalogue lacks
  int last_heading = -1;                     // the position of the last heading taken
  bool chapter_found = false;
  bool heading_seen = false;  // a section or subsection heading

  void extra(long long line, std::string reference) {
    // The count goes on after the list is full, so the report can tell that more were found.
    ++findings.extras;
    if (findings.first_extras.size() < extras_named)
      findings.first_extras.push_back({chapter, line, std::move(reference)});
  }

  void problem(HeadingProblem found) {
    ++findings.heading_problem_count;
    if (findings.heading_problems.size() < heading_problems_named) findings.heading_problems.push_back(found);
  }

  void take(int position, long long start) {
    if (start > max_start_line) {
      findings.beyond_limit.push_back({chapter, start, findings.catalogue->manual_reference(position)});
      return;
    }
    findings.start_line[static_cast<std::size_t>(position)] = static_cast<int>(start);
  }

  /// A heading at `line`; the reference starts at `start`.
  void heading(int position, long long line, long long start) {
    // Set even for a repeated heading, so the paragraphs below it belong to that node. Its
    // last_paragraph is kept: if 3.5 had reached (4), a second 3.5 can add (5) but not replace (1)
    // to (4).
    node = position;
    if (position < 0) return;
    if (long long first = heading_line[static_cast<std::size_t>(position)]; first > 0) {
      problem({chapter, line, position, first, 0});
      return;
    }
    heading_line[static_cast<std::size_t>(position)] = line;
    // An out-of-order heading is reported but still taken. last_heading stays at the highest
    // position, so in 3.7, 3.5, 3.6 both later headings are reported as coming after 3.7.
    if (position < last_heading) problem({chapter, line, position, 0, last_heading});
    last_heading = std::max(last_heading, position);
    take(position, start);
  }

  void paragraph(int number, long long line, long long start) {
    if (node < 0) {
      if (!heading_seen && !chapter_found) return;  // nothing before the chapter's heading belongs to it
      if (number <= last_unknown_paragraph) return;
      last_unknown_paragraph = number;
      extra(line, node_text + "(" + std::to_string(number) + ")");
      return;
    }
    int& last = last_paragraph[static_cast<std::size_t>(node)];
    if (number <= last) return;  // a numbered line of the text, not a paragraph
    last = number;
    const CatalogueNode& at = findings.catalogue->node_at(node);
    if (number > at.paragraphs) {
      extra(line, findings.catalogue->manual_reference(node) + "(" + std::to_string(number) + ")");
      return;
    }
    take(node + number, start);
  }
};

}  // namespace

int IndexFindings::found() const {
  return static_cast<int>(std::count_if(start_line.begin(), start_line.end(), [](int line) { return line > 0; }));
}

namespace {

/// The scan's walk over the lines of one chapter file, one line at a time.
struct LineWalk {
  ChapterScan& scan;
  const Catalogue& catalogue;
  long long line = 0;
  bool at_column_1 = true;     // the last line read ended its file line
  bool after_empty = false;    // the line before was empty
  bool after_heading = false;  // the line before was a heading, or a page footer that a passage hides

  bool chapter_heading_wanted() const { return !scan.chapter_found && !scan.heading_seen; }

  /// A line as the line reader gave it; `ends_line`: it took its line end.
  void take(std::string_view text, bool ends_line) {
    int chapter = scan.chapter;
    ++line;
    bool column_1 = at_column_1;
    at_column_1 = ends_line;
    LineShape shape = line_shape(text, chapter, column_1, chapter_heading_wanted());
    long long start = after_empty ? line - 1 : line;
    bool is_heading = false;
    switch (shape.kind) {
      case LineKind::chapter_heading:
        scan.chapter_found = true;
        is_heading = true;
        scan.node_text = std::to_string(chapter);
        scan.heading(node_position(catalogue, chapter, 0, 0), line, start);
        break;
      case LineKind::node_heading: {
        scan.heading_seen = true;
        is_heading = true;
        int position = node_position(catalogue, chapter, shape.section, shape.subsection);
        scan.node_text = node_name(chapter, shape.section, shape.subsection);
        if (position < 0) scan.extra(line, scan.node_text);
        scan.last_unknown_paragraph = 0;
        scan.heading(position, line, start);
        break;
      }
      case LineKind::paragraph:
        if (after_empty || after_heading) scan.paragraph(shape.paragraph, line, start);
        break;
      default: break;
    }
    after_empty = shape.kind == LineKind::empty;
    after_heading = is_heading || (shape.kind == LineKind::other && column_1 && at_column_1 && is_page_footer(text));
  }

  /// A whole line that starts a file line and takes its line end. Most such
  /// lines start with a character that begins no heading, numbered
  /// paragraph, page footer or empty line: other text, known at a glance.
  bool take_usual(std::string_view text) {
    char first = text.empty() ? ' ' : text.front();
    if (first == ' ' || (first >= '0' && first <= '9') || chapter_heading_wanted()) {
      take(text, true);
    } else {
      ++line;
      after_empty = false;
      after_heading = false;
    }
    return true;
  }
};

}  // namespace

void scan_chapter(InputFile& file, int chapter, IndexFindings& findings) {
  ChapterScan scan{chapter, findings};
  const Catalogue& catalogue = *findings.catalogue;
  scan.heading_line.assign(static_cast<std::size_t>(catalogue.size), 0);
  scan.last_paragraph.assign(static_cast<std::size_t>(catalogue.size), 0);
  PassageLine buffer;
  LineWalk walk{scan, catalogue};
  for (;;) {
    // The lines that the read buffer holds whole are taken where they are;
    // the line reader reads the rest, and the buffer anew.
    if (walk.at_column_1) take_usual_lines(file.input, [&](std::string_view text) { return walk.take_usual(text); });
    if (at_file_end(file)) break;
    std::string_view text = read_line_view(file, buffer);
    walk.take(text, last_read_ended_line(file));
  }
}

void scan_chapter_line_by_line(InputFile& file, int chapter, IndexFindings& findings) {
  ChapterScan scan{chapter, findings};
  const Catalogue& catalogue = *findings.catalogue;
  scan.heading_line.assign(static_cast<std::size_t>(catalogue.size), 0);
  scan.last_paragraph.assign(static_cast<std::size_t>(catalogue.size), 0);
  PassageLine buffer;
  LineWalk walk{scan, catalogue};
  while (!at_file_end(file)) {
    std::string_view text = read_line_view(file, buffer);
    walk.take(text, last_read_ended_line(file));
  }
}

IndexFindings index_chapter_files(const Catalogue& catalogue, const std::filesystem::path& dir,
                                  std::string_view document_directory) {
  IndexFindings findings;
  findings.catalogue = &catalogue;
  findings.start_line.assign(static_cast<std::size_t>(catalogue.size), 0);
  for (const CatalogueDivision& division : catalogue.chapters()) {
    int chapter = division.chapter;
    std::string name = chapter_file_name(document_directory, chapter);
    findings.chapter_files[chapter] = name;
    std::string path = (dir / name).string();
    std::error_code error;
    auto status = std::filesystem::status(path, error);
    if (!error && std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
      findings.unreadable.push_back({name, FailureKind::file_refused});
      continue;
    }
    InputFile file;
    if (auto kind = try_open(file, path)) {
      findings.unreadable.push_back({name, *kind});
      continue;
    }
    try {
      scan_chapter(file, chapter, findings);
    } catch (const Failure& failure) {
      findings.unreadable.push_back({name, failure.kind});
    }
  }
  return findings;
}

}  // namespace pendrel::indexer
