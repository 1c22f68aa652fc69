/*
 * Opens a folder's manual for the command-line lookups and words the reports when that fails. The
 * configuration is read first, because it names the index file and the document directory; the
 * index is then loaded against the caller's catalogue. Failures travel as Failure exceptions that
 * carry the file's name, until a caller turns them into a report on the error stream and an empty
 * result.
 */
#include "shell/command_manual.h"

#include <ostream>
#include <string_view>

#include "console/concat.h"
#include "lookup/passage_lookup.h"
#include "shell/manual_folder.h"
#include "shell/program.h"

namespace pendrel {

CommandManual open_command_manual(const Catalogue& catalogue, const std::string& folder) {
  CommandManual manual;
  std::string configuration = name_in_folder(folder, configuration_file_name);
  manual.settings = reading_file(configuration, [&] { return read_configuration(configuration); });
  // Both names are replaced by paths inside the folder before the index is loaded, because the
  // loader receives these same settings. Loading first would use the name as the configuration
  // spells it.
  manual.settings.index_file = name_in_folder(folder, manual.settings.index_file);
  manual.settings.document_directory = name_in_folder(folder, manual.settings.document_directory);
  manual.index =
      reading_file(manual.settings.index_file, [&] { return load_reference_index(manual.settings, catalogue); });
  return manual;
}

// Catches Failure and nothing else, so an exception of another type, such as a failed allocation,
// passes through to the caller.
std::optional<CommandManual> open_command_manual_or_report(const Catalogue& catalogue, const std::string& folder,
                                                           std::ostream& err) {
  try {
    return open_command_manual(catalogue, folder);
  } catch (const Failure& failure) {
    report_data_set_failure(err, failure);
    return std::nullopt;
  }
}

std::optional<Passage> find_asked_passage(const ReferenceAnswerText& answers, const CommandManual& manual) {
  try {
    return look_up_passage(answers, manual.settings, manual.index);
  } catch (const Failure& failure) {
    // Only a key outside the catalogue counts as "no such passage". Every other kind is rethrown
    // unchanged, so a damaged or missing file is not mistaken for a wrong reference.
    if (failure.kind != FailureKind::out_of_range) throw;
    return std::nullopt;  // no key of the catalogue
  }
}

void report_not_written(std::ostream& err, std::string_view ref, bool later_edition) {
  err << "pendrel: " << ref << " is not written as a reference "
      << (later_edition ? "(3.10.2(7), 3.9(2/2), A.18.2(12), A.18.2, L(2), 3 or CAS18V2P12)\n"
                        : "(3.5.4(9), 3.5.4, 3.5(2), 3.5, 3 or C3S5V4P9)\n");
}

void report_no_reference(std::ostream& err, std::string_view ref) {
  err << "pendrel: " << ref << " is not a reference of the manual\n";
}

void report_data_set_failure(std::ostream& err, const Failure& failure) {
  if (failure.file.empty()) {
    err << "pendrel: " << failure_name(failure.kind) << ": " << report_second_line(failure) << '\n';
    return;
  }
  err << failure_file_line(failure, failure.file);
  // The name was taken inside the folder: its setting's part follows the last "/".
  std::string_view name = failure.file;
  // Splits the path after its last slash: "ada/REVuruv" gives the name "REVuruv" and the folder
  // "ada/". Without a slash nothing is removed and the folder is empty, so the path built below is
  // the bare configuration name.
  name.remove_prefix(name.rfind('/') == std::string_view::npos ? 0 : name.rfind('/') + 1);
  std::string_view folder = std::string_view(failure.file).substr(0, failure.file.size() - name.size());
  // The order of the branches matters: a byte order mark explains the failure best, so it is tried
  // before the general hints, and at most one hint is written.
  if (std::string mark = byte_order_mark_line(name, concat(folder, configuration_file_name)); !mark.empty()) {
    err << mark;
  } else if (name == configuration_file_name && failure.kind == FailureKind::missing_file) {
    err << "pendrel: -C DIR names the manual folder, the one that holds REVuruv\n";
  } else if (name == configuration_file_name || (failure.kind == FailureKind::out_of_range && failure.file_line > 0)) {
    // A failure that ends the command before anything is looked up.
    err << "pendrel: to check the manual folder's files, run pendrel-check on it\n";
  }
}

}  // namespace pendrel
