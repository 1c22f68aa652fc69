#include "lookup/clean_lines.h"

#include <bit>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "lookup/passage_lines.h"
#include "viewer/plain_lines.h"

namespace pendrel {
namespace {

constexpr std::size_t short_line = passage_buffer_size;  // a shorter line is one piece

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

}  // namespace

const char* find_candidate(const CleanLineSkipper& skipper, const char* p, const char* e) {
  return skipper.pairs.size() == 1 ? find_paired_word(p, e, skipper.pairs.front()) : find_in_set(p, e, skipper.candidates);
}

namespace {

// The first "_-" in [p, e) that ends its line (LF or CR LF after it), or e.
const char* find_join_end(const char* p, const char* e) {
  static const BytePair underscore_hyphen{'_', '-', 1, true};
  for (const char* at = find_pair(p, e, underscore_hyphen); at < e; at = find_pair(at + 1, e, underscore_hyphen)) {
    const char* after = at + 2;
    if (after >= e || *after == '\n' || (*after == '\r' && (after + 1 >= e || after[1] == '\n'))) return at;
  }
  return e;
}

}  // namespace

bool pass_clean_lines(InputFile& file, CleanLineSkipper& skipper, SearchedLines& lines, bool chapter, bool footers) {
  LineInput& in = file.input;
  if (!skipper.skips || in.gap != 0 || in.begin >= in.end) return false;
  const char* b = in.buffer.get();
  const std::uint64_t held_from = in.end_offset - in.end;
  const std::uint64_t at = held_from + in.begin;
  bool cached = at >= skipper.clean_from && (skipper.candidate_seen ? at <= skipper.candidate_at : skipper.candidate_at == in.end_offset);
  if (!cached) {
    const char* c = find_candidate(skipper, b + in.begin, b + in.end);
    if (skipper.join_stops) c = find_join_end(b + in.begin, c);
    skipper.clean_from = at;
    skipper.candidate_at = held_from + static_cast<std::uint64_t>(c - b);
    skipper.candidate_seen = c < b + in.end;
  }
  const auto candidate = static_cast<std::size_t>(skipper.candidate_at - held_from);
  // Most lines are counted in blocks; then the last line of the searched
  // text counted so is taken back, with the footers after it, for the
  // line-by-line look below: it may be the line before a candidate.
  long long counted = 0;
  std::size_t begin = in.begin;
  if (chapter) {
    std::size_t last_start = begin;
    std::size_t to = count_plain_lines(b, begin, candidate, short_line, counted, last_start);
    for (bool first = true; to > begin; first = false) {
      std::size_t line_end = to - 1;  // its LF
      std::size_t line_start = begin;
      if (first) {
        line_start = last_start;
      } else {
        for (std::size_t i = line_end; i > begin; --i) {
          if (b[i - 1] == '\n') {
            line_start = i;
            break;
          }
        }
      }
      to = line_start;
      --counted;
      // An FF after the LF before the line is passed over when it is read.
      if (line_start > begin && b[line_start] == '\f') ++line_start;
      std::size_t length = line_end - line_start - (line_end > line_start && b[line_end - 1] == '\r' ? 1 : 0);
      if (!(footers && length > 0 && b[line_start] == ' ' && is_page_footer({b + line_start, length}))) break;
    }
    begin = to;
  }
  // Every line up to `passed_to` may go; a line of the searched text goes
  // only once the next one is seen to be clean, footers between them with it.
  std::size_t passed_to = begin;
  long long passed_lines = 0;
  long long annex_passages = lines.annex_passages;
  bool after_empty = lines.after_empty;
  long long seen = 0;
  bool pending = false;  // a line of the searched text waits for the next
  LowBytes low(b, in.end, begin);
  for (std::size_t start = begin;;) {
    std::size_t stop = low.next(start);
    std::size_t lf = stop;
    if (lf < in.end && b[lf] == '\r' && lf + 1 < in.end && b[lf + 1] == '\n') lf = low.next(lf + 1);
    if (lf >= in.end || b[lf] != '\n' || lf >= candidate) break;
    std::size_t length = stop - start;
    if (length >= short_line) break;
    bool footer = chapter && footers && length > 0 && b[start] == ' ' && is_page_footer({b + start, length});
    if (!footer) {
      passed_to = start;
      passed_lines = seen;
      if (!chapter) {
        lines.annex_passages = annex_passages;
        lines.after_empty = after_empty;
        bool empty = length == 0;
        if (!empty && after_empty) ++annex_passages;
        after_empty = empty;
      }
      pending = true;
    }
    ++seen;
    start = lf + 1;
    if (!pending) {
      passed_to = start;
      passed_lines = seen;
    }
    if (seen == 16) break;  // the rest in blocks again, after a new call
  }
  passed_lines += counted;
  if (passed_lines == 0) return false;
  lines.file_lines += passed_lines;
  lines.pieces += passed_lines;
  seek_file(file, InputPosition{held_from + passed_to, true});
  return true;
}

}  // namespace pendrel
