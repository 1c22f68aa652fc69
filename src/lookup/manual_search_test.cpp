// The streamed search against a plain one: the old way of holding a file's
// text whole, read through the display's own passage walk, searched line by
// line with find_term. Random data sets of words, phrases across line ends and
// window edges, long lines, runs of blanks, CR, FF, Ctrl-Z, NULs, page footers
// and files cut short give the same output.
#include "lookup/manual_search.h"

#include <algorithm>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "catalogue/catalogue.h"
#include "lookup/passage_walk.h"
#include "lookup/reference_text.h"
#include "support/command_run.h"
#include "support/first_edition_keys.h"
#include "support/temp_folder.h"

namespace pendrel {
namespace {

// ---- the plain search -------------------------------------------------

struct SearchedText {
  std::string text;                     // the lines, each ended by LF; the pieces of a long line joined
  std::string lowered;                  // the same in lower case
  std::vector<std::size_t> line_start;  // where each line begins in `text`
  std::vector<long long> first_piece;   // the line number of its first piece, counted as the display counts
  std::vector<long long> file_line;     // its number among the file's lines, from 1
};

struct SearchHit {
  std::string where;
  std::string line;
  long long more = 0;
};

struct KeyStart {
  long long line = 0;
  int position = 0;
};

// The keys of a chapter that the index lists, by start line, then catalogue order.
std::vector<KeyStart> listed_keys(int chapter, const ReferenceIndex& index) {
  std::vector<KeyStart> keys;
  for (const CatalogueNode& node : catalogue_nodes()) {
    if (first_edition().chapter_of(node.position) != chapter) continue;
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

std::string hit_lines(const std::vector<SearchHit>& hits) {
  std::string out;
  for (const SearchHit& hit : hits) {
    out += hit.where + "\t" + hit.line;
    if (hit.more > 0) out += "\t(" + std::to_string(hit.more) + " more)";
    out += "\n";
  }
  return out;
}

// ---- random data sets ---------------------------------------------------

constexpr std::string_view vocabulary[] = {
    "static", "Static", "STATIC", "run",  "Run",    "time", "TIME",     "runtime",
    "x",      "a",      "zebra",  "the",  ":=",     "1-1",  "run_time", "\xc3\xa9t\xc3\xa9",
    "end;",   "(x)",    "tail",   "Tail", "static2"};

// Text without most terms' rarest bytes, so that whole stretches are passed over.
constexpr std::string_view filler[] = {"hello", "lovely", "and", "poet", "go", "fine", "we", "see", "deep", "ideas"};

struct RandomText {
  std::mt19937 random;
  std::string bytes;
  bool sparse = false;  // mostly filler

  explicit RandomText(unsigned seed) : random(seed) {}
  std::size_t below(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random); }
  bool one_in(std::size_t n) { return below(n) == 0; }

  void separator() {
    std::size_t kind = below(40);
    if (kind < 20)
      bytes += ' ';
    else if (kind < 24)
      bytes += "\r\n";
    else if (kind < 26)
      bytes += '\n';
    else if (kind < 28)
      bytes += "  ";
    else if (kind < 29)
      bytes += '\r';
    else if (kind < 30)
      bytes += '\f';
    else if (kind < 31)
      bytes += '\x1a';
    else if (kind < 32)
      bytes += "\r\n\f";
    else if (kind < 33)
      bytes += "\r\n\r\n";
    else if (kind < 34)
      bytes += std::string(below(300), ' ');
    else if (kind < 35)
      bytes += "\r\n" + std::string(30, ' ') + std::to_string(below(200)) + "\r\n";  // a page footer
    else if (kind < 36)
      bytes += std::string(1, '\0');
    else if (kind < 37)
      bytes += "\n" + std::string(below(40), ' ') + "\n";
    else if (kind < 38 && one_in(4))
      bytes += std::string(below(70000), ' ');  // longer than a window
    else
      bytes += ' ';
  }

  void long_line() {
    // A line of a length near a multiple of the piece length, or far longer than a window.
    std::size_t length = one_in(3) ? 156 * (1 + below(3)) + below(3) - 1 : below(80000);
    std::string_view word = vocabulary[below(std::size(vocabulary))];
    std::string line;
    while (line.size() < length) {
      line += word;
      line += one_in(3) ? "" : " ";
    }
    line.resize(length);
    bytes += line + (one_in(2) ? "\r\n" : "\n");
  }

  std::string make(std::size_t size) {
    while (bytes.size() < size) {
      if (one_in(200)) {
        long_line();
      } else {
        bytes += sparse && !one_in(30) ? filler[below(std::size(filler))] : vocabulary[below(std::size(vocabulary))];
        separator();
      }
    }
    if (one_in(3)) bytes.resize(below(bytes.size() + 1));  // a file cut short
    return bytes;
  }

  std::vector<std::string> operands() {
    std::vector<std::string> words;
    std::size_t count = 1 + below(3);
    for (std::size_t i = 0; i < count; ++i) {
      std::string operand(vocabulary[below(std::size(vocabulary))]);
      for (std::size_t extra = below(3); extra > 0; --extra) {
        operand += std::string(1 + below(2), ' ');
        operand += vocabulary[below(std::size(vocabulary))];
      }
      words.push_back(operand);
    }
    return words;
  }
};

// Start lines for some of chapter 1's keys, anywhere in the file and beyond it.
ReferenceIndex random_index(RandomText& random, long long lines) {
  ReferenceIndex index(first_edition());
  for (const CatalogueNode& node : catalogue_nodes()) {
    if (first_edition().chapter_of(node.position) != 1) continue;
    for (int p = node.position; p <= node.position + node.paragraphs; ++p) {
      if (random.one_in(3)) {
        index.start_line[static_cast<std::size_t>(p)] =
            1 + static_cast<int>(random.below(static_cast<std::size_t>(lines) + 10));
      }
    }
  }
  return index;
}

long long pieces_of(const std::string& name) {
  InputFile file;
  open_for_reading(file, name);
  return count_passage_lines(file);
}

std::string streamed(const std::string& name, bool chapter, const ReferenceIndex& index,
                     const std::vector<SearchTerm>& terms) {
  InputFile file;
  open_for_reading(file, name);
  std::string written;
  CommandOutput out(test::string_sink(written));
  bool any = chapter ? search_chapter_file(file, 1, index, terms, out) : search_annex_file(file, 'B', terms, out);
  write_held(out);
  EXPECT_EQ(any, !written.empty());
  return written;
}

std::string plain(const std::string& name, bool chapter, const ReferenceIndex& index,
                  const std::vector<SearchTerm>& terms) {
  InputFile file;
  open_for_reading(file, name);
  SearchedText text = read_searched_text(file, chapter);
  return hit_lines(chapter ? search_chapter_text(text, 1, index, terms) : search_annex_text(text, 'B', terms));
}

std::string shown(const std::vector<std::string>& operands) {
  std::string all;
  for (const std::string& operand : operands) all += "[" + operand + "] ";
  return all;
}

TEST(ManualSearch, StreamedSearchAnswersAsThePlainOne) {
  test::TempFolder folder;
  const std::string name = folder.name("chapter.doc");
  int hits = 0;
  for (unsigned seed = 1; seed <= 120; ++seed) {
    RandomText random(seed);
    std::size_t size = random.one_in(4) ? 150000 + random.below(150000) : random.below(20000);
    random.sparse = random.one_in(2);
    test::write_file(name, random.make(size));
    bool chapter = !random.one_in(4);
    ReferenceIndex index = random_index(random, pieces_of(name));
    for (int round = 0; round < 6; ++round) {
      std::vector<std::string> operands = random.operands();
      std::vector<SearchTerm> terms = search_terms(operands);
      SCOPED_TRACE("seed " + std::to_string(seed) + (chapter ? " chapter " : " annex ") + shown(operands));
      std::string expected = plain(name, chapter, index, terms);
      ASSERT_EQ(streamed(name, chapter, index, terms), expected);
      hits += static_cast<int>(std::count(expected.begin(), expected.end(), '\n'));
    }
  }
  EXPECT_GT(hits, 200);  // the data sets are found in, not only searched
}

// A phrase whose line end falls on every place around the edge of the file's
// buffer and of the search's window.
TEST(ManualSearch, PhrasesAcrossBufferAndWindowEdges) {
  test::TempFolder folder;
  const std::string name = folder.name("chapter.doc");
  const std::string filler = "Each line is short enough for the screen.\r\n";
  std::vector<SearchTerm> terms = search_terms({"run time", "static"});
  ReferenceIndex index(first_edition());
  index.start_line[static_cast<std::size_t>(catalogue_nodes()[1].position)] = 2;
  for (std::size_t edge : {std::size_t{1} << 16, (std::size_t{1} << 16) + (std::size_t{1} << 14)}) {
    for (std::size_t shift = 0; shift < 24; ++shift) {
      std::string text;
      while (text.size() + filler.size() + shift + 6 < edge) text += filler;
      text += std::string(edge - shift - 6 - text.size(), 'x') + " static run\r\n    Time tail\r\n";
      text += filler + "RUN \r\n TIME static\r\n";
      test::write_file(name, text);
      SCOPED_TRACE("edge " + std::to_string(edge) + " shift " + std::to_string(shift));
      ASSERT_EQ(streamed(name, true, index, terms), plain(name, true, index, terms));
      ASSERT_EQ(streamed(name, false, index, terms), plain(name, false, index, terms));
    }
  }
}

}  // namespace
}  // namespace pendrel
