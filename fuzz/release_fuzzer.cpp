// Fuzzer for the readers of a later edition's text: one chapter or annex file
// of a release read as the manual's structure, and an edition file read into
// a catalogue.
//
// Input: a first byte choosing the part (even: chapter 3, odd: annex A), then
// the text, read both as the part's lines and as an edition file.
//
// Checks: no exception but a Failure of kind out_of_range; the part's items
// come in the text's order, each on a line of the text, its start at or just
// before it; an edition file that reads writes out as text that reads back
// the same; a catalogue made from the part's items names each by its reference.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/catalogue_builder.h"
#include "catalogue/edition_file.h"
#include "console/failure.h"
#include "indexer/release_text.h"

namespace {

[[noreturn]] void finding(const std::string& what) {
  std::fprintf(stderr, "release: %s\n", what.c_str());
  std::abort();
}

void require(bool holds, const char* what) {
  if (!holds) finding(what);
}

void part_text(const std::vector<std::string_view>& lines, bool annex) {
  pendrel::indexer::ReleasePart part{annex ? pendrel::indexer::PartKind::annex : pendrel::indexer::PartKind::chapter,
                                     annex ? "A" : "3", "rm-x.TXT", "chapx.doc"};
  pendrel::indexer::ReleaseText text = pendrel::indexer::read_release_lines(lines, part);
  long long last = 0;
  pendrel::CatalogueBuilder builder;
  std::string division;
  std::vector<std::string> taken;
  for (const pendrel::indexer::ReleaseItem& item : text.items) {
    require(item.line > last && item.line <= static_cast<long long>(lines.size()), "an item out of the text's order");
    require(item.start == item.line || item.start == item.line - 1, "a start line neither the item's nor the one before");
    last = item.line;
    pendrel::EditionReference reference{pendrel::indexer::item_reference(item), item.mark, item.deleted, item.title};
    try {
      pendrel::add_edition_reference(builder, division, reference);
      taken.push_back(reference.text);
    } catch (const pendrel::Failure& failure) {
      require(failure.kind == pendrel::FailureKind::out_of_range, "an item refused with a failure other than out_of_range");
    }
  }
  for (const pendrel::indexer::ReleaseProblem& problem : text.problems)
    require(problem.line >= 1 && problem.line <= static_cast<long long>(lines.size()) + 1, "a problem off the text");
  pendrel::BuiltCatalogue built = builder.build();
  require(built.catalogue.size == static_cast<int>(taken.size()), "the catalogue holds other than what was taken");
  for (int position = 0; position < built.catalogue.size; ++position)
    require(built.catalogue.manual_reference(position) == taken[static_cast<std::size_t>(position)],
            "the catalogue names an item otherwise");
}

void edition_file(std::string_view text) {
  pendrel::EditionFile edition;
  try {
    edition = pendrel::parse_edition_file(text);
  } catch (const pendrel::Failure& failure) {
    require(failure.kind == pendrel::FailureKind::out_of_range, "an edition file refused other than out_of_range");
    return;
  }
  std::string written = pendrel::edition_file_text(edition);
  require(pendrel::edition_file_text(pendrel::parse_edition_file(written)) == written,
          "an edition file did not read back as written");
  try {
    pendrel::edition_catalogue(edition);
  } catch (const pendrel::Failure& failure) {
    require(failure.kind == pendrel::FailureKind::out_of_range, "a catalogue refused other than out_of_range");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  bool annex = data[0] % 2 != 0;
  std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  std::vector<std::string_view> lines;
  for (std::size_t from = 0; from <= text.size();) {
    std::size_t end = text.find('\n', from);
    if (end == std::string_view::npos) end = text.size();
    lines.push_back(text.substr(from, end - from));
    from = end + 1;
  }
  part_text(lines, annex);
  edition_file(text);
  return 0;
}
