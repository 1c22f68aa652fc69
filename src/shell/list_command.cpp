#include "shell/list_command.h"

#include <algorithm>
#include <optional>
#include <ostream>
#include <string_view>

#include "catalogue/catalogue.h"
#include "catalogue/documents.h"
#include "lookup/line_table.h"
#include "lookup/passage_lines.h"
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

int level(const CatalogueNode& node) { return node.depth; }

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

/// Puts one line's text with the blanks around it trimmed, piece after piece.
struct TrimmedText {
  CommandOutput& output;
  bool started = false;  // a character other than a blank was put
  std::string held;      // blanks after the last such character

  void add(std::string_view piece) {
    while (!piece.empty()) {
      if (is_blank(piece.front())) {
        if (started) held += piece.front();
        if (held.size() >= held_blanks_limit) release();
        piece.remove_prefix(1);
        continue;
      }
      release();
      std::size_t text = 0;  // the characters up to the next blank, put at once
      while (text < piece.size() && !is_blank(piece[text])) ++text;
      put_text(output, piece.substr(0, text));
      piece.remove_prefix(text);
      started = true;
    }
  }
  void release() {
    put_text(output, held);
    held.clear();
  }
};

struct Listing {
  const CommandManual& manual;
  CommandOutput& output;
  std::ostream& err;
  int status = listed;
};

/// Puts the line of the listed reference at `position` of the open chapter file.
void list_reference(Listing& listing, InputFile& chapter, LineTable& table, int position) {
  std::string reference = manual_reference(position);
  Passage passage = look_up_passage(*parse_reference_text(reference), listing.manual.settings, listing.manual.index);
  // Where the passage starts, and whether its lines are all in the file, as
  // --show finds them: a passage that ends beyond the end of its file fails
  // as it fails there. The table answers both without reading the passage.
  pass_lines_from_start(chapter, passage.start_line - 1LL, table);
  InputPosition start = file_position(chapter);
  if (!passage.open_ended) pass_lines_through(chapter, passage.start_line, passage.end_line, table);
  PassageWalk walk(chapter, passage);
  return_to_place(walk, {start, passage.start_line - 1LL, EmptyRun{}});

  put_text(listing.output, reference);
  put_text(listing.output, "\t");
  TrimmedText text{listing.output, false, {}};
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
  put_text(listing.output, "\n");
}

/// Lists the selected positions of one chapter, its file opened once.
void list_chapter(Listing& listing, int chapter_number, const std::vector<int>& positions) {
  std::string name = chapter_file_name(listing.manual.settings.document_directory, chapter_number);
  InputFile chapter;
  LineTable table;
  try {
    reading_file(name, [&] { open_regular_file(chapter, name); });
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
    if (listing.output.error != 0) break;
  }
  close_file(chapter);
}

}  // namespace

int run_list_command(const std::string& folder, const std::vector<std::string>& refs, std::ostream& out,
                     std::ostream& err) {
  std::optional<CommandManual> opened = open_command_manual_or_report(folder, err);
  if (!opened) return data_set_failed;
  const CommandManual& manual = *opened;
  CommandOutput output(out);
  Listing listing{manual, output, err, listed};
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
      if (output.error != 0) return finish_command_output(output, err, listing.status);
      chapter = next;
    }
    if (p < catalogue_size && selected[static_cast<std::size_t>(p)] && is_listed(p)) positions.push_back(p);
  }
  return finish_command_output(output, err, listing.status);
}

}  // namespace pendrel
