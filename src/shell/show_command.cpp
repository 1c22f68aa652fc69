#include "shell/show_command.h"

#include <algorithm>
#include <array>
#include <optional>
#include <ostream>
#include <string>
#include <utility>

#include "catalogue/catalogue.h"
#include "catalogue/documents.h"
#include "console/command_output.h"
#include "console/concat.h"
#include "lookup/edition_reference.h"
#include "lookup/line_table.h"
#include "lookup/passage_lookup.h"
#include "lookup/passage_place.h"
#include "lookup/passage_text.h"
#include "lookup/reference_text.h"
#include "shell/command_manual.h"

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
  int position = 0;                  // in the catalogue
  int division = -1;                 // of the catalogue: the chapter or annex whose file holds it
  int typed_mark = 0;                // a later edition's revision mark as typed; 0: none
  int start_line = 0;
  int end_line = 0;
  LinePlace place;      // Asking::place: the line of a chapter or annex file
};

/// The text without one trailing ".", ",", ";" or ":", as a reference
/// taken from a sentence ends: 3.5.4(9). or C3S5V4P9,
std::string_view without_trailing_mark(std::string_view text) {
  if (!text.empty() && std::string_view(".,;:").find(text.back()) != std::string_view::npos) text.remove_suffix(1);
  return text;
}

/// A reference of a later edition, as its manual writes it or as a key.
Asked look_up_in_edition(std::string_view text, const CommandManual& manual) {
  Asked asked;
  const Catalogue& catalogue = *manual.index.catalogue;
  EditionLookup found = find_edition_reference(catalogue, text);
  if (!found.written) {
    std::optional<LinePlace> place = parse_line_place(text, catalogue);
    asked.asking = place ? Asking::place : Asking::unwritten;
    if (place) asked.place = *place;
    return asked;
  }
  if (found.position < 0) {
    asked.asking = Asking::unknown;
    return asked;
  }
  Passage passage = passage_at(found.position, manual.settings, manual.index);
  asked.position = found.position;
  asked.typed_mark = found.typed_mark;
  asked.open_ended = passage.open_ended;
  asked.start_line = passage.start_line;
  asked.end_line = passage.end_line;
  asked.division = catalogue.node_at(found.position).division;
  return asked;
}

Asked look_up(const std::string& ref, const CommandManual& manual) {
  Asked asked;
  std::string_view text = without_trailing_mark(ref);
  if (manual.index.catalogue->later_edition) return look_up_in_edition(text, manual);
  std::optional<ReferenceAnswerText> answers = parse_reference_text(text);
  if (!answers) {
    std::optional<LinePlace> place = parse_line_place(text, *manual.index.catalogue);
    asked.asking = place ? Asking::place : Asking::unwritten;
    if (place) asked.place = *place;
    return asked;
  }
  std::optional<Passage> passage = find_asked_passage(*answers, manual);
  if (!passage) {
    asked.asking = Asking::unknown;
    return asked;
  }
  asked.position = manual.index.catalogue->key_position(passage->key_field);
  asked.open_ended = passage->open_ended;
  asked.start_line = passage->start_line;
  asked.end_line = passage->end_line;
  asked.division = manual.index.catalogue->node_at(asked.position).division;
  return asked;
}

/// The chapter file that the printing reads, from its start as far as the
/// passages asked for need it, and where each line read so far ends.
struct OpenChapter {
  InputFile file;
  int division = -1;  // -1: none
  std::string name;
  NotedLines lines;  // noted as the reading goes: the lines before the passages asked for in it
};

// Opens the asked passage's chapter file unless it is open already; its
// table notes where the lines before the passages asked for in it end.
void open_chapter(OpenChapter& open, const Asked& asked, const std::vector<Asked>& all, const std::string& folder,
                  const Catalogue& catalogue) {
  if (open.division == asked.division) return;
  open.division = -1;
  close_file(open.file);
  open.lines = NotedLines{};
  for (const Asked& a : all) {
    if (a.asking == Asking::passage && a.division == asked.division && a.start_line > 1) {
      open.lines.wanted.push_back(a.start_line - 1LL);
    }
  }
  std::sort(open.lines.wanted.begin(), open.lines.wanted.end());
  open.lines.wanted.erase(std::unique(open.lines.wanted.begin(), open.lines.wanted.end()), open.lines.wanted.end());
  open.name = division_file_name(folder, catalogue.divisions[static_cast<std::size_t>(asked.division)]);
  open_regular_file(open.file, open.name);
  open.division = asked.division;
}

/// A bounded passage is printed whole or not at all: its text is held until
/// its end line is read, up to this many bytes; a longer one is read to its
/// end first and then read again as it is printed.
constexpr std::size_t held_passage_limit = 4 * line_input_chunk;

/// True when a passage's text holds a character other than blanks and line ends.
bool shows_text(std::string_view text) { return text.find_first_not_of(" \n") != std::string_view::npos; }

// Prints one passage whole, or raises what reading it raises before printing
// anything. The reading goes on from where the passage before left it; only
// a passage that starts before that is read again. False when the passage
// shows nothing but blanks and line ends. `held` is the command's one buffer
// for a held passage: made once at its full size, so that no passage grows
// it past the limit or makes it anew.
template <typename Put>
bool print_passage(const Catalogue& catalogue, OpenChapter& open, const Asked& asked, bool with_reference, Put& put,
                   std::string& held) {
  Passage passage;
  passage.open_ended = asked.open_ended;
  passage.start_line = asked.start_line;
  passage.end_line = asked.end_line;
  passage.chapter_file = open.name;
  passage.page_footers = !catalogue.later_edition;
  PassageWalk walk(open.file, passage);
  auto note = [&](const PassagePiece& piece) {
    if (piece.line == open.lines.read + 1) note_line_end(open.lines, piece.line, piece.end);  // a line read anew
  };
  InputPosition start;
  held.clear();
  bool whole_held = false;  // the passage's text is in `held`
  try {
    stand_after_noted_lines(open.file, asked.start_line - 1LL, open.lines);
    start = file_position(open.file);
    if (!asked.open_ended && asked.end_line > open.lines.read) {
      // Not yet known to be whole in the file: read to its end, holding what it shows.
      bool overflowed = false;
      if (held.capacity() < held_passage_limit) held.reserve(held_passage_limit);
      return_to_place(walk, {start, asked.start_line - 1LL, EmptyRun{}});
      put_passage_text(
          walk,
          [&](std::string_view text) {
            overflowed = overflowed || held.size() + text.size() > held_passage_limit;
            if (!overflowed) held += text;
          },
          note);
      whole_held = !overflowed;
      if (overflowed) held.clear();
    }
  } catch (const Failure& failure) {
    // A read of a chapter file fails with its kind and the file's name alone.
    fail_on_file(failure.kind, open.name, 0);
  }
  if (with_reference) {
    put(catalogue.manual_reference(asked.position));
    put(std::string_view("\n"));
  }
  if (whole_held) {
    put(std::string_view(held));
    return shows_text(held);
  }
  return_to_place(walk, {start, asked.start_line - 1LL, EmptyRun{}});
  bool text = false;
  put_passage_text(
      walk,
      [&](std::string_view piece) {
        text = text || shows_text(piece);
        put(piece);
      },
      note);
  return text;
}

// Prints the run of non-empty lines at a place that the search names, or
// reports that the place holds none; returns the status it gives.
template <typename Put>
int print_line_run(const LinePlace& place, const CommandManual& manual, bool with_place, std::ostream& err, Put& put) {
  const std::string& folder = manual.settings.document_directory;
  const Catalogue& catalogue = *manual.index.catalogue;
  std::string name = division_file_name(
      folder, place.chapter ? *catalogue.find_chapter(place.chapter) : *catalogue.find_annex(place.annex));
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

int run_show_command(const Catalogue& catalogue, const std::string& folder, const std::vector<std::string>& refs,
                     WriteSink out, std::ostream& err) {
  std::optional<CommandManual> opened = open_command_manual_or_report(catalogue, folder, err);
  if (!opened) return data_set_failed;
  const CommandManual& manual = *opened;
  std::vector<Asked> asked;
  asked.reserve(refs.size());
  for (const std::string& ref : refs) asked.push_back(look_up(ref, manual));

  CommandOutput output(std::move(out));
  auto put = [&](std::string_view text) {
    if (text.size() == 1) {
      put_char(output, text.front());  // the line end put after each line
    } else {
      put_text(output, text);
    }
  };
  int status = shown;
  OpenChapter open;
  std::string held;
  for (std::size_t i = 0; i < asked.size(); ++i) {
    Asked& a = asked[i];
    if (a.asking == Asking::unwritten) {
      report_not_written(err, refs[i], catalogue.later_edition);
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
      if (output.error != 0) return finish_command_output(output, err, command_program, status);
      continue;
    }
    try {
      // As the display does: the file is opened before the start line is tested.
      open_chapter(open, a, asked, manual.settings.document_directory, catalogue);
      if (a.start_line == 0) {
        report_no_reference(err, refs[i]);
        status = std::max(status, no_reference);
        continue;
      }
      if (std::string note = wrong_mark_note(catalogue, a.position, a.typed_mark); !note.empty())
        err << "pendrel: " << refs[i] << ": " << note << "\n";
      if (!print_passage(catalogue, open, a, refs.size() > 1, put, held)) {
        // Its text begins where the next reference's does, or holds nothing to read.
        err << "pendrel: " << refs[i] << ": its passage shows nothing\n";
        status = std::max(status, no_reference);
      }
    } catch (const Failure& failure) {
      report_data_set_failure(err, failure);
      status = data_set_failed;
      continue;
    }
    if (output.error != 0) return finish_command_output(output, err, command_program, status);
  }
  try {
    close_file(open.file);
  } catch (const Failure& failure) {
    report_data_set_failure(err, failure);
    status = data_set_failed;
  }
  return finish_command_output(output, err, command_program, status);
}

}  // namespace pendrel
