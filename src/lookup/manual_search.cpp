#include "lookup/manual_search.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "catalogue/catalogue.h"
#include "lookup/passage_lines.h"
#include "lookup/reference_text.h"
#include "viewer/plain_lines.h"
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
constexpr std::size_t short_line = passage_buffer_size;  // a shorter line is one piece

struct KeyStart {
  long long line = 0;
  int position = 0;
};

// The keys of a chapter that the index lists, by start line, then catalogue order.
std::vector<KeyStart> listed_keys(int chapter, const ReferenceIndex& index) {
  std::vector<KeyStart> keys;
  if (const CatalogueDivision* division = index.catalogue->find_chapter(chapter)) {
    for (int p = division->first_position; p < division->first_position + division->size; ++p) {
      int start = index.start_line[static_cast<std::size_t>(p)];
      if (start > 0) keys.push_back({start, p});
    }
  }
  std::stable_sort(keys.begin(), keys.end(), [](const KeyStart& a, const KeyStart& b) { return a.line < b.line; });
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
  std::ostream& out;
  const std::vector<SearchTerm>& terms;
  bool chapter = true;
  int chapter_number = 0;
  char annex = 0;
  const Catalogue* catalogue = nullptr;  // a chapter's, whose keys name its passages
  std::vector<KeyStart> keys;

  std::vector<TermScan> scans;
  ByteSet candidates;  // a byte of these is in every match
  bool skips = true;   // lines with no candidate byte are passed over in the file's buffer

  long long pieces = 0;  // pieces read so far
  long long file_lines = 0;
  long long annex_passages = 0;
  bool after_empty = true;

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

  // No candidate byte at file offsets [clean_from, candidate_at); one there when `candidate_seen`.
  std::uint64_t clean_from = 1, candidate_at = 0;
  bool candidate_seen = false;

  std::array<char, view_size> scratch;

  FileSearch(InputFile& f, std::ostream& o, const std::vector<SearchTerm>& t) : file(f), out(o), terms(t) {}
};

std::size_t window_capacity(const FileSearch& s) {
  std::size_t longest = 0;
  for (const TermScan& scan : s.scans) longest = std::max(longest, scan.longest);
  return window_text + view_size + longest + 64;
}

void prepare(FileSearch& s) {
  for (const SearchTerm& term : s.terms) {
    s.scans.push_back(prepare_term(term, 2 * blank_cap));  // a run may pass whole up to twice the cap
    add_folded_byte(s.candidates, s.scans.back().rarest);
    // A word holding a line end or a character the reader drops could match
    // across what the quick pass takes for a line: such a search reads every line.
    for (const std::string& word : term.words) {
      for (char c : word) {
        if (static_cast<unsigned char>(c) <= 0x1A) s.skips = false;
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

// Reads the line at `start` of the file again, through a handle of its own, and writes it.
void write_line_again(FileSearch& s, InputPosition start) {
  InputFile again;
  open_for_reading(again, s.file.name);
  seek_file(again, start);
  std::vector<char> piece(view_size);
  bool leading = true;
  while (!at_file_end(again)) {
    std::string_view text = read_line_view(again, piece);
    if (leading) {
      std::size_t first = text.find_first_not_of(' ');
      text = first == std::string_view::npos ? std::string_view() : text.substr(first);
      leading = text.empty();
    }
    s.out.write(text.data(), static_cast<std::streamsize>(text.size()));
    if (last_read_ended_line(again)) break;
  }
}

void close_passage(FileSearch& s) {
  if (s.passage < 0) return;
  if (std::all_of(s.found.begin(), s.found.end(), [](char f) { return f != 0; })) {
    if (s.chapter && s.passage > 0) {
      s.out << s.catalogue->manual_reference(s.keys[static_cast<std::size_t>(s.passage - 1)].position);
    } else if (s.chapter) {
      s.out << "Chapter " << s.chapter_number << " line " << s.first_file_line;
    } else {
      s.out << "Annex " << s.annex << " line " << s.first_file_line;
    }
    s.out << '\t';
    if (s.reread) {
      write_line_again(s, s.reread_at);
    } else {
      s.out << s.first_line;
    }
    if (s.matches > 1) s.out << "\t(" << s.matches - 1 << " more)";
    s.out << '\n';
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
  make_room(s, 1);
  if (s.dropping) {
    add_record(s, s.line_length);  // the line is no longer whole in the window
    s.dropping = false;
  }
  s.window[s.size++] = '\n';
  s.blank_run = 0;
  s.pieces += s.line_length / static_cast<long long>(passage_buffer_size) + 1;
  s.in_line = false;
  s.previous_clean = !s.line_has_candidate;
}

void count_annex_line(FileSearch& s, bool empty) {
  if (!empty && s.after_empty) ++s.annex_passages;
  s.after_empty = empty;
}

// One read of a line: the whole of it or a piece of a long one.
void take_text(FileSearch& s, std::string_view text, bool ends, InputPosition start) {
  if (!s.in_line) {
    ++s.file_lines;
    if (s.chapter && ends && is_page_footer(text)) {
      ++s.pieces;
      return;
    }
    if (!s.chapter) count_annex_line(s, ends && text.empty());
    s.in_line = true;
    s.line_length = 0;
    s.blank_run = 0;
    s.line_has_candidate = false;
    s.line = TextRecord{0, 0, s.pieces + 1, s.file_lines, std::max(s.annex_passages - 1, 0LL), start, true};
    add_record(s, 0);
  }
  if (s.skips && !s.line_has_candidate) {
    s.line_has_candidate =
        find_in_set(text.data(), text.data() + text.size(), s.candidates) < text.data() + text.size();
  }
  add_text(s, text);
  s.line_length += static_cast<long long>(text.size());
  if (ends) end_line(s);
}

// ---- lines passed over in the file's buffer ----------------------------

// The bytes at most Ctrl-Z (line ends, CR, FF, Ctrl-Z, other control
// characters) of a buffer, found sixteen at a time, one after another.
struct LowBytes {
  const char* bytes;
  std::size_t end;
  std::size_t block = 0;  // the block of sixteen `marks` stands for
  std::uint32_t marks = 0;

  LowBytes(const char* b, std::size_t e, std::size_t from) : bytes(b), end(e), block(from) { marks = marks_at(from); }

  std::uint32_t marks_at(std::size_t at) const {
#if defined(__SSE2__)
    if (at + 16 <= end) {
      const __m128i limit = _mm_set1_epi8(0x1A);
      __m128i held = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + at));
      return static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_min_epu8(held, limit), held)));
    }
#endif
    std::uint32_t m = 0;
    for (std::size_t i = 0; i < 16 && at + i < end; ++i) {
      if (static_cast<unsigned char>(bytes[at + i]) <= 0x1A) m |= 1u << i;
    }
    return m;
  }

  /// The first such byte at or after `at` (not before the last one asked for), or `end`.
  std::size_t next(std::size_t at) {
    if (at >= block + 16) {
      block = at;
      marks = marks_at(at);
    }
    std::uint32_t left = marks & (~0u << (at - block));
    while (left == 0) {
      block += 16;
      if (block >= end) return end;
      marks = left = marks_at(block);
    }
    return block + static_cast<std::size_t>(std::countr_zero(left));
  }
};

// Passes over the lines the buffer holds that no match can touch: each one
// piece long, ended by LF or CR LF with nothing dropped in it, holding no
// candidate byte, and neither do the lines of the searched text before and
// after it. True when it passed over any.
bool pass_clean_lines(FileSearch& s) {
  LineInput& in = s.file.input;
  if (!s.skips || s.in_line || !s.previous_clean || in.gap != 0 || in.begin >= in.end) return false;
  const char* b = in.buffer.get();
  const std::uint64_t held_from = in.end_offset - in.end;
  const std::uint64_t at = held_from + in.begin;
  bool cached = at >= s.clean_from && (s.candidate_seen ? at <= s.candidate_at : s.candidate_at == in.end_offset);
  if (!cached) {
    const char* c = find_in_set(b + in.begin, b + in.end, s.candidates);
    s.clean_from = at;
    s.candidate_at = held_from + static_cast<std::uint64_t>(c - b);
    s.candidate_seen = c < b + in.end;
  }
  const auto candidate = static_cast<std::size_t>(s.candidate_at - held_from);
  // Most lines are counted in blocks; then the last line of the searched
  // text counted so is taken back, with the footers after it, for the
  // line-by-line look below: it may be the line before a candidate.
  long long counted = 0;
  std::size_t begin = in.begin;
  if (s.chapter) {
    std::size_t to = count_plain_lines(b, begin, candidate, short_line, counted);
    while (to > begin) {
      std::size_t line_end = to - 1;  // its LF
      std::size_t line_start = begin;
      for (std::size_t i = line_end; i > begin; --i) {
        if (b[i - 1] == '\n') {
          line_start = i;
          break;
        }
      }
      std::size_t length = line_end - line_start - (line_end > line_start && b[line_end - 1] == '\r' ? 1 : 0);
      to = line_start;
      --counted;
      if (!(length > 0 && b[line_start] == ' ' && is_page_footer({b + line_start, length}))) break;
    }
    begin = to;
  }
  // Every line up to `passed_to` may go; a line of the searched text goes
  // only once the next one is seen to be clean, footers between them with it.
  std::size_t passed_to = begin;
  long long passed_lines = 0;
  long long annex_passages = s.annex_passages;
  bool after_empty = s.after_empty;
  long long lines = 0;
  bool pending = false;  // a line of the searched text waits for the next
  LowBytes low(b, in.end, begin);
  for (std::size_t start = begin;;) {
    std::size_t stop = low.next(start);
    std::size_t lf = stop;
    if (lf < in.end && b[lf] == '\r' && lf + 1 < in.end && b[lf + 1] == '\n') lf = low.next(lf + 1);
    if (lf >= in.end || b[lf] != '\n' || lf >= candidate) break;
    std::size_t length = stop - start;
    if (length >= short_line) break;
    bool footer = s.chapter && length > 0 && b[start] == ' ' && is_page_footer({b + start, length});
    if (!footer) {
      passed_to = start;
      passed_lines = lines;
      if (!s.chapter) {
        s.annex_passages = annex_passages;
        s.after_empty = after_empty;
        bool empty = length == 0;
        if (!empty && after_empty) ++annex_passages;
        after_empty = empty;
      }
      pending = true;
    }
    ++lines;
    start = lf + 1;
    if (!pending) {
      passed_to = start;
      passed_lines = lines;
    }
    if (lines == 16) break;  // the rest in blocks again, after a new call
  }
  passed_lines += counted;
  if (passed_lines == 0) return false;
  s.file_lines += passed_lines;
  s.pieces += passed_lines;
  seek_file(s.file, InputPosition{held_from + passed_to, true});
  return true;
}

bool search_file(FileSearch& s) {
  prepare(s);
  rewind_for_reading(s.file);
  for (;;) {
    if (at_file_end(s.file)) break;
    if (pass_clean_lines(s)) continue;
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
                         const std::vector<SearchTerm>& terms, std::ostream& out) {
  FileSearch s(file, out, terms);
  s.chapter = true;
  s.chapter_number = chapter;
  s.catalogue = index.catalogue;
  s.keys = listed_keys(chapter, index);
  return search_file(s);
}

bool search_annex_file(InputFile& file, char annex, const std::vector<SearchTerm>& terms, std::ostream& out) {
  FileSearch s(file, out, terms);
  s.chapter = false;
  s.annex = annex;
  return search_file(s);
}

}  // namespace pendrel
