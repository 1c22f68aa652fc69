// Plain lines counted without being read: a quick look at a read buffer,
// sixty-four bytes a step, for the searches that pass over the lines no
// match can touch. A plain line holds no byte at most Ctrl-Z and ends with
// LF or CR LF: reading it gives its characters as they stand, in pieces of
// a read buffer's size.
#pragma once

#include <cstddef>

namespace pendrel {

/// Counts the plain lines from `from`, a line start (or the rest of a line
/// after a full piece), in the blocks of 64 bytes before `limit`, where no
/// line is `piece` characters long or longer. An FF right after an LF (not
/// at `from`) is passed over, as reading a line passes over it. Returns
/// where the lines counted end (`from` when none) and adds them to `lines`.
std::size_t count_plain_lines(const char* b, std::size_t from, std::size_t limit, std::size_t piece, long long& lines);

/// The same, and `last_start` is where the last line counted starts (`from` when none).
std::size_t count_plain_lines(const char* b, std::size_t from, std::size_t limit, std::size_t piece, long long& lines,
                              std::size_t& last_start);

/// The same for lines of any length, each counted as the pieces of `piece`
/// characters that reading it gives: its characters / `piece` + 1 (a line
/// of exactly `piece` characters gives a full piece, then an empty one).
std::size_t count_plain_pieces(const char* b, std::size_t from, std::size_t limit, std::size_t piece,
                               long long& pieces);

}  // namespace pendrel
