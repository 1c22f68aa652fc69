#include "shell/list_command.h"

#include <algorithm>
#include <optional>
#include <ostream>
#include <string_view>
#include <utility>

#include "catalogue/catalogue.h"
#include "catalogue/documents.h"
#include "console/command_output.h"
#include "lookup/edition_reference.h"
#include "lookup/listed_line.h"
#include "lookup/passage_lines.h"
#include "lookup/passage_lookup.h"
#include "lookup/reference_text.h"
#include "shell/command_manual.h"

namespace pendrel {
namespace {

constexpr int listed = 0;
constexpr int no_reference = 1;
constexpr int data_set_failed = 2;

int level(const CatalogueNode& node) { return node.depth; }

/// The positions from `position` to the end of everything under it.
int end_of_subtree(const Catalogue& catalogue, int position) {
  if (catalogue.paragraph_number(position).number != 0) return position + 1;
  std::span<const CatalogueNode> nodes = catalogue.nodes;
  auto node = std::lower_bound(nodes.begin(), nodes.end(), position,
                               [](const CatalogueNode& n, int p) { return n.position < p; });
  int own = level(*node);
  auto next = std::find_if(node + 1, nodes.end(), [&](const CatalogueNode& n) { return level(n) <= own; });
  return next == nodes.end() ? catalogue.size : next->position;
}

struct Listing {
  const CommandManual& manual;
  CommandOutput& output;
  std::ostream& err;
  int status = listed;
};

/// One listed reference of the chapter being read, as the pass meets it.
struct Entry {
  int position = 0;
  ListedLine line;
  std::optional<Failure> failure;  // what reading its passage raised: it is reported, not listed
};

/// The pass over one chapter file: every entry's first line taken as the
/// file's pieces go by, each piece read once, and the entries put in
/// catalogue order as soon as each is whole.
struct ChapterListing {
  Listing& listing;
  std::vector<Entry> entries;     // catalogue order
  std::vector<std::size_t> order;  // entries by start line
  std::vector<std::size_t> walking;
  std::size_t next_start = 0;  // into `order`: the next entry whose passage the pass has not reached
  std::size_t next_put = 0;    // into `entries`: the next one to put
  long long line = 0;          // lines read so far
  long long last_needed = 0;   // the furthest end line of a bounded passage begun
};

void put_ready_entries(ChapterListing& pass) {
  while (pass.next_put < pass.entries.size() && pass.listing.output.error == 0) {
    Entry& entry = pass.entries[pass.next_put];
    if (entry.failure) {
      report_data_set_failure(pass.listing.err, *entry.failure);
      pass.listing.status = data_set_failed;
    } else if (listed_line_whole(entry.line, pass.line)) {
      put_text(pass.listing.output, pass.listing.manual.index.catalogue->manual_reference(entry.position));
      put_text(pass.listing.output, "\t");
      put_text(pass.listing.output, listed_text(entry.line));
      put_text(pass.listing.output, "\n");
    } else {
      return;
    }
    entry.line = ListedLine{};  // its text is freed as soon as it is put
    ++pass.next_put;
  }
}

// The entries whose passages start after the lines read so far join the walk.
void begin_passages(ChapterListing& pass) {
  while (pass.next_start < pass.order.size()) {
    Entry& entry = pass.entries[pass.order[pass.next_start]];
    if (entry.line.start_line - 1 != pass.line) return;
    ++pass.next_start;
    if (!entry.line.open_ended) pass.last_needed = std::max(pass.last_needed, entry.line.end_line);
    if (begin_listed_line(entry.line, pass.line)) pass.walking.push_back(pass.order[pass.next_start - 1]);
  }
}

// Reads the chapter to the end of what its entries need; raises what a read raises.
void read_chapter(ChapterListing& pass, InputFile& chapter) {
  PassageLine scratch;
  for (;;) {
    begin_passages(pass);
    put_ready_entries(pass);
    if (pass.listing.output.error != 0) return;
    bool open_ended_walk = std::any_of(pass.walking.begin(), pass.walking.end(),
                                       [&](std::size_t e) { return pass.entries[e].line.open_ended; });
    // An open-ended passage ends with its file: what it read is its line.
    if (open_ended_walk && at_file_end(chapter)) {
      std::erase_if(pass.walking, [&](std::size_t e) {
        if (!pass.entries[e].line.open_ended) return false;
        end_listed_line(pass.entries[e].line);
        return true;
      });
      continue;
    }
    if (pass.next_start == pass.order.size() && pass.walking.empty() && pass.line >= pass.last_needed) return;
    std::string_view text = read_line_view(chapter, scratch);
    ++pass.line;
    bool footer = !pass.listing.manual.index.catalogue->later_edition && is_page_footer(text);
    LinePiece piece{text, last_read_ended_line(chapter), footer};
    std::erase_if(pass.walking, [&](std::size_t e) { return !take_piece(pass.entries[e].line, piece, pass.line); });
  }
}

/// Lists the selected positions of one chapter or annex, its file read once from its start.
void list_division(Listing& listing, const CatalogueDivision& division, const std::vector<int>& positions) {
  std::string name = division_file_name(listing.manual.settings.document_directory, division);
  InputFile chapter;
  try {
    reading_file(name, [&] { open_regular_file(chapter, name); });
  } catch (const Failure& failure) {
    report_data_set_failure(listing.err, failure);
    listing.status = data_set_failed;
    return;
  }
  ChapterListing pass{listing, {}, {}, {}, 0, 0, 0, 0};
  pass.entries.reserve(positions.size());
  for (int position : positions) {
    Passage passage = passage_at(position, listing.manual.settings, listing.manual.index);
    pass.entries.push_back({position, listed_line_of(passage), std::nullopt});
    pass.order.push_back(pass.order.size());
  }
  std::stable_sort(pass.order.begin(), pass.order.end(), [&](std::size_t a, std::size_t b) {
    return pass.entries[a].line.start_line < pass.entries[b].line.start_line;
  });
  try {
    reading_file(name, [&] { read_chapter(pass, chapter); });
  } catch (const Failure& failure) {
    // What is not whole when a read fails (at the end of a file cut short,
    // most often) fails with it; the rest is listed.
    for (std::size_t e = pass.next_put; e < pass.entries.size(); ++e) {
      if (!listed_line_whole(pass.entries[e].line, pass.line)) pass.entries[e].failure = failure;
    }
  }
  put_ready_entries(pass);
  close_file(chapter);
}

}  // namespace

int run_list_command(const Catalogue& catalogue, const std::string& folder, const std::vector<std::string>& refs,
                     WriteSink out, std::ostream& err) {
  std::optional<CommandManual> opened = open_command_manual_or_report(catalogue, folder, err);
  if (!opened) return data_set_failed;
  return list_manual(*opened, refs, std::move(out), err);
}

int list_manual(const CommandManual& manual, const std::vector<std::string>& refs, WriteSink out,
                std::ostream& err) {
  const Catalogue& catalogue = *manual.index.catalogue;
  CommandOutput output(std::move(out));
  Listing listing{manual, output, err, listed};
  const auto is_listed = [&](int position) { return manual.index.start_line[static_cast<std::size_t>(position)] != 0; };

  const int size = catalogue.size;
  std::vector<bool> selected(static_cast<std::size_t>(size), refs.empty());
  for (const std::string& ref : refs) {
    std::optional<ReferenceAnswerText> answers;
    int position = -1;
    if (catalogue.later_edition) {
      // A later edition's reference, as its manual writes it or as a key.
      EditionLookup found = find_edition_reference(catalogue, ref);
      if (found.written) answers.emplace();
      position = found.position;
      if (std::string note = wrong_mark_note(catalogue, found.position, found.typed_mark); !note.empty())
        err << "pendrel: " << ref << ": " << note << "\n";
    } else {
      answers = parse_reference_text(ref);
      std::optional<Passage> passage = answers ? find_asked_passage(*answers, manual) : std::nullopt;
      position = passage ? catalogue.key_position(passage->key_field) : -1;
    }
    int end = position < 0 ? position : end_of_subtree(catalogue, position);
    bool any = false;
    for (int p = position; p < end; ++p) {
      selected[static_cast<std::size_t>(p)] = true;
      any = any || is_listed(p);
    }
    if (!answers) {
      report_not_written(err, ref, catalogue.later_edition);
    } else if (!any) {
      report_no_reference(err, ref);
    }
    if (!any) listing.status = std::max(listing.status, no_reference);
  }

  // Catalogue order is the order of the chapters and annexes: one file at a time.
  std::vector<int> positions;
  for (const CatalogueDivision& division : catalogue.divisions) {
    positions.clear();
    for (int p = division.first_position; p < division.first_position + division.size; ++p) {
      if (selected[static_cast<std::size_t>(p)] && is_listed(p)) positions.push_back(p);
    }
    if (!positions.empty()) list_division(listing, division, positions);
    if (output.error != 0) break;
  }
  return finish_command_output(output, err, command_program, listing.status);
}

}  // namespace pendrel
