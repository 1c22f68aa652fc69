// The save file: one file for the whole run, created at the first S[ave]
// (emptying an older file of its name), taking one saved piece per viewer
// call, closed at the farewell. What is written reaches the disk before the
// next console read.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "console/console.h"
#include "console/output_file.h"

namespace pendrel {

inline constexpr std::string_view document_heading = "Reference from Ada Language Reference Manual:";
inline constexpr std::string_view reference_heading = "Chapter reference from Ada Language Reference Manual:";

/// The run's save file; `name` is the configured save file name. Lives for the
/// whole run; the console flushes `file` before every read.
struct SaveFile {
  std::string name;
  OutputFile file;
};

/// How the subject of a piece ends: the pager writes its title as a line (two
/// empty lines follow); the reference display writes the spelled-out
/// reference with no line end of its own (one empty line follows).
enum class SubjectEnd { line, none };

/// Creates the save file if it is not open, then writes the heading line, the
/// subject and two line ends.
void begin_saved_piece(SaveFile& save, std::string_view heading, std::string_view subject, SubjectEnd end);

/// Writes one document line as read.
void save_line(SaveFile& save, std::string_view text);

/// Three line ends: the close of a piece when its viewer is left with E.
void end_saved_piece(SaveFile& save);

/// Closes the save file if it is open.
void close_save_file(SaveFile& save);

}  // namespace pendrel
