#include "lookup/manual_search.h"

#include <algorithm>
#include <string_view>

#include "catalogue/catalogue.h"
#include "lookup/passage_walk.h"
#include "lookup/reference_text.h"

namespace pendrel {
namespace {

struct KeyStart {
  long long line = 0;
  int position = 0;
};

// The keys of a chapter that the index lists, by start line, then catalogue order.
std::vector<KeyStart> listed_keys(int chapter, const ReferenceIndex& index) {
  std::vector<KeyStart> keys;
  for (const CatalogueNode& node : catalogue_nodes()) {
    if (node.chapter != chapter) continue;
    for (int p = node.position; p <= node.position + node.paragraphs; ++p) {
      int start = index.start_line[static_cast<std::size_t>(p)];
      if (start > 0) keys.push_back({start, p});
    }
  }
  std::stable_sort(keys.begin(), keys.end(), [](const KeyStart& a, const KeyStart& b) { return a.line < b.line; });
  return keys;
}

std::string_view line_text(const SearchedText& text, std::size_t line) {
  std::size_t begin = text.line_start[line];
  std::string_view rest = std::string_view(text.text).substr(begin);
  rest = rest.substr(0, rest.find('\n'));
  std::size_t first = rest.find_first_not_of(' ');
  return first == std::string_view::npos ? std::string_view() : rest.substr(first);
}

// Passages are numbered 0 .. count-1 in the order of the file's lines.
// region_of(line, offset) gives the passage of a match; name_of(passage, line) its reference.
template <typename RegionOf, typename NameOf>
std::vector<SearchHit> search_passages(const SearchedText& text, const std::vector<SearchTerm>& terms,
                                       std::size_t count, RegionOf region_of, NameOf name_of) {
  constexpr std::size_t none = static_cast<std::size_t>(-1);
  const std::size_t term_count = terms.size();
  std::vector<unsigned char> found(count * term_count, 0);
  std::vector<long long> matches(count, 0);
  std::vector<std::size_t> first_line(count, none);
  for (std::size_t t = 0; t < term_count; ++t) {
    std::size_t line = 0;
    for (std::size_t pos = find_term(text.lowered, terms[t], 0); pos != std::string::npos;
         pos = find_term(text.lowered, terms[t], pos + 1)) {
      while (line + 1 < text.line_start.size() && text.line_start[line + 1] <= pos) ++line;
      std::size_t region = region_of(line, pos - text.line_start[line]);
      found[region * term_count + t] = 1;
      ++matches[region];
      first_line[region] = std::min(first_line[region], line);
    }
  }
  std::vector<SearchHit> hits;
  for (std::size_t r = 0; r < count; ++r) {
    if (matches[r] == 0) continue;
    auto begin = found.begin() + static_cast<std::ptrdiff_t>(r * term_count);
    if (!std::all_of(begin, begin + static_cast<std::ptrdiff_t>(term_count), [](unsigned char f) { return f; })) {
      continue;
    }
    hits.push_back({name_of(r, first_line[r]), std::string(line_text(text, first_line[r])), matches[r] - 1});
  }
  return hits;
}

}  // namespace

SearchedText read_searched_text(InputFile& file, bool skip_footers) {
  SearchedText searched;
  Passage whole_file;  // from the first line to the end of the file
  whole_file.open_ended = true;
  whole_file.start_line = 1;
  PassageWalk walk{file, whole_file};
  start_walk(walk);
  long long file_lines = 0;
  bool continues_line = false;
  while (walk_goes_on(walk)) {
    PassagePiece piece = next_piece(walk);
    if (!continues_line) {
      ++file_lines;
      if (skip_footers && piece.ends_line && piece.footer) continue;
      searched.line_start.push_back(searched.text.size());
      searched.first_piece.push_back(piece.line);
      searched.file_line.push_back(file_lines);
    }
    searched.text += piece.text;
    continues_line = !piece.ends_line;
    if (!continues_line) searched.text += '\n';
  }
  if (continues_line) searched.text += '\n';
  searched.lowered = lower_case(searched.text);
  return searched;
}

std::vector<SearchHit> search_chapter_text(const SearchedText& text, int chapter, const ReferenceIndex& index,
                                           const std::vector<SearchTerm>& terms) {
  std::vector<KeyStart> keys = listed_keys(chapter, index);
  // Passage 0 holds the lines before the first listed key; passage i > 0 is keys[i - 1]'s.
  auto passage_at = [&](long long at) {
    auto after =
        std::upper_bound(keys.begin(), keys.end(), at, [](long long l, const KeyStart& k) { return l < k.line; });
    return static_cast<std::size_t>(after - keys.begin());
  };
  // The passage of each line's first piece, in one pass over lines and keys.
  std::vector<std::size_t> line_passage(text.first_piece.size());
  std::size_t passage = 0;
  for (std::size_t line = 0; line < line_passage.size(); ++line) {
    while (passage < keys.size() && keys[passage].line <= text.first_piece[line]) ++passage;
    line_passage[line] = passage;
  }
  auto region_of = [&](std::size_t line, std::size_t offset) {
    if (offset < passage_buffer_size) return line_passage[line];
    return passage_at(text.first_piece[line] + static_cast<long long>(offset / passage_buffer_size));
  };
  auto name_of = [&](std::size_t region, std::size_t line) {
    if (region == 0) return "Chapter " + std::to_string(chapter) + " line " + std::to_string(text.file_line[line]);
    return manual_reference(keys[region - 1].position);
  };
  return search_passages(text, terms, keys.size() + 1, region_of, name_of);
}

std::vector<SearchHit> search_annex_text(const SearchedText& text, char annex, const std::vector<SearchTerm>& terms) {
  // A passage begins at every non-empty line that follows an empty line or begins the file.
  std::vector<std::size_t> region(text.line_start.size(), 0);
  std::size_t count = 0;
  bool after_empty = true;
  for (std::size_t line = 0; line < region.size(); ++line) {
    bool empty = text.text[text.line_start[line]] == '\n';
    if (!empty && after_empty) ++count;
    after_empty = empty;
    region[line] = count == 0 ? 0 : count - 1;
  }
  auto region_of = [&](std::size_t line, std::size_t) { return region[line]; };
  auto name_of = [&](std::size_t, std::size_t line) {
    return "Annex " + std::string(1, annex) + " line " + std::to_string(text.file_line[line]);
  };
  return search_passages(text, terms, std::max<std::size_t>(count, 1), region_of, name_of);
}

}  // namespace pendrel
