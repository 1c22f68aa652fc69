// The reference index: for every catalogue position, the line of its chapter
// file at which the reference's text begins (0: the index file does not list
// it). Loaded once at start-up from the index file, then only read.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

#include "catalogue/catalogue.h"
#include "catalogue/configuration.h"

namespace pendrel {

/// The UTF-8 byte-order mark that some editors put at the start of a file,
/// and what the reader says of a line that begins with it.
inline constexpr std::string_view byte_order_mark = "\xEF\xBB\xBF";
inline constexpr std::string_view byte_order_mark_problem =
    "The line begins with a byte-order mark (EF BB BF); save the file without it";

/// Only this many characters of an index line count; a longer line is read in pieces.
inline constexpr std::size_t index_line_size = 60;
inline constexpr int max_start_line = 32767;

struct ReferenceIndex {
  std::array<int, catalogue_size> start_line{};
};

/// One index line: the key's position and its start line.
struct IndexEntry {
  int position = 0;
  int start_line = 0;
};

/// Reads one index line held in a 60-character, blank-filled buffer. Raises
/// out_of_range for the first check that fails: a key that names no
/// reference, no blank before the last digit, a value that is no number, a
/// value outside 1..32767. A line that begins with a byte-order mark is
/// no key either, and is reported as such.
IndexEntry parse_index_line(std::span<const char, index_line_size> line);

/// Reads an index line that passes every check at a glance: a key of the
/// catalogue, a blank, then the digits of a value in 1..32767 as its last
/// digits. `line` is what was read of it, at most 60 characters; the rest of
/// the 60 count as blanks. nullopt for any other line; parse_index_line reads that one.
std::optional<IndexEntry> read_plain_index_line(std::string_view line);

/// How the index file's lines are read: plain lines at a glance and only the
/// others with every check, or every line with every check. Both give the
/// same index and the same report.
enum class IndexReading { fast, fully_checked };

/// Reads the index file named by the settings; later lines for a key win.
ReferenceIndex load_reference_index(const Settings& settings, IndexReading reading = IndexReading::fast);

/// The same, read into `index`, which holds nothing else after it: no second
/// table on the stack for the one that lives all the run.
void load_reference_index(const Settings& settings, ReferenceIndex& index);

}  // namespace pendrel
