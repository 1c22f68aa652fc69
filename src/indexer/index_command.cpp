/*
 * Turns the arguments into an import of a release or a run over the manual's folder, and gives the
 * exit status. A run reads the configuration, finds the references in the chapter files, and then
 * prints the index or replaces the file that the settings name. With --write the target is checked
 * and the lock tried before the chapters are read. The index goes to `out` and the report and
 * errors go to `err`, so a redirected index holds no messages. Trouble found before the index is
 * put out ends the run with 2.
 */
#include "indexer/index_command.h"

#include <cerrno>
#include <filesystem>
#include <optional>
#include <ostream>
#include <span>
#include <system_error>

#include "catalogue/configuration.h"
#include "catalogue/documents.h"
#include "catalogue/first_edition.h"
#include "console/command_output.h"
#include "console/concat.h"
#include "console/failure.h"
#include "console/tool_entry.h"
#include "indexer/index_file_writing.h"
#include "indexer/index_report.h"
#include "indexer/index_target.h"
#include "indexer/manual_index.h"
#include "indexer/release_import.h"

#ifndef PENDREL_VERSION
#define PENDREL_VERSION "unknown"
#endif

namespace pendrel::indexer {
namespace fs = std::filesystem;
namespace {

constexpr std::string_view program = "pendrel-index";

constexpr std::string_view usage = "usage: pendrel-index [-C DIR] [--write] [--help] [--version]\n";

// Continues the sentence that help_text begins, from "of the manual in DIR" to "named by its
// configuration file"; change the two together.
constexpr std::string_view help_rest =
    "named by its configuration file REVuruv, and prints the index file that the\n"
    "reader reads: one line per reference found, its key and its start line.\n"
    "What was not found, and what the text holds that the manual lacks, is\n"
    "reported on standard error, with a summary line.\n"
    "\n"
    "  -C DIR, --manual=DIR  the manual's folder\n"
    "  --write               replace the index file that REVuruv names, inside DIR,\n"
    "                        instead of printing it; the old one is kept as NAME~\n"
    "  --help                show this help and leave\n"
    "  --version             show the version and leave\n"
    "\n"
    "Exit status: 0 when every reference was found, 1 when some are missing (the\n"
    "index is still printed or written), 2 when a file cannot be read or written.\n"
    "\n"
    "pendrel-index --import RELEASE FOLDER makes FOLDER, which must not exist or\n"
    "be empty, a whole manual folder from a later edition's plain-text release\n"
    "(rm-01.TXT ..., as /usr/share/doc/ada-reference-manual-2012/arm2012.txt/\n"
    "holds it), with the edition's own references. Exit status: 0 when every\n"
    "line was recognised, 1 when some were not or a front file is missing (the\n"
    "folder is made all the same), 2 when nothing was made.\n";

/// The help's first lines name the catalogue's first and last chapter files.
std::string help_text(const Catalogue& catalogue) {
  std::span<const CatalogueDivision> chapters = catalogue.chapters();
  // The emptiness test comes first because front and back of an empty span are undefined.
  std::string first = chapters.empty() ? "" : chapter_base_name(chapters.front().chapter);
  std::string last = chapters.empty() ? "" : chapter_base_name(chapters.back().chapter);
  return concat("Finds every reference of the manual in the chapter files ", first, " to\n", last,
                " of the manual in DIR (the current folder when none is given),\n", help_rest);
}

int usage_error(std::ostream& err, const std::string& what) { return refuse_arguments(program, usage, what, err); }

// The system's own words are added when the failure carries an error number: EACCES gives "cannot
// be read or written: Permission denied", then the kind's name in brackets.
std::string reason(const Failure& failure) {
  if (failure.kind == FailureKind::missing_file) return "no such file (missing_file)";
  std::string text = "cannot be read or written";
  if (failure.error_number > 0) text += ": " + std::generic_category().message(failure.error_number);
  return text + " (" + std::string(failure_name(failure.kind)) + ")";
}

std::string error_text(int error) { return std::generic_category().message(error); }

/// The name as a shell reads it back: quoted where it holds more than
/// letters, digits and the few marks that a shell leaves alone.
std::string shell_word(const std::string& name) {
  if (name.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_-+.,/:=@%") ==
      std::string::npos)
    return name;
  std::string quoted = "'";
  // Nothing can be escaped inside single quotes, so a quote in the name closes them, stands
  // escaped, and opens them again: it's becomes 'it'\''s'.
  for (char c : name) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

/// Why --write writes nothing to the index file `index_name`, or nothing
/// when it may write `target`.
std::optional<std::string> refusal(const IndexTarget& target, const std::string& dir, const std::string& index_name) {
  // No value means that writing may go on. The outside case leaves the switch for the longer
  // message, which offers a command to paste, hence the quoting of the folder.
  switch (target.kind) {
    case IndexTarget::Kind::file: return std::nullopt;
    case IndexTarget::Kind::not_regular: return index_name + ": not a regular file; nothing written";
    case IndexTarget::Kind::loop: return index_name + ": too many symbolic links; nothing written";
    case IndexTarget::Kind::outside: break;
  }
  return index_name + ": outside the manual folder " + dir +
         "; nothing written: --write replaces only an index inside it. Print the index instead: pendrel-index -C " +
         shell_word(dir) + " > FILE";
}

/// A name that exists but is no regular file (a folder, a device, a FIFO).
bool not_a_regular_file(const fs::path& path) {
  std::error_code error;
  // Symbolic links are followed, so a link to a regular file passes. A name that does not exist
  // gives false and is left for the reading to report.
  fs::file_status status = fs::status(path, error);
  return !error && fs::exists(status) && !fs::is_regular_file(status);
}

int run(const Catalogue& catalogue, const std::string& dir, bool write, const WriteSink& out, std::ostream& err) {
  if (refuse_non_folder(program, dir, err)) return 2;
  const fs::path configuration = fs::path(dir) / configuration_file_name;
  // Tested before the reading because opening a FIFO can wait for a writer that does not come.
  if (not_a_regular_file(configuration)) {
    err << "pendrel-index: " << configuration.string() << ": not a regular file\n";
    return 2;
  }
  Settings settings;
  try {
    settings = read_configuration(configuration.string());
  } catch (const Failure& failure) {
    // The first two kinds concern the file itself; any other means that its content did not give
    // the settings, so the user is sent to pendrel-check.
    err << "pendrel-index: " << configuration.string() << ": "
        << (failure.kind == FailureKind::missing_file ? "no such file (missing_file)"
            : failure.kind == FailureKind::file_refused
                ? reason(failure)
                : "the nine settings cannot be read (" + std::string(failure_name(failure.kind)) +
                      "); run pendrel-check")
        << "\n";
    return 2;
  }
  const std::string index_name = settings.index_file.c_str();  // a name ends at its first zero character
  IndexTarget target;
  // Declared outside the block so that the lock object lives until run returns, across both the
  // reading of the chapters and the replacement.
  std::optional<IndexLock> lock;
  if (write) {
    // The place and the lock come first: the index written is made from the
    // text as it is once no other writer is at work.
    target = find_index_target(dir, index_name);
    if (std::optional<std::string> refused = refusal(target, dir, index_name)) {
      err << "pendrel-index: " << *refused << "\n";
      return 2;
    }
    // Taken for the place that find_index_target gave, not for the name in the settings, which is
    // kept for messages.
    lock.emplace(lock_index_folder(target.file));
    if (lock->error == EAGAIN) {
      err << "pendrel-index: " << index_name << ": another pendrel-index is writing it; nothing written\n";
      return 2;
    }
    // A folder that is not there is said when the write fails.
    if (lock->error != 0 && lock->error != ENOENT && lock->error != ENOTDIR) {
      // A warning that leaves the exit status alone: the run goes on as it would with the lock.
      err << "pendrel-index: " << index_name << ": no lock can be taken in its folder (" << error_text(lock->error)
          << "); written without one\n";
    }
  }
  IndexFindings findings = index_chapter_files(catalogue, dir, settings.document_directory);
  // One unreadable chapter file stops the run, since an index made without it would lack
  // references that the manual may well hold. All such files are named before leaving.
  if (!findings.unreadable.empty()) {
    for (const UnreadableFile& file : findings.unreadable) {
      err << "pendrel-index: " << file.name << ": "
          << (file.kind == FailureKind::missing_file ? "no such file" : "not a regular file, or it cannot be read")
          << " (" << failure_name(file.kind) << ")\n";
    }
    return 2;
  }
  // Made in full before anything is put out, so the printed and the written index are the same
  // bytes.
  std::string text = index_text(*findings.catalogue, findings.start_line);
  IndexReplaced replaced;
  if (write) {
    try {
      replaced = replace_index_file(target.file, text);
    } catch (const Failure& failure) {
      // The failure names the file that was refused, which need not be the index itself, so both
      // names are given.
      err << "pendrel-index: " << failure.file << ": " << reason(failure) << "; " << index_name
          << " is left as it was\n";
      return 2;
    }
  } else {
    // A reader of the pipe that went away early takes no more of it; the report still follows.
    CommandOutput output(out);
    put_text(output, text);
    // A status other than 0 ends the run here, before the report.
    if (int printed = finish_command_output(output, err, program, 0); printed != 0) return printed;
  }
  write_index_report(findings, err);
  // What follows concerns a replaced file, so a printed index is done here.
  if (!write) return index_status(findings);
  err << "wrote " << index_name << " (" << findings.found() << " lines)\n";
  int status = index_status(findings);
  // The new index is already in place at this point. This and the sync error below still raise the
  // status to 2, over the 0 or 1 that the findings gave, and both can be reported in one run.
  if (replaced.keep_error != 0) {
    err << "pendrel-index: " << backup_name(target.file) << ": cannot be replaced: " << error_text(replaced.keep_error)
        << "; the old index is kept as " << replaced.kept_as << "\n";
    status = 2;
  }
  if (replaced.sync_error != 0) {
    err << "pendrel-index: the folder of " << target.file << " cannot be synced: " << error_text(replaced.sync_error)
        << "; the new index may be lost if the system stops before it writes it out\n";
    status = 2;
  }
  return status;
}

}  // namespace

int run_index_command(const std::vector<std::string>& args, const WriteSink& out, std::ostream& err) {
  // Recognised as the first argument alone; further on, --import is refused as unknown.
  if (!args.empty() && args[0] == "--import") {
    if (args.size() != 3) return usage_error(err, "--import takes a release folder and a new folder");
    return import_release(args[1], args[2], err);
  }
  const Catalogue& catalogue = first_edition();  // the edition whose index the program writes
  std::string dir = ".";
  bool write = false;
  bool dir_given = false;
  // Arguments act in order and the work starts after the loop: "--write --help" prints the help
  // and writes nothing, while an unknown argument before --help is refused first.
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--help" || arg == "-h") {
      return print_text(out, err, program, concat(usage, "\n", help_text(catalogue)));
    } else if (arg == "--version") {
      return print_text(out, err, program, tool_version_text(program, PENDREL_VERSION));
    } else if (arg == "--write") {
      write = true;
    } else if (arg == "-C" || arg.starts_with("--manual=") || (arg.starts_with("-C") && arg.size() > 2)) {
      // A flag, not a comparison with ".", so that "-C ." counts as a folder given. Naming one
      // twice is refused, even the same one; repeating --write is harmless.
      if (dir_given) return usage_error(err, "give at most one folder");
      dir_given = true;
      if (arg == "-C") {
        // The next argument is taken as the folder whatever it looks like, so "-C --write" means a
        // folder named --write.
        if (++i == args.size()) return usage_error(err, "-C needs a folder");
        dir = args[i];
      } else {
        // The second character tells the joined forms apart: "-Cdoc" drops 2 characters and
        // "--manual=doc" drops 9, both leaving "doc".
        dir = arg.substr(arg[1] == 'C' ? 2 : std::string_view("--manual=").size());
      }
      // Catches "--manual=" with nothing after it and an empty argument after -C, so run is not
      // handed an empty name.
      if (dir.empty()) return usage_error(err, "the folder's name is empty");
    } else {
      return usage_error(err, "unknown argument \"" + arg + "\"");
    }
  }
  // run catches a Failure just around reading the settings and replacing the index. One raised
  // elsewhere in it passes out to run_tool_work, which is given the function that words it as file
  // and detail.
  return run_tool_work(
      program, "stopped", err, [](const Failure& failure) { return failure.file + failure.detail; },
      [&] { return run(catalogue, dir, write, out, err); });
}

}  // namespace pendrel::indexer
