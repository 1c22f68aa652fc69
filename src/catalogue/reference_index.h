// The reference index: for every position of its catalogue, the line of its
// chapter file at which the reference's text begins (0: the index does not
// list it). Loaded once at start-up from the first edition's index file (the
// file's reader keeps that format's limits), then only read.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "catalogue/catalogue.h"
#include "catalogue/configuration.h"

namespace pendrel {

/// The UTF-8 byte-order mark that some editors put at the start of a file,
/// and what the reader says of a line that begins with it.
inline constexpr std::string_view byte_order_mark = "\xEF\xBB\xBF";
inline constexpr std::string_view byte_order_mark_problem =
    "The line begins with a byte-order mark (EF BB BF); save the file without it";

/// True for the characters an index line's key is read with: digits and C, S, V, P in either case.
bool is_index_key_character(char c);

/// Only this many characters of an index line count; a longer line is read in pieces.
inline constexpr std::size_t index_line_size = 60;
inline constexpr int max_start_line = 32767;

/// The start lines of one catalogue's references. An index made without a
/// catalogue lists nothing until one is loaded into it.
struct ReferenceIndex {
  ReferenceIndex() = default;
  explicit ReferenceIndex(const Catalogue& of) : catalogue(&of), start_line(static_cast<std::size_t>(of.size), 0) {}

  const Catalogue* catalogue = nullptr;
  std::vector<int> start_line;  // by position; lines above the index file's limit are kept as given
};

/// One index line: the key's position and its start line.
struct IndexEntry {
  int position = 0;
  int start_line = 0;
};

/// Reads one index line held in a 60-character, blank-filled buffer, its key
/// one of the catalogue's. Raises
/// out_of_range for the first check that fails: a key that names no
/// reference, no blank before the last digit, a value that is no number, a
/// value outside 1..32767. A line that begins with a byte-order mark is
/// no key either, and is reported as such.
IndexEntry parse_index_line(const Catalogue& catalogue, std::span<const char, index_line_size> line);

/// Reads an index line that passes every check at a glance: a key of the
/// catalogue, a blank, then the digits of a value in 1..32767 as its last
/// digits. `line` is what was read of it, at most 60 characters; the rest of
/// the 60 count as blanks. nullopt for any other line; parse_index_line reads that one.
std::optional<IndexEntry> read_plain_index_line(const Catalogue& catalogue, std::string_view line);

/// How the index file's lines are read: plain lines at a glance and only the
/// others with every check, or every line with every check. Both give the
/// same index and the same report.
enum class IndexReading { fast, fully_checked };

/// Reads the index file named by the settings, of the catalogue's keys; later
/// lines for a key win.
ReferenceIndex load_reference_index(const Settings& settings, const Catalogue& catalogue,
                                    IndexReading reading = IndexReading::fast);

/// The same, read into `index` for its own catalogue, which it holds nothing
/// else of after it: no second table for the one that lives all the run.
void load_reference_index(const Settings& settings, ReferenceIndex& index);

}  // namespace pendrel
