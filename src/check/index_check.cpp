/*
 * Reads the index piece by piece through the reader's own parser, storing each good entry by
 * catalogue position and turning each refused piece into an error, so that one bad line does not
 * end the reading. The listing this builds is then the input of the passage check, which compares
 * start lines and computed passage ends with the chapter files' lengths. In the listing, 0 stands
 * for "not listed" in the start lines as in the line numbers, and both steps rely on that.
 */
#include "check/index_check.h"

#include <algorithm>

#include "console/ascii_case.h"
#include "console/failure.h"
#include "console/try_open.h"
#include "lookup/passage_bounds.h"

namespace pendrel::check {
namespace {

/// Where a bad piece of an index line stands, when that is not plain.
std::string where_on_line(std::span<const char, index_line_size> line, std::size_t length, std::size_t taken_before) {
  // A piece after the first counts its characters from the start of the whole line: with 60 taken
  // before and a length of 10 it is characters 61 to 70.
  if (taken_before > 0) {
    return length > 0 ? "characters " + std::to_string(taken_before + 1) + " to " +
                            std::to_string(taken_before + length) + ", read as a line of their own: "
                      : "the line end after character " + std::to_string(taken_before) + ", read as an empty line: ";
  }
  if (length == 0) return "empty line: ";
  if (line[0] == ' ') return "the line begins with a blank: ";
  return "";
}

// Must run before the new entry is stored, since it reads the earlier start line and line number
// from the listing. The later entry wins even when both are the same, so the listing names the
// last line that gave the key.
void check_listed_again(const IndexListing& listing, const IndexEntry& entry, const std::string& name, int line,
                        Findings& findings) {
  auto at = static_cast<std::size_t>(entry.position);
  if (listing.listed_on[at] == 0) return;
  int before = listing.index.start_line[at];
  findings.warning(name, line,
                   listing.index.catalogue->key_text(entry.position) + " is listed again (before on line " +
                       std::to_string(listing.listed_on[at]) + ")" +
                       (before == entry.start_line ? ", with the same start line " + std::to_string(before)
                                                   : ": the later start line " + std::to_string(entry.start_line) +
                                                         " wins over " + std::to_string(before)));
}

}  // namespace

// The tests go from the front of the line to its end, each relying on those before it: no key at
// all, a key the catalogue lacks, a tab before the value, a value without digits. Whatever fits
// none of them keeps the reader's own detail, with a small first letter to follow a colon.
std::string index_line_problem(const Catalogue& catalogue, std::span<const char, index_line_size> line,
                               std::size_t length, std::string_view reader_detail) {
  std::string_view text(line.data(), length);
  if (text.starts_with(byte_order_mark)) return lowered_first(reader_detail);
  std::size_t key_end = 0;
  while (key_end < text.size() && is_index_key_character(text[key_end])) ++key_end;
  if (key_end == 0 && !text.empty() && text[0] != ' ') {
    // The reader's key is empty here; quote the word that stands in its place.
    return "text " + in_quotes(text.substr(0, text.find_first_of(" \t"))) +
           " is no reference key: a key is made of C, S, V, P and digits";
  }
  // Without a key there is nothing to look up, and a key that fills the whole buffer leaves no
  // place for a value.
  if (key_end == 0 || key_end == index_line_size) return lowered_first(reader_detail);
  if (catalogue.find_key_position(text.substr(0, key_end)) < 0) return lowered_first(reader_detail);
  // The key is good: the reader's value is the run before the line's last digit.
  std::size_t end = text.find_last_of("0123456789") + 1;
  // A text without digits gives npos + 1, which wraps to 0, so end > key_end fails and no tab is
  // sought. For "C1", a blank, a tab and "12", key_end is 2, end is 6 and the tab is at 3, so "12"
  // is quoted.
  std::size_t tab = end > key_end ? text.substr(0, end).rfind('\t') : std::string_view::npos;
  if (tab != std::string_view::npos && tab >= key_end &&
      text.substr(tab, end - tab).find(' ') == std::string_view::npos) {
    return "a tab stands before the value " + in_quotes(text.substr(tab + 1, end - tab - 1)) +
           ", and a tab is not a blank";
  }
  std::string_view rest = text.substr(key_end);
  std::size_t first = rest.find_first_not_of(' ');
  // No digit follows the key here. The value is quoted only when at least one blank parts it from
  // the key: "C1 abc" gives "abc", while "C1-abc" keeps the reader's detail.
  if (end <= key_end && first != std::string_view::npos && first > 0) {
    rest = rest.substr(first);
    return "the value " + in_quotes(rest.substr(0, rest.find_last_not_of(' ') + 1)) + " is no number";
  }
  return lowered_first(reader_detail);
}

IndexListing check_index(const Catalogue& catalogue, const std::filesystem::path& dir, const CheckedSetting& index_file,
                         Findings& findings) {
  // Both vectors are indexed by catalogue position, so every position has a slot from the start,
  // and returning early leaves all of them at "not listed".
  IndexListing listing{ReferenceIndex(catalogue), std::vector<int>(static_cast<std::size_t>(catalogue.size), 0)};
  InputFile file;
  if (!index_file.usable || try_open(file, (dir / index_file.name).string())) return listing;
  int line = 1;
  std::size_t taken_on_line = 0;  // characters of this line read in earlier pieces
  while (!at_file_end(file)) {
    std::array<char, index_line_size> buffer;
    // The parser gets the whole buffer and not the length read, so what a short line leaves
    // unfilled has to be blanks and not leftover bytes.
    buffer.fill(' ');
    std::size_t n = read_line(file, buffer);
    try {
      IndexEntry entry = parse_index_line(catalogue, buffer);
      // Comes before the two stores below, which overwrite the values it compares with.
      check_listed_again(listing, entry, index_file.name, line, findings);
      listing.index.start_line[static_cast<std::size_t>(entry.position)] = entry.start_line;
      listing.listed_on[static_cast<std::size_t>(entry.position)] = line;
    } catch (const Failure& failure) {
      // Only a refused line is a finding; any other failure goes on to the caller.
      if (failure.kind != FailureKind::out_of_range) throw;
      findings.error(index_file.name, line,
                     where_on_line(buffer, n, taken_on_line) +
                         index_line_problem(catalogue, buffer, n, failure.detail) + " (out_of_range)");
    }
    // A line longer than the buffer comes in several pieces. The line number stays until the line
    // end is read, while the characters taken add up, so errors in later pieces still name the
    // right line and place.
    if (last_read_ended_line(file)) {
      ++line;
      taken_on_line = 0;
    } else {
      taken_on_line += n;
    }
  }
  return listing;
}

void check_passages(const IndexListing& listing, const ChapterFiles& chapters, const std::string& index_name,
                    Findings& findings) {
  const Catalogue& catalogue = *listing.index.catalogue;
  for (int position = 0; position < catalogue.size; ++position) {
    int start = listing.index.start_line[static_cast<std::size_t>(position)];
    auto found = chapters.find(catalogue.chapter_of(position));
    // Chapters missing from the map are passed over, since there is no length to compare with.
    if (start == 0 || found == chapters.end()) continue;
    const ChapterFile* chapter = &found->second;
    std::string beyond =
        ", beyond the end of " + in_quotes(chapter->name) + " (" + counted(chapter->lines, "line") + ")";
    std::string key = catalogue.key_text(position);
    int at = listing.listed_on[static_cast<std::size_t>(position)];
    // A start on the last line itself is accepted. The check goes on after this error, so one key
    // can also get a finding about its passage's end.
    if (start > chapter->lines)
      findings.error(index_name, at, key + " starts at line " + std::to_string(start) + beyond);
    const CatalogueNode& node = catalogue.node_at(position);
    // A position other than that of its own node is a paragraph under that node.
    bool paragraph = position != node.position;
    if (node.depth == 0 && !paragraph) continue;  // a chapter runs to the end of its file
    ReferenceAnswers answers;
    // Builds the answers a user would have given to reach this key, so that the end comes from the
    // same bounds function with the same input: depth 1 gives a section, depth 2 or more also the
    // subsection mark.
    answers.section_given = node.depth > 0;
    answers.paragraph_given = paragraph;
    answers.subsection_mark = node.depth > 1;
    PassageBounds bounds = find_passage_bounds(position, answers, listing.index);
    if (bounds.open_ended) continue;
    std::string passage = "the passage of " + key;
    if (bounds.end_line == 0) {
      findings.warning(index_name, at,
                       passage +
                           " ends where the next reference begins, and the index does not list that one: "
                           "the passage shows no lines");
    } else if (bounds.end_line > chapter->lines) {
      // Tested before the comparison with the start: in a chapter of 100 lines, a passage from 130
      // to 120 is reported as beyond the end and not as ending before its start.
      findings.error(index_name, at, passage + " ends at line " + std::to_string(bounds.end_line) + beyond);
    } else if (bounds.end_line < start) {
      findings.warning(index_name, at,
                       passage + " ends at line " + std::to_string(bounds.end_line) + ", before its start line " +
                           std::to_string(start) + ": the passage shows no lines");
    }
  }
}

}  // namespace pendrel::check
