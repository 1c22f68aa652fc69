/*
 * Checks the configuration file by reading it as the reader does, and then the files it names. The
 * file is gone through twice: once for the true length of each line, once setting by setting, and
 * the comparison shows where a long line spills into later settings. check_configuration reports
 * that and marks each setting as usable or not. check_named_file and check_save_file work from
 * those settings, naming files inside the data folder and placing their findings on the setting's
 * line in the configuration file.
 */
#include "check/configuration_check.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>
#include <vector>

#include "catalogue/documents.h"
#include "catalogue/reference_index.h"
#include "console/ascii_case.h"
#include "console/concat.h"
#include "console/failure.h"
#include "console/file_system.h"
#include "console/try_open.h"
#include "viewer/save_file.h"

namespace pendrel::check {
namespace fs = std::filesystem;
namespace {

const std::string config(configuration_file_name);

/// "setting 6 (main-menu text file name)"; `index` counts from 0.
std::string setting_label(std::size_t index) {
  const SettingDescription& description = setting_descriptions[index];
  return "setting " + std::to_string(description.line) + " (" + std::string(description.name) + ")";
}

/// One read of a setting: which setting, the file line it came from, how many
/// characters it took (0: the empty line that fails) and the name it gives.
struct Piece {
  std::size_t setting;
  int line;
  std::size_t length;
  std::string name;
};

/// Lengths of the file's lines, each read whole, and what the reader's reads made of them.
struct Reading {
  std::vector<std::size_t> line_lengths;
  std::vector<Piece> pieces;
  std::size_t ended_before = setting_count;  // the first setting that found no line left
};

/// The length of every line of the file, each counted whole.
std::vector<std::size_t> line_lengths(InputFile& file) {
  std::vector<char> buffer(1 << 16);
  std::vector<std::size_t> lengths;
  // A line longer than the buffer comes in several reads, and their lengths are added to the same
  // entry. Without this flag one such line would count as several and move the number of each line
  // after it.
  bool goes_on = false;  // the last read stopped on a full buffer inside a line
  while (!at_file_end(file)) {
    std::size_t n = read_line(file, buffer);
    if (goes_on) {
      lengths.back() += n;
    } else {
      lengths.push_back(n);
    }
    goes_on = !last_read_ended_line(file);
  }
  return lengths;
}

// Makes the reader's own reads and notes for each the line it started on. Two pieces with the same
// line therefore mean that the line ran over into the next setting.
Reading read_settings(InputFile& file) {
  Reading reading;
  reading.line_lengths = line_lengths(file);
  // Counting the lines has used up the file, so the settings must start again from its beginning.
  rewind_for_reading(file);
  int line = 1;
  for (std::size_t s = 0; s < setting_count; ++s) {
    try {
      std::string value = read_setting(file);
      // The length counts the characters taken from the line, while the name stops at the first
      // zero character, so the two can differ.
      reading.pieces.push_back({s, line, value.size(), value.substr(0, value.find('\0'))});
    } catch (const Failure& failure) {
      // No line is left for this setting, and so none for those after it. The pieces stay shorter
      // than setting_count and ended_before says where they stop.
      if (failure.kind == FailureKind::input_ended) {
        reading.ended_before = s;
        break;
      }
      // An empty line is kept as a piece of length 0 and the reading goes on, so that the later
      // settings are checked too. Other failures are not about the contents and go up to the
      // caller.
      if (failure.kind != FailureKind::out_of_range) throw;
      reading.pieces.push_back({s, line, 0, ""});
    }
    // A read that filled the setting before the line end leaves the rest of the line for the next
    // read, so the line number must stay.
    if (last_read_ended_line(file)) ++line;
  }
  return reading;
}

// Tells how one line was shared out among settings; `pieces` holds the reads of that line in order
// and is never empty. A line of 80 characters gives 35 to the first, 36 to 70 to the second and 71
// to 80 to the third, and later settings move down by 2 lines.
std::string long_line_message(std::size_t length, const std::vector<Piece>& pieces) {
  std::string message = "line of " + std::to_string(length) + " characters: " + setting_label(pieces[0].setting) +
                        (length == setting_size ? " takes all 35" : " takes its first 35");
  std::size_t done = pieces[0].length;
  for (std::size_t i = 1; i < pieces.size(); ++i) {
    if (pieces[i].length > 0) {
      message += ", characters " + std::to_string(done + 1) + " to " + std::to_string(done + pieces[i].length) +
                 " are read as " + setting_label(pieces[i].setting);
      done += pieces[i].length;
    } else {
      // A line of 35 or 70 characters fills its settings exactly, so the next read meets only the
      // line end and gives a piece of length 0.
      message +=
          ", the line end after them is read as an empty " + setting_label(pieces[i].setting) + " (out_of_range)";
    }
  }
  // Characters are left over only when the settings run out: 80 characters from setting 8 on fill
  // settings 8 and 9 with 70, and 10 are not read.
  if (done < length) message += ", and the other " + std::to_string(length - done) + " are never read";
  if (pieces.back().setting + 1 < setting_count) {
    message += "; every later setting moves down by " + counted(static_cast<long long>(pieces.size() - 1), "line");
  } else {
    message += "; the lines after it are never read";
  }
  return message;
}

/// What a long line pushed down: each later setting with the line it now
/// comes from, and the lines that are no longer read.
std::string shift_summary(const Reading& reading, std::size_t first_shifted, const Piece& long_line_start) {
  std::string summary = "so";
  const char* joint = " ";
  for (std::size_t i = first_shifted; i < reading.pieces.size(); ++i) {
    const Piece& piece = reading.pieces[i];
    summary += joint + setting_label(piece.setting) + " is " + in_quotes(piece.name) + " from line " +
               std::to_string(piece.line);
    joint = ", ";
  }
  int last_read = reading.pieces.back().line;
  // Lines after the ninth are not meant to be settings, and a shorter file has fewer to miss, so
  // the smaller count is the limit.
  int last_meant = std::min(setting_count, static_cast<int>(reading.line_lengths.size()));
  if (last_read < last_meant) {
    summary += last_read + 1 == last_meant ? "; line " + std::to_string(last_meant) + " is never read"
                                           : "; lines " + std::to_string(last_read + 1) + " to " +
                                                 std::to_string(last_meant) + " are never read";
  }
  return summary + "; the files of settings " + std::to_string(setting_descriptions[long_line_start.setting].line) +
         " to " + std::to_string(setting_count) + " are not checked";
}

}  // namespace

// Finds a setting by its field in Settings, so callers need not know its place in the file. This
// relies on `settings` and setting_descriptions having the same order.
const CheckedSetting& CheckedSettings::operator[](std::string Settings::*field) const {
  for (std::size_t s = 0; s < setting_count; ++s) {
    if (setting_descriptions[s].field == field) return settings[s];
  }
  return settings.back();  // every field of Settings has a description
}

std::string opening_failure(FailureKind kind) {
  return kind == FailureKind::missing_file ? " is missing (missing_file)" : " cannot be read (file_refused)";
}

// Reports what is wrong with the configuration file and returns each setting with its line.
// Callers must look at `usable` before they trust a name, because a name read from the wrong line
// would bring up false errors about files.
CheckedSettings check_configuration(const fs::path& dir, Findings& findings) {
  CheckedSettings checked;
  InputFile file;
  if (auto failed = try_open(file, (dir / config).string())) {
    findings.error(config, 0,
                   *failed == FailureKind::missing_file
                       ? "no such file: the reader takes its nine settings from it (missing_file)"
                       : "the file cannot be read (file_refused)");
    return checked;
  }
  Reading reading = read_settings(file);
  // The mark is read as the first bytes of setting 1, so the name would not match the file it is
  // meant for.
  if (!reading.pieces.empty() && reading.pieces[0].line == 1 && reading.pieces[0].name.starts_with(byte_order_mark)) {
    findings.error(config, 1, lowered_first(byte_order_mark_problem) + ": the index file's name begins with it");
  }
  // Names and lines are filled in first; the loop below then settles `usable` for each setting
  // that was read.
  for (const Piece& piece : reading.pieces) checked.settings[piece.setting] = {piece.name, piece.line, true};

  bool shifted = false;  // a long line above pushed this setting down
  for (std::size_t first = 0; first < reading.pieces.size();) {
    // From `first` to `last` are the pieces read from one line; more than one means that the line
    // was too long for its setting.
    std::size_t last = first;
    while (last + 1 < reading.pieces.size() && reading.pieces[last + 1].line == reading.pieces[first].line) ++last;
    const Piece& piece = reading.pieces[first];
    std::size_t at = static_cast<std::size_t>(piece.line);
    std::size_t length = at <= reading.line_lengths.size() ? reading.line_lengths[at - 1] : 0;
    bool usable = !shifted;
    if (first != last) {
      std::vector<Piece> pieces(reading.pieces.begin() + static_cast<long>(first),
                                reading.pieces.begin() + static_cast<long>(last) + 1);
      findings.error(config, piece.line, long_line_message(length, pieces));
      // Only the first long line gets the note, and only when settings come after it. A second one
      // would describe a shift on top of a shift.
      if (!shifted && last + 1 < reading.pieces.size()) {
        findings.note(config, piece.line, shift_summary(reading, last + 1, piece));
      }
      // From here on no setting is usable, since each takes its name from a line meant for
      // another.
      shifted = true;
      usable = false;
    } else if (piece.length == 0) {
      findings.error(config, piece.line,
                     "empty line: " + setting_label(piece.setting) + " needs 1 to 35 characters (out_of_range)");
      usable = false;
    } else if (length > setting_size) {
      // A single piece on a line of more than 35 characters can only be the ninth setting, as any
      // other leaves the rest to the next one. It stays usable unless shifted, because its first
      // 35 characters are the name the reader takes.
      findings.error(config, piece.line,
                     "line of " + std::to_string(length) + " characters: " + setting_label(piece.setting) +
                         " takes only its first 35, and the other " + std::to_string(length - setting_size) +
                         " are never read");
    }
    for (std::size_t i = first; i <= last; ++i) checked.settings[reading.pieces[i].setting].usable = usable;
    first = last + 1;
  }
  if (reading.ended_before < setting_count) {
    int at = reading.line_lengths.empty() ? 1 : static_cast<int>(reading.line_lengths.size());
    findings.error(config, at,
                   "the file ends before " + setting_label(reading.ended_before) +
                       ": the reader needs nine settings (input_ended)");
  }
  return checked;
}

// Only opens the file to see that it can be read. The error is placed at the setting's line, where
// the name would be changed.
void check_named_file(const fs::path& dir, const SettingDescription& description, const CheckedSetting& setting,
                      Findings& findings) {
  InputFile file;
  if (auto failed = try_open(file, (dir / setting.name).string())) {
    findings.error(config, setting.line,
                   std::string(description.names) + " " + in_quotes(setting.name) + opening_failure(*failed));
  }
}

// Finds out now whether the first save would be refused. The comparison with the manual's files
// comes before the trial of creating the file, because a manual file that can be written would
// pass that trial. The function does not itself look at save.usable.
void check_save_file(const Catalogue& catalogue, const fs::path& dir, const CheckedSettings& settings,
                     Findings& findings) {
  const CheckedSetting& save = settings[&Settings::save_file];
  fs::path path = dir / save.name;
  auto report = [&](const std::string& what) {
    findings.error(config, save.line, "save file " + in_quotes(save.name) + what);
  };

  // The manual's files that the check can trust, named inside `dir`.
  // A setting not trusted names nothing; a document directory of a zero
  // character makes every document's name empty.
  Settings named;
  named.document_directory = std::string(1, '\0');
  for (std::size_t s = 0; s < setting_count; ++s) {
    if (settings.settings[s].usable) named.*setting_descriptions[s].field = settings.settings[s].name;
  }
  std::vector<ManualFile> files;
  for (ManualFile& file : manual_files(named, catalogue)) {
    if (file.name.empty()) continue;
    std::string shown = file.name;
    // The name gets its folder for the comparison, while the role keeps the name as the
    // configuration file writes it, for the message.
    file.name = (dir / file.name).string();
    file.role += concat(" ", in_quotes(shown));
    files.push_back(std::move(file));
  }
  try {
    if (const ManualFile* same = same_file_as(path.string(), files)) {
      report(" is " + same->role +
             ": the reader never saves over the manual's own files (file_refused at the first "
             "S[ave])");
      return;
    }
  } catch (const Failure&) {
    // A name the system will not look up: what create meets below says why.
  }

  // The error code keeps these lookups from throwing; one that fails only leaves the link out of
  // the message.
  std::error_code ignored;
  std::string link;
  if (fs::is_symlink(fs::symlink_status(path, ignored))) {
    link = " (a symbolic link to " + in_quotes(fs::read_symlink(path, ignored).string()) + ")";
  }
  // The result is 0 or a negated system error number, which is turned round below for the
  // comparisons and strerror.
  int met = file_system().probe_create(path.string());
  if (met == 0) return;
  int error = -met;
  // The status follows a symbolic link, so a link to a FIFO or socket is named by what it leads
  // to.
  auto kind = fs::status(path, ignored).type();
  // A lock held by a running reader passes when that reader ends, so this is a warning and does
  // not count as an error.
  if (error == EAGAIN) {
    int pid = file_system().lock_holder(path.string());
    findings.warning(config, save.line,
                     "save file " + in_quotes(save.name) + link + " is being written by a reader now" +
                         (pid > 0 ? " (pid " + std::to_string(pid) + ")" : std::string()) +
                         ": the first S[ave] of another reader is refused while it runs (file_refused)");
  } else if (error == EISDIR) {
    report(link + " is a folder (file_refused at the first S[ave])");
  } else if (kind == fs::file_type::fifo || kind == fs::file_type::socket) {
    report(link + " is a " + (kind == fs::file_type::fifo ? "FIFO" : "socket") +
           ", not a file (file_refused at the first S[ave])");
  } else if (error == ENOENT || error == ENOTDIR) {
    // ENOTDIR belongs here too: a part of the path that should be a folder is something else.
    report(link + " cannot be made: its folder does not exist (missing_file at the first S[ave])");
  } else {
    report(link + " cannot be written: " + std::strerror(error) + " (file_refused at the first S[ave])");
  }
}

}  // namespace pendrel::check
