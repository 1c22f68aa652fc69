// The line table of a chapter file: where the reader stands after each line
// that the reference display reads from it, found in one pass by the
// display's own reading rules, so that a passage's first line is reached by
// one seek instead of by reading every line before it. A table belongs to
// the file it was built from and is built again when that file changes.
// ChapterLineTables holds one per chapter file for the whole run. A table may
// also be noted as a reading goes: then it holds the lines read so far.
#pragma once

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "catalogue/reference_index.h"
#include "console/file_system.h"
#include "console/input_file.h"

namespace pendrel {

struct LineTable {
  bool built = false;
  /// The most lines a build records; 0: as many as a start line of an index
  /// file can follow. A caller that knows the furthest line it needs stops
  /// the pass there, or goes past that one.
  long long line_limit = 0;
  FileStatus file;  // the file as it was when the table was built
  /// after[i]: where the reader stands after line i + 1, as offset * 2 + the
  /// after-line-end flag. Ends at the file's end or at the last line that a
  /// start line can follow.
  std::vector<std::uint64_t> after;
};

/// The tables of the chapter and annex files, one for each looked up so far.
struct ChapterLineTables {
  std::map<int, LineTable> chapters;  // by the division's index in the catalogue; a table stays where it is
};

/// The table of the catalogue's division `division` (its index), made empty on first use.
LineTable& chapter_line_table(ChapterLineTables& tables, int division);

/// The furthest start line that the index lists in the catalogue's division
/// `division` (its index), at least 1: a line table of its file needs no line after it.
long long furthest_start_line(const ReferenceIndex& index, int division);

/// Rewinds the chapter file and passes over the lines before `start_line`:
/// through the table when one is given, by reading them when none is.
void skip_to_start_line(InputFile& chapter, int start_line, LineTable* table);

/// Rewinds an open chapter file and passes over `lines` lines of 156-character
/// pieces, as reading them would: the table gives the place after as many of
/// them as it holds, and the rest are read. Builds the table first when it is
/// not built or the open file is not the one it was built from (device,
/// inode, size, modification time); a file of size 0 (empty, or a device) is
/// read without one. input_ended when the file has fewer lines.
void pass_lines_from_start(InputFile& chapter, long long lines, LineTable& table);

/// True when two statuses are of one file with one content: device, inode,
/// size and modification time.
bool same_file_status(const FileStatus& a, const FileStatus& b);

/// Notes where line `line` (from 1) ends, as a reading from the file's start
/// passes it, when it is the first line the table lacks; a table noted so is
/// never `built`.
void note_line_end(LineTable& table, long long line, InputPosition end);

/// Stands an open chapter file after its first `lines` lines: by one seek as
/// far as the table has noted them, then reading on, noting each line.
/// input_ended when the file has fewer lines.
void stand_after_noted_lines(InputFile& chapter, long long lines, LineTable& table);

/// A table noted as a reading goes that keeps, of the lines read, only those
/// asked for ahead and the last one: a command that knows every passage it
/// will print needs no more, in a few entries however long the file is.
struct NotedLines {
  std::vector<long long> wanted;  // the lines to note, sorted, each once
  std::vector<std::pair<long long, std::uint64_t>> noted;  // those of them read, by line, with where they end
  long long read = 0;             // the lines read from the file's start, without a gap
  std::uint64_t after_read = 0;   // where the last of them ends
  std::size_t next_wanted = 0;    // the first of `wanted` past `read`
};

/// note_line_end for a table of the lines asked for.
void note_line_end(NotedLines& table, long long line, InputPosition end);

/// stand_after_noted_lines for a table of the lines asked for: by one seek
/// when `lines` is one of them or at least the lines read.
void stand_after_noted_lines(InputFile& chapter, long long lines, NotedLines& table);

/// Reads on to the end of line `last`, noting each line, unless the table has
/// noted it already, which reads nothing; the file is left where the reading
/// stopped. input_ended when the file has fewer lines.
void read_to_noted_line(InputFile& chapter, long long last, LineTable& table);

/// Passes over lines `first` to `last` of an open chapter file that stands
/// before line `first`, seeking through the table as far as it holds them
/// (a table built from this file). input_ended when the file ends before
/// line `last`, as reading every line would.
void pass_lines_through(InputFile& chapter, long long first, long long last, const LineTable& table);

}  // namespace pendrel
