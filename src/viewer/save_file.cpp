/*
 * Writes saved pieces to one file that is created only when the first piece begins. Before
 * creating it, the configured name is compared by device and inode with the manual's files, and a
 * match is thrown as a refusal. Later pieces find the file open and go on after the earlier ones.
 */
#include "viewer/save_file.h"

#include <cerrno>

#include "catalogue/documents.h"
#include "console/failure.h"
#include "console/file_system.h"

namespace pendrel {
namespace {

// Without a zero character, find gives npos and substr keeps the whole name.
std::string used_name(std::string_view name) { return std::string(name.substr(0, name.find('\0'))); }

// The look-up of a name: false when nothing is there; file_refused when the system refuses it.
bool look_up(const std::string& name, FileStatus& status) {
  int found = file_system().identify(name, status);
  // ENOTDIR counts as missing too: a part of the path is not a folder, so nothing can lie below
  // it.
  if (found == -ENOENT || found == -ENOTDIR) return false;
  if (found < 0) fail_on_file(FailureKind::file_refused, name, -found);
  return true;
}

// Creates the save file: never over one of the manual's files, and never
// while another reader writes it; in both cases nothing is created.
void create_save_file(SaveFile& save) {
  // This must come before the create, which would empty the manual's file.
  if (const ManualFile* same = same_file_as(save.name, save.manual_files)) {
    Failure refusal{FailureKind::file_refused, {}, SourcePlace::current(), used_name(save.name)};
    refusal.hint = "the save file " + refusal.file + " is " + same->role + " " + same->name + "; nothing was written";
    throw refusal;
  }
  try {
    create_for_writing(save.file, save.name);
  } catch (Failure& failure) {
    // EAGAIN here means that another reader holds the lock; other failures pass on unchanged.
    if (failure.error_number != EAGAIN) throw;
    int pid = file_system().lock_holder(failure.file);
    failure.hint = failure.file + " is being written by another reader" +
                   (pid > 0 ? " (pid " + std::to_string(pid) + ")" : std::string()) + "; nothing was written";
    // The failure was caught by reference, so the rethrown one carries the new hint.
    throw;
  }
}

}  // namespace

std::vector<ManualFile> manual_files(const Settings& settings) {
  std::vector<ManualFile> files;
  files.push_back({"the configuration file", std::string(configuration_file_name)});
  for (const SettingDescription& description : setting_descriptions) {
    // The directory is not a file, and the save file in this list would match itself and be
    // refused once it existed.
    if (description.field == &Settings::document_directory || description.field == &Settings::save_file) continue;
    files.push_back({"the " + std::string(description.names), used_name(settings.*description.field)});
  }
  // Each document as the viewers open it: the whole directory, then the base name.
  const std::string& directory = settings.document_directory;
  for (const Document& document : front_matter) {
    // The two are joined without a separator, so the directory setting must end with its own.
    files.push_back({"the " + std::string(document.name), used_name(directory + std::string(document.file))});
  }
  for (int chapter = 1; chapter <= chapter_count; ++chapter) {
    files.push_back(
        {"the chapter " + std::to_string(chapter) + " file", used_name(chapter_file_name(directory, chapter))});
  }
  for (const Document& annex : annexes) {
    files.push_back({"the " + std::string(annex.name) + " file", used_name(directory + std::string(annex.file))});
  }
  return files;
}

const ManualFile* same_file_as(std::string_view name, const std::vector<ManualFile>& files) {
  FileStatus saved;
  // A save file that does not exist yet cannot be one of the manual's files.
  if (files.empty() || !look_up(used_name(name), saved)) return nullptr;
  for (const ManualFile& file : files) {
    FileStatus other;
    // A missing manual file is passed over. The pointer returned leads into `files` and holds only
    // while that vector is unchanged.
    if (look_up(file.name, other) && other.device == saved.device && other.inode == saved.inode) return &file;
  }
  return nullptr;
}

void begin_saved_piece(SaveFile& save, std::string_view heading, std::string_view subject, SubjectEnd end) {
  if (!file_is_open(save.file)) create_save_file(save);
  write_line(save.file, heading);
  if (end == SubjectEnd::line) {
    write_line(save.file, subject);
  } else {
    write_text(save.file, subject);
  }
  write_line_ends(save.file, 2);
}

void save_line(SaveFile& save, std::string_view text) { write_line(save.file, text); }

void end_saved_piece(SaveFile& save) { write_line_ends(save.file, 3); }

void close_save_file(SaveFile& save) {
  // Close only after the last piece: a piece begun later would create the file again and empty it.
  if (file_is_open(save.file)) close_file(save.file);
}

}  // namespace pendrel
