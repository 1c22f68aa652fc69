#include "shell/show_command.h"

#include <algorithm>
#include <array>
#include <optional>
#include <ostream>

#include "catalogue/catalogue.h"
#include "catalogue/documents.h"
#include "console/concat.h"
#include "lookup/line_table.h"
#include "lookup/passage_lookup.h"
#include "lookup/passage_place.h"
#include "lookup/passage_text.h"
#include "lookup/reference_text.h"
#include "shell/command_manual.h"
#include "shell/command_output.h"

namespace pendrel {
namespace {

constexpr int shown = 0;
constexpr int no_reference = 1;
constexpr int data_set_failed = 2;

enum class Asking : unsigned char { unwritten, unknown, passage, place };

/// One reference asked for, and what was found of it before anything is
/// printed; small, since a command line may ask for every reference.
struct Asked {
  Asking asking = Asking::passage;
  bool open_ended = false;
  bool placed = false;               // `start` is known
  std::optional<FailureKind> fails;  // what reading the passage raises: then nothing of it is printed
  int position = 0;                  // in the catalogue
  int chapter = 0;
  int start_line = 0;
  int end_line = 0;
  InputPosition start;  // where its start line begins in the file as it was placed
  LinePlace place;      // Asking::place: the line of a chapter or annex file
};

/// Where a chapter's passages were placed: the file as it was then.
struct PlacedChapter {
  bool placed = false;
  FileStatus status;
};

void report_no_reference(std::ostream& err, const std::string& ref) {
  err << "pendrel: " << ref << " is not a reference of the manual\n";
}

/// The text without one trailing ".", ",", ";" or ":", as a reference
/// taken from a sentence ends: 3.5.4(9). or C3S5V4P9,
std::string_view without_trailing_mark(std::string_view text) {
  if (!text.empty() && std::string_view(".,;:").find(text.back()) != std::string_view::npos) text.remove_suffix(1);
  return text;
}

Asked look_up(const std::string& ref, const CommandManual& manual) {
  Asked asked;
  std::string_view text = without_trailing_mark(ref);
  std::optional<ReferenceAnswerText> answers = parse_reference_text(text);
  if (!answers) {
    std::optional<LinePlace> place = parse_line_place(text);
    asked.asking = place ? Asking::place : Asking::unwritten;
    if (place) asked.place = *place;
    return asked;
  }
  try {
    Passage passage = look_up_passage(*answers, manual.settings, manual.index);
    asked.position = key_position(passage.key_field);
    asked.open_ended = passage.open_ended;
    asked.start_line = passage.start_line;
    asked.end_line = passage.end_line;
  } catch (const Failure&) {  // out_of_range: no key of the catalogue
    asked.asking = Asking::unknown;
    return asked;
  }
  asked.chapter = key_numbers(asked.position).chapter;
  return asked;
}

Passage passage_of(const Asked& asked, const std::string& chapter_file) {
  Passage passage;
  passage.open_ended = asked.open_ended;
  passage.start_line = asked.start_line;
  passage.end_line = asked.end_line;
  passage.chapter_file = chapter_file;
  return passage;
}

// Finds where the passage starts and whether its lines are all in the file,
// so that a passage is printed whole or not at all. The file is open.
void place(InputFile& file, Asked& asked, LineTable& table) {
  asked.placed = false;
  asked.fails.reset();
  try {
    pass_lines_from_start(file, asked.start_line - 1LL, table);
    asked.start = file_position(file);
    asked.placed = true;
    if (!asked.open_ended) pass_lines_through(file, asked.start_line, asked.end_line, table);
  } catch (const Failure& failure) {
    asked.fails = failure.kind;
  }
}

// One pass of each chapter file that holds an asked passage, through one line
// table at a time: where each of its passages starts. A file that does not
// open is left to the printing, which reports it in its turn.
std::array<PlacedChapter, chapter_count> place_all(std::vector<Asked>& asked, const CommandManual& manual) {
  std::array<PlacedChapter, chapter_count> chapters;
  LineTable table;
  for (int c = 1; c <= chapter_count; ++c) {
    auto in_chapter = [c](const Asked& a) { return a.asking == Asking::passage && a.chapter == c && a.start_line > 0; };
    if (std::none_of(asked.begin(), asked.end(), in_chapter)) continue;
    InputFile file;
    try {
      open_regular_file(file, chapter_file_name(manual.settings.document_directory, c));
      // The table need not go past the furthest line a passage of this chapter needs.
      table.built = false;
      table.line_limit = 1;
      for (const Asked& a : asked) {
        if (in_chapter(a)) table.line_limit = std::max({table.line_limit, 0LL + a.start_line, 0LL + a.end_line});
      }
      for (Asked& a : asked) {
        if (in_chapter(a)) place(file, a, table);
      }
      chapters[static_cast<std::size_t>(c - 1)] = {true, file_status(file)};
      close_file(file);
    } catch (const Failure&) {
      chapters[static_cast<std::size_t>(c - 1)] = {};
    }
  }
  return chapters;
}

/// The chapter file that the printing has open.
struct OpenChapter {
  InputFile file;
  int chapter = 0;         // 0: none
  bool as_placed = false;  // the file is the one its passages were placed in
  std::string name;
};

// Opens the asked passage's chapter file unless it is open already.
void open_chapter(OpenChapter& open, const Asked& asked, const PlacedChapter& placed, const std::string& folder) {
  if (open.chapter == asked.chapter) return;
  open.chapter = 0;
  close_file(open.file);
  open.name = chapter_file_name(folder, asked.chapter);
  open_regular_file(open.file, open.name);
  open.chapter = asked.chapter;
  open.as_placed = placed.placed && same_file_status(placed.status, file_status(open.file));
}

// Prints one passage whole, or raises what reading it raises before printing anything.
template <typename Put>
void print_passage(OpenChapter& open, Asked& asked, bool with_reference, Put& put) {
  if (!open.as_placed) {
    // The file changed since its passages were placed: placed again in it.
    LineTable table;
    place(open.file, asked, table);
  }
  // A read of a chapter file fails with its kind and the file's name alone.
  if (asked.fails) fail_on_file(*asked.fails, open.name, 0);
  Passage passage = passage_of(asked, open.name);
  PassageWalk walk(open.file, passage);
  return_to_place(walk, {asked.start, asked.start_line - 1LL, EmptyRun{}});
  if (with_reference) {
    put(manual_reference(asked.position));
    put(std::string_view("\n"));
  }
  put_passage_text(walk, put);
}

// Prints the run of non-empty lines at a place that the search names, or
// reports that the place holds none; returns the status it gives.
template <typename Put>
int print_line_run(const LinePlace& place, const CommandManual& manual, bool with_place, std::ostream& err, Put& put) {
  const std::string& folder = manual.settings.document_directory;
  std::string name = place.chapter ? chapter_file_name(folder, place.chapter)
                                   : folder + std::string(annexes[static_cast<std::size_t>(place.annex - 'A')].file);
  InputFile file;
  open_regular_file(file, name);
  // A run is printed as it is read, after the heading; the file is read up to
  // the line first, so a place beyond its end prints nothing.
  bool heading_put = false;
  auto put_run = [&](std::string_view text) {
    if (with_place && !heading_put) {
      put(line_place_text(place));
      put(std::string_view("\n"));
      heading_put = true;
    }
    put(text);
  };
  LineRun run = put_line_run(file, place.chapter != 0, place.line, put_run);
  close_file(file);
  if (run == LineRun::put) {
    if (!heading_put) put_run(std::string_view());  // a run of page footers alone
    return shown;
  }
  err << "pendrel: " << line_place_text(place)
      << (run == LineRun::empty_line ? " is an empty line, not a passage\n"
                                     : concat(" is beyond the end of ", name, "\n"));
  return no_reference;
}

}  // namespace

int run_show_command(const std::string& folder, const std::vector<std::string>& refs, std::ostream& out,
                     std::ostream& err) {
  std::optional<CommandManual> opened = open_command_manual_or_report(folder, err);
  if (!opened) return data_set_failed;
  const CommandManual& manual = *opened;
  std::vector<Asked> asked;
  asked.reserve(refs.size());
  for (const std::string& ref : refs) asked.push_back(look_up(ref, manual));
  std::array<PlacedChapter, chapter_count> placed = place_all(asked, manual);

  CommandOutput output(out);
  auto put = [&](std::string_view text) { put_text(output, text); };
  int status = shown;
  OpenChapter open;
  for (std::size_t i = 0; i < asked.size(); ++i) {
    Asked& a = asked[i];
    if (a.asking == Asking::unwritten) {
      err << "pendrel: " << refs[i] << " is not written as a reference (3.5.4(9), 3.5.4, 3.5(2), 3.5, 3 or C3S5V4P9)\n";
      status = std::max(status, no_reference);
      continue;
    }
    if (a.asking == Asking::unknown) {
      report_no_reference(err, refs[i]);
      status = std::max(status, no_reference);
      continue;
    }
    if (a.asking == Asking::place) {
      try {
        status = std::max(status, print_line_run(a.place, manual, refs.size() > 1, err, put));
      } catch (const Failure& failure) {
        report_data_set_failure(err, failure);
        status = data_set_failed;
      }
      if (output.error != 0) return finish_command_output(output, err, status);
      continue;
    }
    try {
      // As the display does: the file is opened before the start line is tested.
      open_chapter(open, a, placed[static_cast<std::size_t>(a.chapter - 1)], manual.settings.document_directory);
      if (a.start_line == 0) {
        report_no_reference(err, refs[i]);
        status = std::max(status, no_reference);
        continue;
      }
      print_passage(open, a, refs.size() > 1, put);
    } catch (const Failure& failure) {
      report_data_set_failure(err, failure);
      status = data_set_failed;
      continue;
    }
    if (output.error != 0) return finish_command_output(output, err, status);
  }
  try {
    close_file(open.file);
  } catch (const Failure& failure) {
    report_data_set_failure(err, failure);
    status = data_set_failed;
  }
  return finish_command_output(output, err, status);
}

}  // namespace pendrel
