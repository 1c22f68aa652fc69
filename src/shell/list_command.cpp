#include "shell/list_command.h"

#include <algorithm>
#include <cerrno>
#include <ostream>
#include <string_view>

#include "catalogue/catalogue.h"
#include "catalogue/documents.h"
#include "lookup/line_table.h"
#include "lookup/passage_lookup.h"
#include "lookup/passage_walk.h"
#include "lookup/reference_text.h"
#include "shell/command_manual.h"
#include "shell/command_output.h"

namespace pendrel {
namespace {

constexpr int listed = 0;
constexpr int no_reference = 1;
constexpr int data_set_failed = 2;

/// Blanks held back at the end of a line's text before they are written all
/// the same: trailing blanks are trimmed, but never held in unbounded memory.
constexpr std::size_t held_blanks_limit = 65536;

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

int level(const CatalogueNode& node) { return node.section == 0 ? 0 : node.subsection == 0 ? 1 : 2; }

/// The positions from `position` to the end of everything under it.
int end_of_subtree(int position) {
  if (key_numbers(position).paragraph != 0) return position + 1;
  std::span<const CatalogueNode> nodes = catalogue_nodes();
  auto node = std::lower_bound(nodes.begin(), nodes.end(), position,
                               [](const CatalogueNode& n, int p) { return n.position < p; });
  int own = level(*node);
  auto next = std::find_if(node + 1, nodes.end(), [&](const CatalogueNode& n) { return level(n) <= own; });
  return next == nodes.end() ? catalogue_size : next->position;
}

/// Writes one line's text with the blanks around it trimmed, piece after piece.
struct TrimmedText {
  std::ostream& out;
  bool started = false;  // a character other than a blank was written
  std::string held;      // blanks after the last such character

  void add(std::string_view piece) {
    for (char c : piece) {
      if (is_blank(c)) {
        if (started) held += c;
        if (held.size() >= held_blanks_limit) release();
        continue;
      }
      release();
      out.put(c);
      started = true;
    }
  }
  void release() {
    out << held;
    held.clear();
  }
};

struct Listing {
  const CommandManual& manual;
  std::ostream& out;
  std::ostream& err;
  int status = listed;
};

/// Writes the line of the listed reference at `position` of the open chapter file.
void list_reference(Listing& listing, InputFile& chapter, LineTable& table, int position) {
  errno = 0;  // a failed write is told by its own error number
  std::string reference = manual_reference(position);
  Passage passage = look_up_passage(*parse_reference_text(reference), listing.manual.settings, listing.manual.index);
  passage.line_table = &table;
  // A passage that ends beyond the end of its file fails as --show fails it;
  // the table answers that without reading the passage.
  if (!passage.open_ended) pass_lines_from_start(chapter, passage.end_line, table);
  PassageWalk walk{chapter, passage};
  start_walk(walk);

  listing.out << reference << '\t';
  TrimmedText text{listing.out, false, {}};
  bool continues_line = false;  // the last piece read did not end its file line
  while (walk_goes_on(walk)) {
    PassagePiece piece = next_piece(walk);
    // A piece that continues a file line follows a full piece, which is always shown.
    if (piece.shown) {
      if (text.started && !continues_line) break;
      text.add(piece.text);
    }
    continues_line = !piece.ends_line;
  }
  listing.out << '\n';
}

/// Lists the selected positions of one chapter, its file opened once.
void list_chapter(Listing& listing, int chapter_number, const std::vector<int>& positions) {
  std::string name = chapter_file_name(listing.manual.settings.document_directory, chapter_number);
  InputFile chapter;
  LineTable table;
  try {
    reading_file(name, [&] { open_for_reading(chapter, name); });
  } catch (const Failure& failure) {
    report_data_set_failure(listing.err, failure);
    listing.status = data_set_failed;
    return;
  }
  for (int position : positions) {
    try {
      reading_file(name, [&] { list_reference(listing, chapter, table, position); });
    } catch (const Failure& failure) {
      report_data_set_failure(listing.err, failure);
      listing.status = data_set_failed;
    }
    if (output_error(listing.out)) break;
  }
  close_file(chapter);
}

}  // namespace

int run_list_command(const std::string& folder, const std::vector<std::string>& refs, std::ostream& out,
                     std::ostream& err) {
  CommandManual manual;
  try {
    manual = open_command_manual(folder);
  } catch (const Failure& failure) {
    report_data_set_failure(err, failure);
    return data_set_failed;
  }
  Listing listing{manual, out, err, listed};
  const auto is_listed = [&](int position) { return manual.index.start_line[static_cast<std::size_t>(position)] != 0; };

  std::vector<bool> selected(catalogue_size, refs.empty());
  for (const std::string& ref : refs) {
    std::optional<ReferenceAnswerText> answers = parse_reference_text(ref);
    int position = -1;
    try {
      if (answers) position = key_position(look_up_passage(*answers, manual.settings, manual.index).key_field);
    } catch (const Failure&) {
      position = -1;  // out_of_range: no key of the catalogue
    }
    int end = position < 0 ? position : end_of_subtree(position);
    bool any = false;
    for (int p = position; p < end; ++p) {
      selected[static_cast<std::size_t>(p)] = true;
      any = any || is_listed(p);
    }
    if (!answers) {
      err << "pendrel: " << ref << " is not written as a reference (3.5.4(9), 3.5.4, 3.5(2), 3.5, 3 or C3S5V4P9)\n";
    } else if (!any) {
      err << "pendrel: " << ref << " is not a reference of the manual\n";
    }
    if (!any) listing.status = std::max(listing.status, no_reference);
  }

  // Catalogue order is chapter order: one pass over the catalogue, one file at a time.
  std::vector<int> positions;
  for (int p = 0, chapter = 1; p <= catalogue_size; ++p) {
    int next = p < catalogue_size ? key_numbers(p).chapter : 0;
    if (next != chapter) {
      if (!positions.empty()) list_chapter(listing, chapter, positions);
      positions.clear();
      if (int error = output_error(out)) return finish_output(out, err, listing.status, error);
      chapter = next;
    }
    if (p < catalogue_size && selected[static_cast<std::size_t>(p)] && is_listed(p)) positions.push_back(p);
  }
  return finish_output(out, err, listing.status);
}

}  // namespace pendrel
