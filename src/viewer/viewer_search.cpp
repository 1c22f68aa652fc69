/*
 * Turns a typed answer into a search, then uses it to skip buffered lines, mark matches in a line
 * and report failure. search_of decides once whether the search can match at all, and the skipping
 * and marking functions test that flag before they look at any text.
 */
#include "viewer/viewer_search.h"

#include <string>

#include "console/concat.h"
#include "screen/screen.h"
#include "viewer/pieces_before_word.h"

namespace pendrel {

LastSearch search_of(const ViewerAnswer& answer) {
  LastSearch search;
  if (auto words = search_words(answer.words)) search.words = std::move(*words);
  // Words cut at the limit would match lines that lack the rest of the phrase, so such a search
  // finds nothing.
  search.never_found = answer.words_cut || search.words.words.empty();
  return search;
}

bool pass_lines_without_words(LineInput& in, const LastSearch& search, std::size_t piece, long long& lines) {
  if (search.never_found || reads_console(in) || in.gap != 0 || in.begin >= in.end) return false;
  long long counted = 0;
  std::size_t to = count_pieces_before_word(in.buffer.get(), in.begin, in.end, piece, search.words.scan.pair, counted);
  // Nothing was passed: the input and the caller's count stay untouched.
  if (to == in.begin) return false;
  lines += counted;
  // Turns a buffer index into a file offset: with end_offset 5000, end 1000 and to 300, reading
  // goes on at 4300.
  seek_input(in, InputPosition{in.end_offset - in.end + to, true});
  return true;
}

std::vector<Marked> search_marks(std::string_view line, const LastSearch& search, std::size_t most) {
  std::vector<Marked> marks;
  if (search.never_found) return marks;
  const std::vector<std::string>& words = search.words.words;
  std::size_t from = 0;
  while (marks.size() < most && from < line.size()) {
    ScanEvent found = next_match(line.data(), line.size(), search.words.scan, from, true);
    if (found.result != ScanResult::match) break;
    // The words of the phrase, blanks between them.
    std::size_t end = found.at;
    // The match gives only its start, so the end is walked word by word: for "task force" in "the
    // task   force" it goes from 4 to 8, over the blanks to 11, then to 16.
    for (std::size_t i = 0; i < words.size(); ++i) {
      if (i > 0) end = std::min(line.find_first_not_of(' ', end), line.size());
      end = std::min(end + words[i].size(), line.size());
    }
    // A match of no length would leave from where it was and repeat the loop without end.
    if (end <= found.at) break;
    marks.push_back({found.at, end});
    from = end;
  }
  return marks;
}

void report_not_found(Console& console, const LastSearch& search) {
  std::string note = concat("Not found: ", search.words.phrase);
  const std::size_t width = static_cast<std::size_t>(text_width(console.screen));
  // A long phrase is cut to the text width, so the note keeps to its one row.
  if (note.size() > width) note.resize(width);
  write_text(console, concat("\x1b[", std::to_string(note_row(console.screen)), ";1H"));
  // A terminal's row is erased first, as blanks would cover an older note.
  if (console.at_terminal) write_text(console, "\x1b[K");
  write_padded_line(console, note, width);
}

}  // namespace pendrel
