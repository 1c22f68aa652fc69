#include "shell/program.h"

#include <cstring>
#include <exception>
#include <new>
#include <string>

#include "catalogue/edition.h"
#include "catalogue/first_edition.h"
#include "console/ascii_case.h"
#include "console/concat.h"
#include "console/output_file.h"
#include "screen/screen.h"
#include "shell/main_menu.h"
#include "shell/manual_folder.h"
#include "shell/manual_need.h"
#include "viewer/notice_screens.h"

namespace pendrel {
namespace {

// The reader's run from the greeting to the farewell; the save file goes to
// `save_dir` when one is given, else to the manual folder. True when the run
// saved something.
bool main_sequence(Session& session, std::string_view save_dir) {
  Console& console = session.console;
  clear_screen(console);
  write_line_ends(console, 3);
  write_line(console, "Welcome to the Ada Language Reference Manual.");
  write_line(console, "Please be patient during initialization.");
  flush_console(console);  // the greeting shows while a slow start-up reads its files
  session.settings = read_configuration(configuration_file_name);
  session.save.name =
      save_dir.empty() ? session.settings.save_file : name_in_folder(save_dir, session.settings.save_file);
  if (holds_edition(".")) {
    // A folder that an import made reads with its edition's own references,
    // read when first needed; its text is UTF-8 from the first notice on.
    session.edition_waiting = true;
    session.console.utf8_text = true;
    session.save.before_create = [&session] { read_waiting_manual(session); };
  } else {
    session.save.manual_files = manual_files(session.settings, *session.catalogue);
    load_reference_index(session.settings, session.index);
  }
  show_notice_screen(console, session.settings.screen_notice_file);
  show_notice_pages(console, session.settings.paged_notice_file);
  write_line(console, "         End of Initializations");
  run_main_menu(session);
  bool saved = file_is_open(session.save.file);
  say_farewell(session);
  return saved;
}

// The two report lines; nothing when the terminal has failed.
void report_failure(Console& console, const Failure& failure) {
  try {
    write_line(console, "Exception never handled: " + std::string(failure_name(failure.kind)));
    write_line(console, report_second_line(failure));
  } catch (...) {
    // The terminal failed while the report was written: the run ends all the same.
  }
}

// An exception of the language's library that nothing caught: reported as a
// value out of range with what it was as the detail.
Failure failure_from(const std::exception& exception, SourcePlace where = SourcePlace::current()) {
  std::string detail = dynamic_cast<const std::bad_alloc*>(&exception)
                           ? std::string("No memory left")
                           : "Unexpected failure " + std::string(exception.what());
  return Failure{FailureKind::out_of_range, std::move(detail), where};
}

}  // namespace

std::string failure_reason(const Failure& failure) {
  if (failure.error_number) return std::strerror(failure.error_number);
  if (failure.kind == FailureKind::input_ended) {
    return failure.file_line ? "the file ends before this line" : "the file is shorter than the reader expected";
  }
  if (failure.kind == FailureKind::out_of_range && !failure.detail.empty()) return lowered_first(failure.detail);
  if (failure.kind == FailureKind::file_refused && !failure.file_line)
    return "the reader cannot read it as a text file";
  return "the reader cannot read this line";
}

std::string failure_file_line(const Failure& failure, std::string_view shown) {
  std::string line = concat("pendrel: ", shown);
  if (failure.file_line) line.append(", line ").append(std::to_string(failure.file_line));
  return line.append(": ").append(failure_reason(failure)).append("\n");
}

std::string byte_order_mark_line(std::string_view base_name, std::string_view configuration) {
  if (!base_name.starts_with(byte_order_mark)) return {};
  return concat("pendrel: ", configuration, ", line 1: ", lowered_first(byte_order_mark_problem), "\n");
}

std::string failure_hint(const Failure& failure, std::string_view save_file, std::string_view manual_dir) {
  std::string hint;
  if (!failure.hint.empty()) return "pendrel: " + failure.hint + "\n";
  if (failure.file.empty()) {
    if (failure.kind == FailureKind::input_ended && failure.error_number) {
      hint.append("pendrel: standard input could not be read: ").append(std::strerror(failure.error_number));
      hint.append("; the reader ended there as at the end of its input\n");
    } else if (failure.kind == FailureKind::input_ended) {
      hint = "pendrel: standard input ended before the reader was left\n";
    }
    return hint;
  }
  hint = failure_file_line(failure, name_in_folder(manual_dir, failure.file));
  // The reader runs inside the manual folder: the name is as its setting gave it.
  if (std::string mark = byte_order_mark_line(failure.file, name_in_folder(manual_dir, configuration_file_name));
      !mark.empty()) {
    hint.append(mark);
  } else if (failure.file == configuration_file_name && failure.kind == FailureKind::missing_file) {
    hint.append(
        "pendrel: the reader starts in a manual folder, the one that holds REVuruv: "
        "cd sample, or pendrel -C DIR\n");
  } else if (!save_file.empty() && failure.file == save_file) {
    hint.append("pendrel: the save file, named by line 5 of REVuruv, must be a file that can be written\n");
  } else {
    hint.append("pendrel: to check the manual folder's files, run: pendrel-check ");
    hint.append(manual_dir.empty() ? std::string_view(".") : manual_dir).append("\n");
  }
  return hint;
}

namespace {

// Runs the reader's session and ends it: the report of a failure on the
// console, then its hint (or the failed terminal's reason) through `hints`.
// A save file kept apart from the manual folder is named after the farewell.
int run_session(Session& session, const WriteSink& hints, std::string_view manual_dir, std::string_view save_dir) {
  int status = 0;
  std::string hint;
  session.save.hints = hints;
  try {
    if (main_sequence(session, save_dir) && !save_dir.empty()) {
      hint = concat("pendrel: what was read after S is saved in ", session.save.name, "\n");
    }
  } catch (const Failure& failure) {
    status = 1;
    report_failure(session.console, failure);
    hint = failure_hint(failure, session.save.name, manual_dir);
  } catch (const std::exception& exception) {
    status = 1;
    report_failure(session.console, failure_from(exception));
  }
  // The save file is complete before the terminal's last write can fail.
  close_quietly(session.save.file);
  try {
    flush_console(session.console);
  } catch (const Failure&) {
    // Reported just below.
  }
  if (console_output_failed(session.console)) {
    hint = "pendrel: writing to the terminal failed: ";
    hint.append(std::strerror(console_output_error(session.console)));
    hint.append("; what was saved is in the save file\n");
    status = 1;
  }
  // After the report, which the console shows first. Standard error that
  // cannot be written loses only the hint.
  if (!hint.empty()) hints(hint.data(), hint.size());
  return status;
}

}  // namespace

int run_program(std::istream& in, WriteSink terminal, std::ostream& err, std::string_view manual_dir,
                std::string_view save_dir) {
  Session session(in, std::move(terminal), first_edition());
  return run_session(session, stream_sink(err), manual_dir, save_dir);
}

int run_program(int in, WriteSink terminal, WriteSink hints, std::string_view manual_dir, std::string_view save_dir,
                const std::function<void(Console&)>& prepare) {
  Session session(in, std::move(terminal), first_edition());
  if (prepare) prepare(session.console);
  return run_session(session, hints, manual_dir, save_dir);
}

int run_program(std::istream& in, std::ostream& out) {
  Session session(in, stream_sink(out), first_edition());
  return run_session(session, [](const char*, std::size_t size) { return static_cast<long>(size); }, {}, {});
}

}  // namespace pendrel
