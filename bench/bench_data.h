// The benchmark data set: a full data set sized like the real manual. It
// holds the sample manual's menus and notices, an index listing all 2392
// references, chapter files of about 2,400 lines with page footers and form
// feeds, a 30,000-line foreword and a 300,000-line postscript document.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "sample_manual.h"

namespace pendrel::bench {

inline constexpr int chapter_lines = 2400;
inline constexpr int foreword_lines = 30000;
inline constexpr int postscript_lines = 300000;

/// The most lines an index can give as a start line.
inline constexpr int index_line_limit = 32767;

/// Every file of the benchmark data set, paths relative to its folder. At
/// `scale` > 1 the chapter files hold `scale` times the lines, the index
/// recomputed for them, while they fit in index_line_limit; past that each
/// chapter file is the scale-1 one repeated `scale` times under the scale-1
/// index (see scaled_by_repeating). The annexes are repeated `scale` times;
/// the foreword and the postscript document are written at scale 1 only.
std::vector<sample::SampleFile> make_bench_data(int scale = 1);

/// True when make_bench_data(scale) repeats the chapter files instead of
/// writing them and their index anew.
bool scaled_by_repeating(int scale);

/// The first and the last line of a long document, each found nowhere else
/// in it: a session that shows them has shown the document from its start
/// to its end. The last line holds the one word that only it holds.
inline constexpr std::string_view document_first_line = "The first line of this document.";
inline constexpr std::string_view document_last_line = "The last line of this document: finis.";
inline constexpr std::string_view document_last_word = "finis";

/// A document of about `lines` text lines of at most 83 characters (some
/// take two rows), a page footer and a form feed after every 54 of them,
/// from document_first_line to document_last_line.
std::string long_document(int lines);

/// The answers that look up 3 / 5.4 / 9 style references: `count` references
/// of `chapter`, drawn by a fixed seed, each shown once and left with E.
/// Starts at the main menu, ends back at it.
std::string lookup_answers(int chapter, int count);

/// The answers that pass both start-up notices of the data set.
std::string startup_answers();

}  // namespace pendrel::bench
