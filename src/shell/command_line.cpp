#include "shell/command_line.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <functional>
#include <new>
#include <optional>
#include <ostream>
#include <streambuf>
#include <system_error>

#include "catalogue/edition.h"
#include "catalogue/first_edition.h"
#include "console/command_output.h"
#include "console/concat.h"
#include "console/file_system.h"
#include "console/terminal_mode.h"
#include "console/tool_entry.h"
#include "shell/command_manual.h"
#include "shell/edition_option.h"
#include "shell/list_command.h"
#include "shell/manual_folder.h"
#include "shell/program.h"
#include "shell/search_command.h"
#include "shell/show_command.h"
#include "shell/term_command.h"
#include "shell/terminal_start.h"

#ifndef PENDREL_VERSION
#define PENDREL_VERSION "unknown"
#endif

namespace pendrel {
namespace {

constexpr std::string_view synopsis =
    "Usage: pendrel [-C DIR | --edition YEAR] [--screen=ROWSxCOLUMNS] [--line-keys]\n"
    "       pendrel [-C DIR | --edition YEAR] --show REF...\n"
    "       pendrel [-C DIR | --edition YEAR] --search WORD...\n"
    "       pendrel [-C DIR | --edition YEAR] --list [REF...]\n"
    "       pendrel [-C DIR | --edition YEAR] --term WORD...\n"
    "       pendrel --edition\n"
    "       pendrel -h | --help | --version\n";

constexpr std::string_view options =
    "Reads the Ada language reference manual at a 24-row terminal. The manual's\n"
    "files are named by the configuration file REVuruv of the folder it runs in.\n"
    "\n"
    "  -C DIR, --manual=DIR  run in the manual folder DIR as if started there\n"
    "  --edition YEAR        read the installed release of that year (from the\n"
    "                        package ada-reference-manual-YEAR), imported once\n"
    "                        into ~/.local/share/pendrel/YEAR; the save file goes\n"
    "                        to the current folder. Alone: the releases installed\n"
    "                        and the editions imported\n"
    "  --show REF...         print the passages of references such as 3.5.4(9),\n"
    "                        3.5, 3 or C3S5V4P9 as plain text\n"
    "  --search WORD...      list the passages that hold all the words (a quoted\n"
    "                        \"two words\" is a phrase) by their references\n"
    "  --list [REF...]       list the references of the manual (or those under\n"
    "                        each REF), each with the first line of its passage\n"
    "  --term WORD...        list the references of the index of terms' entries\n"
    "                        whose term holds the words, one after the other\n"
    "  --screen=ROWSxCOLUMNS at a terminal, draw for a screen of this size (at\n"
    "                        least 24x80) in place of the terminal's own\n"
    "  --line-keys           at a terminal, every answer is ended by RETURN, as\n"
    "                        typed into a pipe (with --screen=24x80: a pipe's\n"
    "                        bytes); without it a text's command line takes\n"
    "                        single keys, each at once (? lists them)\n"
    "  -h, --help            show this help and leave\n"
    "      --version         show the name and version and leave\n"
    "\n"
    "Exit status: 0 after the farewell, 1 after a failure report, 2 for a wrong\n"
    "option or a folder that cannot be used. --show, --list: 1 when a REF is none\n"
    "of the manual's; --search, --term: 0 found, 1 nothing found; all four 2 when\n"
    "the manual's files fail. pendrel-check DIR checks a folder.\n";

// A stream buffer writing a descriptor, as the commands write standard
// error: up to 8 KB held, a larger write passed straight on.
class DescriptorBuffer : public std::streambuf {
 public:
  explicit DescriptorBuffer(int fd) : fd_(fd) { setp(held_.data(), held_.data() + held_.size()); }
  DescriptorBuffer(const DescriptorBuffer&) = delete;
  DescriptorBuffer& operator=(const DescriptorBuffer&) = delete;

 protected:
  int_type overflow(int_type c) override {
    if (!write_held()) return traits_type::eof();
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    *pptr() = traits_type::to_char_type(c);
    pbump(1);
    return c;
  }

  std::streamsize xsputn(const char* data, std::streamsize size) override {
    if (size > epptr() - pptr()) {
      // What is held goes first; a text as large as the buffer goes straight on.
      if (!write_held()) return 0;
      if (size >= static_cast<std::streamsize>(held_.size())) {
        return write_all(data, static_cast<std::size_t>(size)) ? size : 0;
      }
    }
    std::memcpy(pptr(), data, static_cast<std::size_t>(size));
    pbump(static_cast<int>(size));
    return size;
  }

  int sync() override { return write_held() ? 0 : -1; }

 private:
  bool write_all(const char* data, std::size_t size) { return write_to_descriptor(fd_, data, size) >= 0; }

  // Writes out what is held; it is dropped either way.
  bool write_held() {
    auto size = static_cast<std::size_t>(pptr() - pbase());
    setp(held_.data(), held_.data() + held_.size());
    return size == 0 || write_all(held_.data(), size);
  }

  int fd_;
  std::array<char, 8192> held_;
};

CommandLine usage_error(std::string error) {
  return {CommandAction::usage_error, {}, {}, std::move(error), {}, {0, 0}, false};
}

/// A usage error for a year that is not one.
CommandLine year_error(std::string_view year) {
  std::string error = "option \"--edition\" takes the year of an edition, as 2012, not \"";
  error += year;
  error += "\"";
  return usage_error(std::move(error));
}

}  // namespace

ScreenSize parse_screen_size(std::string_view text) {
  auto number = [](std::string_view digits) {
    int value = 0;
    if (digits.empty() || digits.size() > 4) return 0;
    for (char c : digits) {
      if (c < '0' || c > '9') return 0;
      value = value * 10 + (c - '0');
    }
    return value;
  };
  std::size_t x = text.find('x');
  if (x == std::string_view::npos) return {0, 0};
  ScreenSize size{number(text.substr(0, x)), number(text.substr(x + 1))};
  if (size.rows == 0 || size.columns == 0) return {0, 0};
  return size;
}

std::string_view usage_text() {
  static const std::string text = std::string(synopsis) + "\n" + std::string(options);
  return text;
}

CommandLine parse_command_line(std::span<const std::string_view> args) {
  CommandLine line;
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string_view arg = args[i];
    // "--" ends the options; what follows are operands, and the reader takes none.
    if (arg == "--") {
      if (i + 1 < args.size()) return usage_error("unexpected argument \"" + std::string(args[i + 1]) + "\"");
      break;
    }
    if (arg == "-h" || arg == "--help") return {CommandAction::help, {}, {}, {}, {}, {0, 0}, false};
    if (arg == "--version") return {CommandAction::version, {}, {}, {}, {}, {0, 0}, false};

    // --edition YEAR, --edition=YEAR; alone at the end, the editions there are.
    if (arg == "--edition" || arg.starts_with("--edition=")) {
      std::string_view year;
      if (arg != "--edition") {
        year = arg.substr(std::string_view("--edition=").size());
      } else if (i + 1 == args.size()) {
        if (!line.manual_dir.empty() || !line.edition.empty()) return usage_error("option \"--edition\" needs a year");
        line.action = CommandAction::editions;
        return line;
      } else {
        year = args[++i];
      }
      if (!is_edition_year(year)) return year_error(year);
      line.edition = year;
      if (!line.manual_dir.empty()) return usage_error("options \"-C\" and \"--edition\" both name the folder");
      continue;
    }

    std::optional<std::string_view> folder;
    if (arg == "-C" || arg == "--manual") {
      if (i + 1 < args.size()) folder = args[++i];
    } else if (arg.starts_with("--manual=")) {
      folder = arg.substr(std::string_view("--manual=").size());
    } else if (arg.starts_with("-C")) {
      folder = arg.substr(2);
    }
    if (folder && !folder->empty()) {
      line.manual_dir = *folder;
      if (!line.edition.empty()) return usage_error("options \"-C\" and \"--edition\" both name the folder");
      continue;
    }
    if (folder || arg == "-C" || arg == "--manual") {
      return usage_error("option \"" + std::string(arg) + "\" needs a folder");
    }

    if (arg == "--line-keys") {
      line.line_keys = true;
      continue;
    }
    if (arg.starts_with("--screen=") || arg == "--screen") {
      ScreenSize size = parse_screen_size(arg.substr(std::min(arg.size(), std::string_view("--screen=").size())));
      if (size.rows == 0) return usage_error(concat("option \"", arg, "\" needs a size such as 24x80"));
      if (size.rows < 24 || size.columns < 80) {
        return usage_error(concat("option \"", arg, "\": the reader needs at least 24 rows and 80 columns"));
      }
      line.screen = size;
      continue;
    }

    // --show, --search, --list and --term take every argument after them.
    if (arg == "--show" || arg == "--search" || arg == "--list" || arg == "--term") {
      line.action = arg == "--show"     ? CommandAction::show
                    : arg == "--search" ? CommandAction::search
                    : arg == "--term"   ? CommandAction::term
                                        : CommandAction::list;
      line.operands.assign(args.begin() + static_cast<std::ptrdiff_t>(i) + 1, args.end());
      // The first "--" among them ends the options, as everywhere; a later one is an operand.
      auto end_of_options = std::find(line.operands.begin(), line.operands.end(), "--");
      if (end_of_options != line.operands.end()) line.operands.erase(end_of_options);
      if (line.operands.empty() && line.action != CommandAction::list) {
        return usage_error("option \"" + std::string(arg) + "\" needs " +
                           (line.action == CommandAction::show ? "a reference" : "a word"));
      }
      return line;
    }

    if (arg.starts_with("-")) return usage_error("unknown option \"" + std::string(arg) + "\"");
    return usage_error("unexpected argument \"" + std::string(arg) + "\"");
  }
  return line;
}

namespace {

// Enters the folder the reader runs in, as if started there (the commands
// name each file inside it instead); what went wrong, or nothing.
std::string enter_manual_folder(const std::string& folder) {
  std::string problem = manual_folder_problem(folder);
  if (!problem.empty() || folder.empty()) return problem;
  std::error_code error;
  std::filesystem::current_path(folder, error);
  return error ? manual_folder_report(folder, error.value()) : std::string();
}

/// The reader's start with the folder of its save file (empty: the manual folder).
using ReaderStart = std::function<int(std::string_view save_dir)>;

// Runs what `line` asks for; `read` starts the reader once the manual
// folder is entered. An edition's folder becomes the manual folder, and the
// reader's save file stays in the folder it was started in. The commands
// that only print write standard output to `out`, a buffer at a time.
int run_parsed(CommandLine& line, const WriteSink& out, std::ostream& err, const ReaderStart& read) {
  std::string save_dir;
  if (!line.edition.empty()) {
    std::error_code error;
    save_dir = std::filesystem::current_path(error).string();
    if (error) {
      err << "pendrel: cannot tell the folder pendrel was started in, for the save file: " << error.message() << "\n";
      return 2;
    }
    std::filesystem::path folder;
    if (int status = prepare_edition(edition_places(), line.edition, err, folder); status != 0) return status;
    line.manual_dir = folder.string();
  }
  switch (line.action) {
    case CommandAction::editions: return list_editions(edition_places(), out, err);
    case CommandAction::help:
    case CommandAction::version:
      // Printed only: a text that does not reach its output is a failure, status 2.
      return print_text(out, err, command_program,
                        line.action == CommandAction::help ? std::string(usage_text())
                                                           : tool_version_text(command_program, PENDREL_VERSION));
    case CommandAction::usage_error: err << "pendrel: " << line.error << "\n" << synopsis; return 2;
    case CommandAction::show:
    case CommandAction::search:
    case CommandAction::list:
    case CommandAction::term:
      if (!check_manual_folder(line.manual_dir, err)) return 2;
      // A reader of the pipe that stops early ends the output quietly, not the process.
      std::signal(SIGPIPE, SIG_IGN);
      try {
        // The index of terms needs no catalogue.
        if (line.action == CommandAction::term) return run_term_command(line.manual_dir, line.operands, out, err);
        // A folder that an import made reads with its edition's own catalogue.
        std::optional<Edition> edition;
        std::string edition_name = name_in_folder(line.manual_dir, edition_file_name);
        if (holds_edition(line.manual_dir.empty() ? std::string(".") : line.manual_dir)) {
          try {
            edition = load_edition(edition_name);
          } catch (const Failure& failure) {
            report_data_set_failure(err, failure);
            return 2;
          }
        }
        const Catalogue& catalogue = edition ? edition->built.catalogue : first_edition();
        if (line.action == CommandAction::list)
          return run_list_command(catalogue, line.manual_dir, line.operands, out, err);
        return line.action == CommandAction::show
                   ? run_show_command(catalogue, line.manual_dir, line.operands, out, err)
                   : run_search_command(catalogue, line.manual_dir, line.operands, out, err);
      } catch (const std::bad_alloc&) {
        // Never an abort: out of memory ends the command like a failure of the data set.
        err << "pendrel: no memory left\n";
        return 2;
      }
    case CommandAction::read: break;
  }
  std::string problem = enter_manual_folder(line.manual_dir);
  if (!problem.empty()) {
    err << problem;
    return 2;
  }
  return read(save_dir);
}

}  // namespace

int run_command_line(std::span<const std::string_view> args, std::istream& in, std::ostream& out, std::ostream& err,
                     WriteSink terminal) {
  CommandLine line = parse_command_line(args);
  return run_parsed(line, stream_sink(out), err, [&](std::string_view save_dir) {
    return run_program(in, terminal ? std::move(terminal) : stream_sink(out), err, line.manual_dir, save_dir);
  });
}

int run_command_line(std::span<const std::string_view> args) {
  CommandLine line = parse_command_line(args);
  auto read = [&line](std::string_view save_dir) {
    TerminalStart start = terminal_start(line);
    if (!start.problem.empty()) {
      descriptor_sink(STDERR_FILENO)(start.problem.data(), start.problem.size());
      return 2;
    }
    // The terminal is given back however the run ends: the farewell, a report, an exception.
    TerminalGiveBack give_back;
    return run_program(STDIN_FILENO, descriptor_sink(STDOUT_FILENO), descriptor_sink(STDERR_FILENO), line.manual_dir,
                       save_dir, [&start](Console& console) { take_terminal(start, console); });
  };
  // The reader makes no stream at all, in the current folder or in another:
  // a stream's construction alone sets up the library's locales, a cost
  // paid by every session.
  if (line.action == CommandAction::read && line.edition.empty()) {
    std::string problem = enter_manual_folder(line.manual_dir);
    if (problem.empty()) return read({});
    descriptor_sink(STDERR_FILENO)(problem.data(), problem.size());
    return 2;
  }
  // Standard output is written by each command's own writer, standard error
  // through this stream, written out at once as the standard error stream is.
  DescriptorBuffer err_buffer(STDERR_FILENO);
  std::ostream err(&err_buffer);
  err.setf(std::ios_base::unitbuf);
  return run_parsed(line, descriptor_sink(STDOUT_FILENO), err, read);
}

}  // namespace pendrel
