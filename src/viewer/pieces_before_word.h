// The lines a reader's search passes over unread: plain lines (plain_lines.h)
// counted as the pieces they are read in, in one pass over a read buffer
// with the look for the pair of bytes that every match of the words holds,
// sixty-four bytes a step, until a block where the pair stands inside its
// whole word.
#pragma once

#include <cstddef>

#include "viewer/term_scan.h"

namespace pendrel {

/// Counts, as count_plain_pieces does, the plain lines from `from` (a line
/// start, or the rest of a line after a full piece) in the blocks of 64 bytes
/// of [from, limit), each line counted as the pieces of `piece` characters
/// reading it gives; it stops before a block that is not plain, and before
/// one where `word`'s pair stands inside the whole word (letters in either
/// case), or so near `from` or `limit` that the word around it is not held
/// in [from, limit). An FF right after an LF (not at `from`) is passed over,
/// as reading a line passes over it. Returns where the lines counted end (`from` when none)
/// and adds their pieces to `pieces`: no piece counted holds the word.
std::size_t count_pieces_before_word(const char* b, std::size_t from, std::size_t limit, std::size_t piece,
                                     const PairedWord& word, long long& pieces);

}  // namespace pendrel
