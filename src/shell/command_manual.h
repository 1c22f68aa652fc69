// The manual as the command-line lookups (--show, --search, --list) open it: the
// settings of a folder's "REVuruv", with the names in them taken inside that
// folder, and the reference index; the catalogue position of a reference
// asked for; and the reports of a reference that is none and of a failure of
// the data set on standard error.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

#include "catalogue/configuration.h"
#include "catalogue/reference_index.h"
#include "console/failure.h"
#include "lookup/passage.h"
#include "lookup/reference_key.h"

namespace pendrel {

/// The program that the commands' reports name: "pendrel: ...".
inline constexpr std::string_view command_program = "pendrel";

struct CommandManual {
  Settings settings;  // the index file and the document directory taken inside the folder
  ReferenceIndex index;  // of the catalogue the command reads with
};

/// Reads the folder's "REVuruv" and the index file it names, of the
/// catalogue's keys, as start-up does,
/// each name taken inside the folder by name_in_folder.
/// A failure to open or read a file names that file.
CommandManual open_command_manual(const Catalogue& catalogue, const std::string& folder);

/// open_command_manual for a command: on a failure, its report on `err` and nullopt.
std::optional<CommandManual> open_command_manual_or_report(const Catalogue& catalogue, const std::string& folder,
                                                           std::ostream& err);

/// The passage of the reference that `answers` spell, as the chapter dialog
/// looks it up; nullopt when the key built from them is none of the catalogue's.
std::optional<Passage> find_asked_passage(const ReferenceAnswerText& answers, const CommandManual& manual);

/// "pendrel: REF is not written as a reference (3.5.4(9), ...)" on `err`;
/// for a later edition, with the forms its manual writes (A.18.2(12), ...).
void report_not_written(std::ostream& err, std::string_view ref, bool later_edition = false);

/// "pendrel: REF is not a reference of the manual" on `err`.
void report_no_reference(std::ostream& err, std::string_view ref);

/// Runs `read` on a file of the data set; a failure that names no file is given `name`.
template <typename Read>
auto reading_file(const std::string& name, Read read) {
  try {
    return read();
  } catch (Failure& failure) {
    name_failure_file(failure, name);
    throw;
  }
}

/// The report of a failure of the data set on standard error, in the
/// reader's own form: "pendrel: docs/chap03.doc: No such file or directory",
/// "pendrel: index.doc, line 387: text ... has no blank before its value";
/// for the configuration and a bad line, then a line that says what to do.
void report_data_set_failure(std::ostream& err, const Failure& failure);

}  // namespace pendrel
