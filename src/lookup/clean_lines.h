// The lines of a file that --search passes over in the file's read buffer
// without reading them: plain lines (viewer/plain_lines.h) one piece long,
// holding no byte that every match holds, and neither do the lines of the
// searched text before and after them; page footers of a chapter go with
// them. What it owns: those bytes, and where the last one stood in the file.
#pragma once

#include <cstdint>
#include <vector>

#include "console/input_file.h"
#include "viewer/term_scan.h"

namespace pendrel {

/// What a search of one file has counted so far, read or passed over.
struct SearchedLines {
  long long pieces = 0;          // pieces, as the index counts lines
  long long file_lines = 0;      // lines of the file
  long long annex_passages = 0;  // an annex's runs of non-empty lines begun
  bool after_empty = true;       // an annex's last line was empty
};

/// The skipper of one file's search.
struct CleanLineSkipper {
  ByteSet candidates;  // a byte of these is in every match
  std::vector<PairedWord> pairs;  // each term's pair in its word: a line without any holds no match
  bool skips = true;   // lines with no candidate byte are passed over in the file's buffer
  bool join_stops = false;  // a line that ends in "_-" goes on in the next: it is read, never passed over
  // No candidate byte at file offsets [clean_from, candidate_at); one there when `candidate_seen`.
  std::uint64_t clean_from = 1, candidate_at = 0;
  bool candidate_seen = false;
};

/// The first candidate in [p, e), or e: the pair of the one term, or a
/// byte of any of several terms.
const char* find_candidate(const CleanLineSkipper& skipper, const char* p, const char* e);

/// Passes over the clean lines that the file's buffer holds from where it
/// stands, a line start after a line of the searched text that holds no
/// candidate byte, and counts them; `chapter`: page footers go with them
/// (unless `footers` is false: a later edition's text has none), else an
/// annex's passages are counted. True when it passed over any.
bool pass_clean_lines(InputFile& file, CleanLineSkipper& skipper, SearchedLines& lines, bool chapter,
                      bool footers = true);

}  // namespace pendrel
