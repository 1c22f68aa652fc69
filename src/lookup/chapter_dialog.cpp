#include "lookup/chapter_dialog.h"

#include <array>
#include <functional>
#include <optional>
#include <span>
#include <string>

#include "catalogue/catalogue.h"
#include "console/ascii_case.h"
#include "console/concat.h"
#include "console/console_keys.h"
#include "console/failure.h"
#include "console/input_file.h"
#include "console/integer_literal.h"
#include "console/kept_screen.h"
#include "lookup/edition_answers.h"
#include "lookup/edition_reference.h"
#include "lookup/passage_lookup.h"
#include "lookup/reference_display.h"
#include "lookup/reference_key.h"
#include "lookup/reference_text.h"
#include "lookup/term_list.h"
#include "lookup/typed_answers.h"
#include "screen/screen.h"

namespace pendrel {
namespace {

constexpr int first_chapter = 1;

void show_chapter_menu(Console& console, const Settings& settings) {
  InputFile menu;
  open_for_reading(menu, settings.chapter_menu_file);
  clear_screen(console);
  list_open_file(console, menu);
  close_file(menu);
}

template <std::size_t N>
std::string ask(Console& console, std::string_view prompt, std::array<char, N>& answer) {
  answer.fill(' ');
  write_text(console, prompt);
  std::size_t n = read_line(console, answer);
  return std::string(answer.data(), n);
}

/// The answers of a typed line that is a whole reference of the catalogue
/// in a form other than the chapter number alone: 3.5.4(9), 3.5, 3(2),
/// C3S5V4P9 in either case. nullopt for any other line.
std::optional<ReferenceAnswerText> whole_reference(const TypedLine& line, const Catalogue& catalogue) {
  if (!whole_line_held(line) || line.held.empty()) return std::nullopt;
  std::optional<ReferenceAnswerText> answers = parse_reference_text(line.held);
  if (!answers) return std::nullopt;
  bool key_form = line.held.front() == 'C' || line.held.front() == 'c';
  if (!key_form && answers->section.empty() && answers->paragraph.empty()) return std::nullopt;
  std::string key = reference_key_text(*answers);
  if (key.size() > key_field_size || catalogue.find_key_position(key) < 0) return std::nullopt;
  return answers;
}

/// A chapter's number or an annex's letter alone: the questions go on.
bool names_division_alone(std::string_view text) {
  if (text.size() == 1 && ascii_upper(text.front()) >= 'A' && ascii_upper(text.front()) <= 'Z') return true;
  return text.find_first_not_of("0123456789") == std::string_view::npos;
}

struct AskedReference {
  ReferenceAnswerText text;
  std::optional<IntegerValue> chapter;  // nullopt when the chapter answer is no number
  EditionLookup whole;                  // a later edition's reference typed whole; not written: none
  bool listed_terms = false;            // the answer was a term of the index, and its entries were listed
  bool gave_up = false;                 // Esc at one of the questions: back to the leave question
};

AskedReference given_up() {
  AskedReference asked;
  asked.gave_up = true;
  return asked;
}

/// Lists the entries of the index of terms that the typed line names; false
/// (the line as it was typed, to be answered on) when it names none.
using TermLookup = std::function<bool(TypedLine&)>;

/// A later edition's reference typed whole at the first question, as the
/// manual writes it or as a key, but not a division alone; one written as a
/// reference that the edition does not hold is taken whole too (position -1),
/// so that the report names it as it was typed.
EditionLookup whole_edition_reference(const TypedLine& line, const Catalogue& catalogue) {
  if (!whole_line_held(line) || line.held.empty() || names_division_alone(line.held)) return {};
  return find_edition_reference(catalogue, line.held);
}

// Asks the three questions; the chapter answer is looked at only after all
// three. A whole reference typed at the first question is taken at once.
AskedReference ask_reference(Console& console, const Catalogue& catalogue, const AnswerFields& fields,
                             const TermLookup& terms) {
  AskedReference asked;
  write_text(console, "Enter chapter, please: ");
  TypedLine typed = read_typed_line(console, fields.typed_line);
  if (answer_given_up(console)) return given_up();
  if (catalogue.later_edition) {
    if (EditionLookup whole = whole_edition_reference(typed, catalogue); whole.written) {
      asked.whole = whole;
      asked.text = split_manual_reference(typed.held);
      return asked;
    }
  } else if (std::optional<ReferenceAnswerText> whole = whole_reference(typed, catalogue)) {
    asked.text = std::move(*whole);
    asked.chapter = parse_integer_literal(asked.text.chapter);
    return asked;
  }
  if (terms && terms(typed)) {
    asked.listed_terms = true;
    return asked;
  }
  asked.text.chapter = next_answer(console, typed, fields.chapter);
  write_text(console, "              section: ");
  asked.text.section = next_answer(console, typed, fields.section);
  if (answer_given_up(console)) return given_up();
  write_text(console, "            paragraph: ");
  asked.text.paragraph = next_answer(console, typed, fields.paragraph);
  if (answer_given_up(console)) return given_up();
  // The whole answer field counts: the typed characters and the blanks behind them.
  std::string chapter_answer = asked.text.chapter;
  chapter_answer.resize(fields.chapter, ' ');
  asked.chapter = parse_integer_literal(chapter_answer);
  return asked;
}

bool chapter_out_of_range(const AskedReference& asked, const Catalogue& catalogue) {
  std::span<const CatalogueDivision> chapters = catalogue.chapters();
  int last_chapter = chapters.empty() ? 0 : chapters.back().chapter;
  return asked.chapter && !in_range(*asked.chapter, first_chapter, last_chapter);
}

void report_invalid_reference(Console& console, const ReferenceAnswerText& answers, bool later_edition) {
  move_to_row(console, report_row);
  write_line_ends(console, 1);
  write_line(console, invalid_reference_line(answers, later_edition));
  write_line_ends(console, 1);
  write_text(console, "  Please try again. ");
  std::array<char, 2> ignored;
  read_line(console, ignored);
}

/// The passage of a later edition's reference that the answers spell, with
/// the reference as the manual writes it for its saved piece and, when a
/// revision mark typed is not the paragraph's own, a note that says so.
/// out_of_range when they spell none.
Passage edition_passage(const AskedReference& asked, const Settings& settings, const ReferenceIndex& index,
                        PassageNames& names) {
  const Catalogue& catalogue = *index.catalogue;
  EditionLookup found = asked.whole;
  std::string text = edition_reference_text(asked.text);
  if (!found.written) found = find_edition_reference(catalogue, text);
  if (found.position < 0) fail(FailureKind::out_of_range, "Text \"" + text + "\" is no reference of the edition");
  Passage passage = passage_at(found.position, settings, index);
  names.subject = marked_reference(catalogue, found.position);
  names.note = wrong_mark_note(catalogue, found.position, found.typed_mark);
  return passage;
}

// One pass after the leave question: menu, questions, lookup and display.
void look_up_reference(Console& console, const Settings& settings, const ReferenceIndex& index, SaveFile& save,
                       ChapterLineTables* tables, const AnswerFields& fields, const ViewerFollow* follow,
                       TermsShelf* shelf) {
  // The menu, its questions and the report under them are drawn again on a resize.
  KeepingScreen keeping(console);
  show_chapter_menu(console, settings);
  const Catalogue& catalogue = *index.catalogue;
  TermLookup terms;
  if (shelf && follow) {
    terms = [&](TypedLine& typed) { return list_typed_terms(console, typed, *shelf, index, *follow, save); };
  }
  AskedReference asked = ask_reference(console, catalogue, fields, terms);
  while (!asked.listed_terms && !asked.gave_up && chapter_out_of_range(asked, catalogue)) {
    // At a terminal that reads single keys the questions come again on the
    // menu drawn again, not below the answers.
    if (reads_single_keys(console)) show_chapter_menu(console, settings);
    asked = ask_reference(console, catalogue, fields, terms);
  }
  if (asked.listed_terms || asked.gave_up) return;
  try {
    Passage passage;
    PassageNames names;
    if (catalogue.later_edition) {
      passage = edition_passage(asked, settings, index, names);
    } else {
      if (!asked.chapter) fail(FailureKind::out_of_range, "Text \"" + asked.text.chapter + "\" is no number");
      passage = look_up_passage(asked.text, settings, index);
    }
    if (tables) {
      int division = catalogue.node_at(catalogue.key_position(passage.key_field)).division;
      passage.line_table = &chapter_line_table(*tables, division);
      passage.line_table->line_limit = furthest_start_line(index, division);
    }
    show_reference_passage(console, passage, save, names, follow);
  } catch (const Failure& failure) {
    if (failure.kind != FailureKind::out_of_range) throw;
    report_invalid_reference(console, asked.text, catalogue.later_edition);
  }
}

}  // namespace

void run_chapter_dialog(Console& console, const Settings& settings, const ReferenceIndex& index, SaveFile& save,
                        ChapterLineTables* tables, const ViewerFollow* follow, TermsShelf* terms) {
  bool first_pass = true;
  const AnswerFields fields = answer_fields(*index.catalogue);
  for (;;) {
    if (first_pass) {
      clear_screen(console);
    } else {
      std::array<char, 5> leave;
      std::string answer;
      {
        KeepingScreen keeping(console);  // drawn again on a resize while it is answered
        clear_screen(console);
        answer = ask(console, "Do you want to leave the Chapter Menu now? ", leave);
      }
      if (answer_given_up(console)) return;
      clear_screen(console);
      if (!answer.empty() && (answer[0] == 'Y' || answer[0] == 'y')) return;
    }
    first_pass = false;
    look_up_reference(console, settings, index, save, tables, fields, follow, terms);
  }
}

}  // namespace pendrel
