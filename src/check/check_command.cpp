#include "check/check_command.h"

#include <cerrno>
#include <ostream>

#include "catalogue/configuration.h"
#include "catalogue/first_edition.h"
#include "check/data_set_check.h"
#include "console/concat.h"
#include "console/stream_end.h"
#include "console/tool_entry.h"

#ifndef PENDREL_VERSION
#define PENDREL_VERSION "unknown"
#endif

namespace pendrel::check {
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
  std::string text = "REVuruv holds nine lines, in this order (1 to 34 characters each; the ninth\nmay have 35):\n";
  for (const SettingDescription& description : setting_descriptions) {
    text += "  " + std::to_string(description.line) + "  " + std::string(description.name) + ": " +
            std::string(description.use) + "\n";
  }
  return text;
}

int usage_error(std::ostream& err, const std::string& what) {
  err << "pendrel-check: " << what << "\n" << usage << "Try 'pendrel-check --help' for more.\n";
  return 2;
}

}  // namespace

int run_check_command(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  std::vector<std::string> folders;
  bool options_done = false;
  for (const std::string& arg : args) {
    if (!options_done && arg == "--") {
      options_done = true;
    } else if (!options_done && (arg == "--help" || arg == "-h")) {
      return print_tool_text(out, err, program, concat(usage, "\n", help_text, "\n", configuration_lines()));
    } else if (!options_done && arg == "--version") {
      return print_tool_text(out, err, program, tool_version_text(program, PENDREL_VERSION));
    } else if (!options_done && arg.size() > 1 && arg[0] == '-') {
      return usage_error(err, "unknown option \"" + arg + "\"");
    } else {
      folders.push_back(arg);
    }
  }
  if (folders.size() > 1) return usage_error(err, "give at most one folder");
  std::string dir = folders.empty() ? std::string(".") : folders[0];
  if (refuse_non_folder(program, dir, err)) return 2;
  return run_tool_work(
      program, "the check stopped", err, [](const Failure& failure) { return failure.detail; },
      [&] {
        Findings findings = check_data_set(first_edition(), dir);  // the edition the reader reads
        errno = 0;
        int status = write_report(findings, folders.empty() || dir == "." ? std::string() : dir, out);
        return finish_stream_output(out, err, program, status, output_error(out));
      });
}

}  // namespace pendrel::check
