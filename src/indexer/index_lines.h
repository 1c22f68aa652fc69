// The index file's lines, written from the catalogue's numbers: the key
// (C3S5V4P16, CAS18S2P7.1) filled with blanks to 12 characters (one blank at
// least), the start line and CR LF, into a text that grows, with no text made
// on the way for a key or a number.
#pragma once

#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "catalogue/catalogue.h"

namespace pendrel::indexer {

/// Adds the line of `position`, starting at `start`, to `text`.
void add_index_line(std::string& text, const Catalogue& catalogue, int position, long long start);

/// Hands the index file's text on in pieces of some kilobytes: one line per
/// position whose start line is above 0 and at most `last_start`, in
/// catalogue order. One pass over the nodes: a node's key is made once for
/// all its paragraphs.
void write_index_lines(const Catalogue& catalogue, std::span<const int> start_line, long long last_start,
                       const std::function<void(std::string_view piece)>& out);

/// The index file's text: one line per position with a start line (> 0), in
/// catalogue order.
std::string index_text(const Catalogue& catalogue, std::span<const int> start_line);

}  // namespace pendrel::indexer
