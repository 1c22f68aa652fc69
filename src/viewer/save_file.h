// The save file: one file for the whole run, created at the first S[ave]
// (emptying an older file of its name), taking one saved piece per viewer
// call, closed at the farewell. What is written reaches the disk before the
// next console read. It is never one of the manual's own files, whether or
// not that file is there yet, and never a file that another reader is
// writing: the first S refuses both, writing nothing.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/catalogue.h"
#include "catalogue/configuration.h"
#include "console/console.h"
#include "console/output_file.h"

namespace pendrel {

inline constexpr std::string_view document_heading = "Reference from Ada Language Reference Manual:";
inline constexpr std::string_view reference_heading = "Chapter reference from Ada Language Reference Manual:";

/// A file that the configuration names, with what it is to the reader.
struct ManualFile {
  std::string role;  // "the index file", "the chapter 3 file"
  std::string name;  // as the reader opens it
};

/// Every file of the manual that the settings name: the configuration file,
/// the files of its lines and every document of the document directory, the
/// catalogue's chapters and annexes among them.
std::vector<ManualFile> manual_files(const Settings& settings, const Catalogue& catalogue);

/// The manual's file that `name` leads to, when it leads to one of them: the
/// same device and inode after every symbolic link or, for a file not there
/// yet, the same name in the same folder. file_refused when the system cannot
/// tell (a name it refuses to look up, but for a missing one).
const ManualFile* same_file_as(std::string_view name, const std::vector<ManualFile>& files);

/// The run's save file; `name` is the configured save file name, and
/// `manual_files` the files it must never be. Lives for the whole run; the
/// console flushes `file` before every read.
struct SaveFile {
  std::string name;
  OutputFile file;
  std::vector<ManualFile> manual_files = {};
  // Run before the file is first created, while `manual_files` may still be
  // waiting to be filled (an edition's files are read at their first need).
  std::function<void()> before_create = {};
  WriteSink hints = {};  // standard error, for a save file written without a lock; unset: descriptor 2
};

/// How the subject of a piece ends: the pager writes its title as a line (two
/// empty lines follow); the reference display writes the spelled-out
/// reference with no line end of its own (one empty line follows).
enum class SubjectEnd { line, none };

/// Creates the save file if it is not open, then writes the heading line, the
/// subject and two line ends. file_refused, with nothing created or written,
/// when the save file is one of the manual's files or another reader holds it;
/// a save file that no lock guards is said once on `hints`.
void begin_saved_piece(SaveFile& save, std::string_view heading, std::string_view subject, SubjectEnd end);

/// Writes one document line as read.
void save_line(SaveFile& save, std::string_view text);

/// Three line ends: the close of a piece when its viewer is left with E.
void end_saved_piece(SaveFile& save);

/// Closes the save file if it is open.
void close_save_file(SaveFile& save);

}  // namespace pendrel
