// Searching one file of the manual for terms, streamed: the file is read once
// through its handle's buffer, line by line as the reader reads it (the lines
// no match can touch passed over unread, clean_lines.h), through a window in
// which the terms are scanned for (term_scan.h), and cut into passages; every
// passage that holds all the terms is one hit, handed to a sink
// (search_hits.h) that writes it as a line.
// In a chapter file a passage runs from the start line of a key that the
// index lists to the next such start line, so a hit belongs to the innermost
// reference: the key with the greatest start line at or before it, the later
// key in catalogue order when two start on the same line. An annex has no
// references: its passages are its runs of non-empty lines. Memory stays the
// same whatever the size of the file or of its lines.
#pragma once

#include <vector>

#include "catalogue/reference_index.h"
#include "console/input_file.h"
#include "lookup/search_hits.h"
#include "lookup/word_search.h"

namespace pendrel {

/// Searches an open chapter file from its first line, page footers left out,
/// and writes a line for each hit to `out`, in the order of the file: where
/// (3.5.4(9); Chapter 3 line 2 before the first listed key), a tab, the
/// passage's first matching line without its leading blanks, and a tab and
/// "(N more)" when it has N further matches. True when it wrote any.
bool search_chapter_file(InputFile& file, int chapter, const ReferenceIndex& index,
                         const std::vector<SearchTerm>& terms, CommandOutput& out);

/// The same for the open file of annex `annex`: where is "Annex B line 12".
bool search_annex_file(InputFile& file, char annex, const std::vector<SearchTerm>& terms, CommandOutput& out);

/// The same for a later edition's file of the catalogue's division
/// `division` (its index), a chapter's or an annex's: its references name
/// the hits (before the first, "Chapter 3 line 2" or "Annex A line 2"), no
/// line is left out as a page footer, and an identifier that the text breaks
/// at a line end with "_-" (defining_- / operator_symbol) is one word.
bool search_edition_file(InputFile& file, int division, const ReferenceIndex& index,
                         const std::vector<SearchTerm>& terms, CommandOutput& out);

/// The searches above, each hit handed to `sink` in place of a line written.
bool search_chapter_file(InputFile& file, int chapter, const ReferenceIndex& index,
                         const std::vector<SearchTerm>& terms, const HitSink& sink);
bool search_annex_file(InputFile& file, char annex, const std::vector<SearchTerm>& terms, const HitSink& sink);
bool search_edition_file(InputFile& file, int division, const ReferenceIndex& index,
                         const std::vector<SearchTerm>& terms, const HitSink& sink);

}  // namespace pendrel
