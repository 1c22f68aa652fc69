#include "lookup/manual_search.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "catalogue/catalogue.h"
#include "lookup/clean_lines.h"
#include "lookup/passage_lines.h"
#include "viewer/term_scan.h"

namespace pendrel {
namespace {

// The searched text is the file's lines, each ended by LF, the pieces of a
// long line joined and page footers left out. It passes through a window:
// lines are added at its end, and when it is full every match that can be
// decided is counted and the rest carried to the front. Runs of blanks are
// held at most `blank_cap` long: that keeps every match shorter than the
// room a window keeps for what it carries.
constexpr std::size_t blank_cap = 64;
constexpr std::size_t view_size = 16 * 1024;             // the most of a line read at once
constexpr std::size_t window_text = 64 * 1024;           // what a window holds before it is searched
constexpr std::size_t record_limit = 1024;               // lines (and runs of dropped blanks) a window tells apart

struct KeyStart {
  long long line = 0;
  int position = 0;
};

// The keys of a chapter or an annex that the index lists, by start line, then catalogue order.
std::vector<KeyStart> listed_keys(const CatalogueDivision* division, const ReferenceIndex& index) {
  std::vector<KeyStart> keys;
  if (division) {
    for (int p = division->first_position; p < division->first_position + division->size; ++p) {
      int start = index.start_line[static_cast<std::size_t>(p)];
      if (start > 0) keys.push_back({start, p});
    }
  }
  // Catalogue order is mostly the files' order already.
  auto by_line = [](const KeyStart& a, const KeyStart& b) { return a.line < b.line; };
  if (!std::is_sorted(keys.begin(), keys.end(), by_line)) std::stable_sort(keys.begin(), keys.end(), by_line);
  return keys;
}

// Where a stretch of the searched text begins: a line, or its rest after dropped blanks.
struct TextRecord {
  long long text_at = 0;      // its place in the searched text
  long long line_offset = 0;  // characters of its line before it
  long long first_piece = 0;  // the line number of its line's first piece
  long long file_line = 0;    // its line's number among the file's lines
  long long region = 0;       // an annex's passage of the line
  InputPosition start;        // where its line begins in the file
  bool line_start = true;     // it begins its line
};

struct FileSearch {
  InputFile& file;
  const HitSink& sink;
  const std::vector<SearchTerm>& terms;
  bool chapter = true;
  int chapter_number = 0;
  char annex = 0;
  const Catalogue* catalogue = nullptr;  // a chapter's, whose keys name its passages
  std::vector<KeyStart> keys;
  bool footers = true;   // a chapter's page footers are left out; a later edition's text has none
  bool joins = false;    // an identifier broken at a line end with "_-" is one word (a later edition's text)
  bool joining = false;  // the line before ended so: this one goes on from it, its leading blanks left out
  bool join_line = false;  // the line being read ends so

  std::vector<TermScan> scans;
  CleanLineSkipper skipper;
  SearchedLines lines;  // read so far, or passed over

  std::unique_ptr<char[]> window;  // [0] the character before the text held, then the text
  std::size_t capacity = 0;
  std::size_t size = 1;
  long long base = 0;  // the searched text's place of window[1]
  std::vector<TextRecord> records;
  std::vector<ScanEvent> events;

  bool in_line = false;
  TextRecord line;  // the line being read
  long long line_length = 0;
  std::size_t blank_run = 0;
  bool dropping = false;  // blanks were dropped after the last character held
  bool line_has_candidate = false;
  bool previous_clean = true;  // the last line of the searched text holds no candidate byte

  long long passage = -1;
  std::vector<char> found;
  long long matches = 0;
  long long first_file_line = 0;
  std::string first_line;
  bool reread = false;  // the first line is too long to hold: read again when written
  InputPosition reread_at;
  bool any = false;

  std::array<char, view_size> scratch;

  FileSearch(InputFile& f, const HitSink& h, const std::vector<SearchTerm>& t) : file(f), sink(h), terms(t) {}
};

std::size_t window_capacity(const FileSearch& s) {
  std::size_t longest = 0;
  for (const TermScan& scan : s.scans) longest = std::max(longest, scan.longest);
  return window_text + view_size + longest + 64;
}

void prepare(FileSearch& s) {
  for (const SearchTerm& term : s.terms) {
    s.scans.push_back(prepare_term(term, 2 * blank_cap));  // a run may pass whole up to twice the cap
    add_folded_byte(s.skipper.candidates, s.scans.back().rarest);
    s.skipper.pairs.push_back(s.skipper.join_stops ? paired_part(s.scans.back().pair.word) : s.scans.back().pair);
    // A word holding a line end or a character the reader drops could match
    // across what the quick pass takes for a line: such a search reads every line.
    for (const std::string& word : term.words) {
      for (char c : word) {
        if (static_cast<unsigned char>(c) <= 0x1A) s.skipper.skips = false;
      }
    }
  }
  s.capacity = window_capacity(s);
  s.window.reset(new char[s.capacity]);
  s.window[0] = '\n';
  s.records.reserve(record_limit);
  s.events.resize(s.terms.size());
  s.found.assign(s.terms.size(), 0);
}

// ---- hits -------------------------------------------------------------

std::string_view without_leading_blanks(std::string_view text) {
  std::size_t first = text.find_first_not_of(' ');
  return first == std::string_view::npos ? std::string_view() : text.substr(first);
}

// Hands the passage found to the sink when it holds every term.
void close_passage(FileSearch& s) {
  if (s.passage < 0) return;
  if (std::all_of(s.found.begin(), s.found.end(), [](char f) { return f != 0; })) {
    PassageHit hit;
    hit.place.chapter = s.chapter ? s.chapter_number : 0;
    hit.place.annex = s.annex;
    if (s.chapter && s.passage > 0) {
      hit.place.catalogue = s.catalogue;
      hit.place.key_position = s.keys[static_cast<std::size_t>(s.passage - 1)].position;
    }
    hit.first_file_line = s.first_file_line;
    hit.first_line = s.first_line;
    hit.reread = s.reread;
    hit.reread_at = s.reread_at;
    hit.matches = s.matches;
    s.sink(hit);
    s.any = true;
  }
  s.passage = -1;
}

// The first matching line of a new passage: held when the window holds it whole.
void take_first_line(FileSearch& s, std::size_t record) {
  const TextRecord& r = s.records[record];
  s.first_file_line = r.file_line;
  s.reread = true;
  s.reread_at = r.start;
  std::size_t first = record;
  while (first > 0 && !s.records[first].line_start) --first;
  const TextRecord& begins = s.records[first];
  bool split = first + 1 < s.records.size() && !s.records[first + 1].line_start;
  if (!begins.line_start || begins.text_at < s.base || split) return;
  const char* from = s.window.get() + (begins.text_at - s.base + 1);
  const char* end = s.window.get() + s.size;
  const void* line_end = std::memchr(from, '\n', static_cast<std::size_t>(end - from));
  if (!line_end) return;
  s.first_line = without_leading_blanks({from, static_cast<std::size_t>(static_cast<const char*>(line_end) - from)});
  s.reread = false;
}

long long passage_of(const FileSearch& s, const TextRecord& r, long long at) {
  if (!s.chapter) return r.region;
  long long piece = r.first_piece + (r.line_offset + (at - r.text_at)) / static_cast<long long>(passage_buffer_size);
  auto after =
      std::upper_bound(s.keys.begin(), s.keys.end(), piece, [](long long l, const KeyStart& k) { return l < k.line; });
  return after - s.keys.begin();
}

void count_match(FileSearch& s, std::size_t term, std::size_t at, std::size_t& record) {
  long long text_at = s.base + static_cast<long long>(at) - 1;
  while (record + 1 < s.records.size() && s.records[record + 1].text_at <= text_at) ++record;
  long long id = passage_of(s, s.records[record], text_at);
  if (id != s.passage) {
    close_passage(s);
    s.passage = id;
    std::fill(s.found.begin(), s.found.end(), 0);
    s.matches = 0;
    take_first_line(s, record);
  }
  s.found[term] = 1;
  ++s.matches;
}

// Counts every match the window decides and carries the rest to its front.
// `final`: nothing follows what the window holds.
void search_window(FileSearch& s, bool final) {
  const char* text = s.window.get();
  for (std::size_t t = 0; t < s.scans.size(); ++t) s.events[t] = next_match(text, s.size, s.scans[t], 1, final);
  std::size_t record = 0;
  std::size_t keep = s.size;
  for (;;) {
    // The earliest event; an undecided one before a match at the same place.
    std::size_t next = s.events.size();
    for (std::size_t t = 0; t < s.events.size(); ++t) {
      const ScanEvent& e = s.events[t];
      if (e.result == ScanResult::none) continue;
      if (next == s.events.size() || e.at < s.events[next].at ||
          (e.at == s.events[next].at && e.result == ScanResult::undecided)) {
        next = t;
      }
    }
    if (next == s.events.size()) break;
    ScanEvent& e = s.events[next];
    if (e.result == ScanResult::undecided) {
      keep = e.at;
      break;
    }
    count_match(s, next, e.at, record);
    e = next_match(text, s.size, s.scans[next], e.at + 1, final);
  }
  // window[keep - 1] becomes the character before the text carried.
  std::size_t dropped = keep - 1;
  std::memmove(s.window.get(), s.window.get() + dropped, s.size - dropped);
  s.size -= dropped;
  s.base += static_cast<long long>(dropped);
  std::size_t first = 0;
  while (first + 1 < s.records.size() && s.records[first + 1].text_at <= s.base) ++first;
  s.records.erase(s.records.begin(), s.records.begin() + static_cast<std::ptrdiff_t>(first));
}

void make_room(FileSearch& s, std::size_t count) {
  if (s.size + count > s.capacity) search_window(s, false);
  // What is carried is shorter than a match; only a search term longer than the room asks for more.
  if (s.size + count > s.capacity) {
    std::unique_ptr<char[]> larger(new char[s.size + count]);
    std::memcpy(larger.get(), s.window.get(), s.size);
    s.window = std::move(larger);
    s.capacity = s.size + count;
  }
}

void add_record(FileSearch& s, long long line_offset) {
  if (s.records.size() == record_limit) search_window(s, false);
  TextRecord r = s.line;
  r.text_at = s.base + static_cast<long long>(s.size) - 1;
  r.line_offset = line_offset;
  r.line_start = line_offset == 0;
  s.records.push_back(r);
}

// True when the text may hold a run of blank_cap blanks or more (it surely
// does not when no aligned block of that many is all blanks, unless it is
// shorter than twice that).
bool may_hold_long_blank_run(std::string_view text) {
  for (std::size_t i = blank_cap - 1; i < text.size(); i += blank_cap) {
    if (text[i] != ' ') continue;
    std::size_t j = i;
    while (j > i + 1 - blank_cap && text[j - 1] == ' ') --j;
    if (j == i + 1 - blank_cap) return true;
  }
  return false;
}

void add_text(FileSearch& s, std::string_view text) {
  if ((s.blank_run == 0 || text.empty() || text.front() != ' ') && !may_hold_long_blank_run(text)) {
    make_room(s, text.size());
    std::memcpy(s.window.get() + s.size, text.data(), text.size());
    s.size += text.size();
    std::size_t trailing = text.size() - (text.find_last_not_of(' ') + 1);
    s.blank_run = trailing == text.size() ? s.blank_run + trailing : trailing;
    return;
  }
  // Blanks past blank_cap in a run are dropped; the text after them starts a record of its own.
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == ' ' && s.blank_run >= blank_cap) {
      s.dropping = true;
      continue;
    }
    make_room(s, 1);
    if (s.dropping) {
      add_record(s, s.line_length + static_cast<long long>(i));
      s.dropping = false;
    }
    s.window[s.size++] = c;
    s.blank_run = c == ' ' ? s.blank_run + 1 : 0;
  }
}

void end_line(FileSearch& s) {
  if (s.join_line) {
    // "defining_-" then "operator_symbol": the hyphen and the line end go,
    // and the next line's text follows the underscore.
    --s.size;  // the hyphen, the last character the line added
    s.joining = true;
    s.join_line = false;
  } else {
    make_room(s, 1);
    if (s.dropping) {
      add_record(s, s.line_length);  // the line is no longer whole in the window
      s.dropping = false;
    }
    s.window[s.size++] = '\n';
  }
  s.blank_run = 0;
  s.lines.pieces += s.line_length / static_cast<long long>(passage_buffer_size) + 1;
  s.in_line = false;
  s.previous_clean = !s.line_has_candidate;
}

void count_annex_line(FileSearch& s, bool empty) {
  if (!empty && s.lines.after_empty) ++s.lines.annex_passages;
  s.lines.after_empty = empty;
}

// Whether the text read holds a candidate. Text left in the file's buffer
// is the file's bytes as they stand, and the pass over the buffer may have
// told already: no candidate up to the one it found.
bool holds_candidate(const FileSearch& s, std::string_view text) {
  const LineInput& in = s.file.input;
  const CleanLineSkipper& k = s.skipper;
  const char* b = in.buffer.get();
  // The view may stand in the scratch buffer: std::less orders any two pointers.
  std::less<const char*> before;
  if (!text.empty() && b && !before(text.data(), b) && !before(b + in.end, text.data() + text.size())) {
    const std::uint64_t from = in.end_offset - in.end + static_cast<std::uint64_t>(text.data() - b);
    const std::uint64_t to = from + text.size();
    if (from >= k.clean_from && to <= k.candidate_at) return false;
    if (k.candidate_seen && from <= k.candidate_at && k.candidate_at < to) return true;
  }
  return find_candidate(k, text.data(), text.data() + text.size()) < text.data() + text.size();
}

// One read of a line: the whole of it or a piece of a long one.
void take_text(FileSearch& s, std::string_view text, bool ends, InputPosition start) {
  long long skipped = 0;  // leading blanks of a line that goes on from a broken identifier
  if (!s.in_line) {
    ++s.lines.file_lines;
    if (s.chapter && s.footers && ends && is_page_footer(text)) {
      ++s.lines.pieces;
      return;
    }
    if (!s.chapter) count_annex_line(s, ends && text.empty());
    s.in_line = true;
    s.line_length = 0;
    s.blank_run = 0;
    s.line_has_candidate = false;
    s.line = TextRecord{0, 0, s.lines.pieces + 1, s.lines.file_lines, std::max(s.lines.annex_passages - 1, 0LL), start, true};
    if (s.joining) {
      std::size_t first = text.find_first_not_of(' ');
      skipped = static_cast<long long>(first == std::string_view::npos ? text.size() : first);
      s.joining = false;
    }
    add_record(s, 0);
    s.records.back().line_offset = skipped;
  }
  if (skipped > 0) {
    s.line_length += skipped;
    text.remove_prefix(static_cast<std::size_t>(skipped));
  }
  if (s.joins && ends) s.join_line = text.ends_with("_-");
  if (s.skipper.skips && !s.line_has_candidate) s.line_has_candidate = holds_candidate(s, text);
  add_text(s, text);
  s.line_length += static_cast<long long>(text.size());
  if (ends) end_line(s);
}

bool search_file(FileSearch& s) {
  prepare(s);
  rewind_for_reading(s.file);
  for (;;) {
    if (at_file_end(s.file)) break;
    if (!s.in_line && !s.joining && s.previous_clean && pass_clean_lines(s.file, s.skipper, s.lines, s.chapter, s.footers))
      continue;
    InputPosition start = file_position(s.file);
    std::string_view text = read_line_view(s.file, s.scratch);
    take_text(s, text, last_read_ended_line(s.file), start);
  }
  if (s.in_line) end_line(s);
  search_window(s, true);
  close_passage(s);
  return s.any;
}

}  // namespace

bool search_chapter_file(InputFile& file, int chapter, const ReferenceIndex& index,
                         const std::vector<SearchTerm>& terms, const HitSink& sink) {
  FileSearch s(file, sink, terms);
  s.chapter = true;
  s.chapter_number = chapter;
  s.catalogue = index.catalogue;
  s.keys = listed_keys(index.catalogue->find_chapter(chapter), index);
  return search_file(s);
}

bool search_edition_file(InputFile& file, int division, const ReferenceIndex& index,
                         const std::vector<SearchTerm>& terms, const HitSink& sink) {
  const CatalogueDivision& of = index.catalogue->divisions[static_cast<std::size_t>(division)];
  FileSearch s(file, sink, terms);
  s.chapter = true;  // its passages are its references', an annex's too
  s.chapter_number = of.chapter;
  s.annex = of.annex;
  s.catalogue = index.catalogue;
  s.keys = listed_keys(&of, index);
  s.footers = false;
  s.joins = true;
  // An identifier broken at a line end after an underscore is whole in no
  // line: for one term holding one, the lines that end so are read, and the
  // pair is looked for in a part of its word that no break parts. Several
  // terms look for single bytes, which a join does not part.
  if (terms.size() == 1) {
    for (const std::string& word : terms.front().words) {
      if (word.find('_') != std::string::npos) s.skipper.join_stops = true;
    }
  }
  return search_file(s);
}

bool search_edition_file(InputFile& file, int division, const ReferenceIndex& index,
                         const std::vector<SearchTerm>& terms, CommandOutput& out) {
  return search_edition_file(file, division, index, terms,
                             [&](const PassageHit& hit) { write_hit(out, hit, file.name); });
}

bool search_annex_file(InputFile& file, char annex, const std::vector<SearchTerm>& terms, const HitSink& sink) {
  FileSearch s(file, sink, terms);
  s.chapter = false;
  s.annex = annex;
  return search_file(s);
}

bool search_chapter_file(InputFile& file, int chapter, const ReferenceIndex& index,
                         const std::vector<SearchTerm>& terms, CommandOutput& out) {
  return search_chapter_file(file, chapter, index, terms, [&](const PassageHit& hit) { write_hit(out, hit, file.name); });
}

bool search_annex_file(InputFile& file, char annex, const std::vector<SearchTerm>& terms, CommandOutput& out) {
  return search_annex_file(file, annex, terms, [&](const PassageHit& hit) { write_hit(out, hit, file.name); });
}

}  // namespace pendrel
