#include "viewer/save_file.h"

#include <cerrno>
#include <cstdint>
#include <filesystem>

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
  if (save.before_create) save.before_create();
  if (const ManualFile* same = same_file_as(save.name, save.manual_files)) {
    Failure refusal{FailureKind::file_refused, {}, SourcePlace::current(), used_name(save.name)};
    refusal.hint = "the save file " + refusal.file + " is " + same->role + " " + same->name + "; nothing was written";
    throw refusal;
  }
  std::string warning = create_for_writing(save.file, save.name);
  if (warning.empty()) return;
  warning = "pendrel: " + warning + "\n";
  if (save.hints) {
    save.hints(warning.data(), warning.size());
  } else {
    write_to_descriptor(2, warning.data(), warning.size());
  }
}

// Where a name puts its file: the file itself when it is there; else the
// entry that a create would make, by its folder and base name; else, with no
// such folder either, the name as written.
struct Place {
  bool file = false;
  bool folder = false;
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  std::string name;  // the base name in the folder, or the whole name

  bool operator==(const Place&) const = default;
};

Place place_of(const std::string& name) {
  FileStatus status;
  if (look_up(name, status)) return {true, false, status.device, status.inode, {}};
  std::string made = file_system().followed_name(name);
  std::size_t slash = made.rfind('/');
  std::string folder = slash == std::string::npos ? "." : made.substr(0, slash + 1);
  if (!look_up(folder, status)) return {false, false, 0, 0, std::filesystem::path(made).lexically_normal().string()};
  return {false, true, status.device, status.inode, made.substr(slash + 1)};
}

}  // namespace

std::vector<ManualFile> manual_files(const Settings& settings, const Catalogue& catalogue) {
  std::vector<ManualFile> files;
  files.push_back({"the configuration file", std::string(configuration_file_name)});
  for (const SettingDescription& description : setting_descriptions) {
    if (description.field == &Settings::document_directory || description.field == &Settings::save_file) continue;
    files.push_back({"the " + std::string(description.names), used_name(settings.*description.field)});
  }
  // Each document as the viewers open it: the whole directory, then the base name.
  const std::string& directory = settings.document_directory;
  for (const Document& document : front_matter) {
    files.push_back({"the " + std::string(document.name), used_name(directory + std::string(document.file))});
  }
  for (const CatalogueDivision& chapter : catalogue.chapters()) {
    files.push_back({"the chapter " + std::to_string(chapter.chapter) + " file",
                     used_name(chapter_file_name(directory, chapter.chapter))});
  }
  for (const Document& annex : annex_documents(catalogue)) {
    files.push_back({"the " + annex.name + " file", used_name(directory + annex.file)});
  }
  return files;
}

const ManualFile* same_file_as(std::string_view name, const std::vector<ManualFile>& files) {
  if (files.empty()) return nullptr;
  Place saved = place_of(used_name(name));
  for (const ManualFile& file : files) {
    if (place_of(file.name) == saved) return &file;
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
