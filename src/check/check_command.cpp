/*
 * Runs the pendrel-check command from its arguments to its exit status. The arguments are read
 * first, and help, version and wrong usage return before any folder is looked at. The work on the
 * folder then runs inside run_tool_work: an edition file, if the folder holds one, gives the
 * catalogue, the data set is checked against it or against the first edition, and the findings are
 * written through one output whose end settles the status.
 */
#include "check/check_command.h"

#include <filesystem>
#include <optional>
#include <ostream>

#include "catalogue/configuration.h"
#include "catalogue/edition.h"
#include "catalogue/first_edition.h"
#include "check/data_set_check.h"
#include "console/command_output.h"
#include "console/concat.h"
#include "console/tool_entry.h"

#ifndef PENDREL_VERSION
// Stands in when the build does not define the version, so that --version still has something to
// print.
#define PENDREL_VERSION "unknown"
#endif

namespace pendrel::check {
namespace {

/// The line that a reading failure's detail names (" line 4: ..."); 0 when none.
int detail_line(std::string_view detail) {
  constexpr std::string_view mark = " line ";
  if (!detail.starts_with(mark)) return 0;
  int line = 0;
  for (std::size_t at = mark.size(); at < detail.size() && detail[at] >= '0' && detail[at] <= '9'; ++at)
    line = line * 10 + (detail[at] - '0');
  return line;
}

/// The detail without the line it names.
std::string detail_message(std::string_view detail) {
  if (std::size_t colon = detail.find(": "); detail.starts_with(" line ") && colon != std::string_view::npos)
    detail.remove_prefix(colon + 2);
  while (detail.starts_with(' ')) detail.remove_prefix(1);
  return std::string(detail);
}

}  // namespace
namespace {

constexpr std::string_view program = "pendrel-check";

constexpr std::string_view usage = "usage: pendrel-check [--help] [--version] [DIR]\n";

constexpr std::string_view help_text =
    "Checks the Pendrel data set in DIR (the current folder when none is given):\n"
    "the configuration file REVuruv, the files it names, the index file and the\n"
    "chapter files, read with the reader's own rules. Every problem is reported\n"
    "as FILE:LINE: error: TEXT or FILE:LINE: warning: TEXT, a FILE:LINE: note: TEXT\n"
    "may follow to explain it, and one summary line ends the report.\n"
    "\n"
    "  --help     show this help and leave\n"
    "  --version  show the version and leave\n"
    "\n"
    "Exit status: 0 when no error was found (warnings allowed), 1 when errors\n"
    "were found, 2 when the check cannot start (no such folder, a wrong option)\n"
    "or its report cannot be written.\n";

/// The nine lines of REVuruv, as the help lists them.
std::string configuration_lines() {
  // A line of 35 characters leaves its line end for the next setting to read as an empty one. No
  // setting follows the ninth, so only that line may be full.
  std::string text = "REVuruv holds nine lines, in this order (1 to 34 characters each; the ninth\nmay have 35):\n";
  for (const SettingDescription& description : setting_descriptions) {
    text += "  " + std::to_string(description.line) + "  " + std::string(description.name) + ": " +
            std::string(description.use) + "\n";
  }
  return text;
}

int usage_error(std::ostream& err, const std::string& what) { return refuse_arguments(program, usage, what, err); }

}  // namespace

// Arguments are taken from left to right and the first one that settles the matter returns:
// "--help --bad" shows the help, "--bad --help" is a usage error.
int run_check_command(const std::vector<std::string>& args, const WriteSink& out, std::ostream& err) {
  std::vector<std::string> folders;
  bool options_done = false;
  for (const std::string& arg : args) {
    if (!options_done && arg == "--") {
      // After "--" each argument is a folder, even one that begins with a dash or a second "--".
      options_done = true;
    } else if (!options_done && (arg == "--help" || arg == "-h")) {
      return print_text(out, err, program, concat(usage, "\n", help_text, "\n", configuration_lines()));
    } else if (!options_done && arg == "--version") {
      // A lone "-" is no option: the size test below lets it pass as a folder's name.
      return print_text(out, err, program, tool_version_text(program, PENDREL_VERSION));
    } else if (!options_done && arg.size() > 1 && arg[0] == '-') {
      return usage_error(err, "unknown option \"" + arg + "\"");
    } else {
      folders.push_back(arg);
    }
  }
  if (folders.size() > 1) return usage_error(err, "give at most one folder");
  std::string dir = folders.empty() ? std::string(".") : folders[0];
  // This comes before the work so that a wrong folder ends with status 2 and no report on the
  // standard output.
  if (refuse_non_folder(program, dir, err)) return 2;
  return run_tool_work(
      program, "the check stopped", err, [](const Failure& failure) { return failure.detail; },
      [&] {
        // A folder that an import made is checked with its edition's own catalogue.
        std::optional<Edition> edition;
        Findings findings;
        if (holds_edition(dir)) {
          try {
            edition = load_edition((std::filesystem::path(dir) / edition_file_name).string());
          } catch (const Failure& failure) {
            // An edition that cannot be read becomes an error of the report, placed at the line
            // its failure names, instead of ending the command without one.
            findings.error(std::string(edition_file_name), detail_line(failure.detail),
                           concat(failure_name(failure.kind), ": ", detail_message(failure.detail),
                                  "; the edition's catalogue cannot be read"));
          }
        }
        // An error here can only come from the edition file. The data set is then not checked,
        // since checking it against the first edition would report problems that come from the
        // wrong catalogue, and the assignment would drop the error already found.
        if (findings.errors() == 0)
          findings = check_data_set(edition ? edition->built.catalogue : first_edition(), dir);
        CommandOutput output(out);
        // An empty prefix leaves the file names bare for the current folder. Only "." itself
        // counts as that; "./" is shown in front of the names.
        int status = write_report(findings, folders.empty() || dir == "." ? std::string() : dir, output);
        // The status of the report goes through here because output that cannot be written must
        // change it to 2.
        return finish_command_output(output, err, program, status);
      });
}

}  // namespace pendrel::check
