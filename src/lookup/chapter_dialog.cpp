#include "lookup/chapter_dialog.h"

#include <array>
#include <optional>
#include <span>
#include <string>

#include "catalogue/catalogue.h"
#include "console/concat.h"
#include "console/failure.h"
#include "console/input_file.h"
#include "console/integer_literal.h"
#include "lookup/passage_lookup.h"
#include "lookup/reference_display.h"
#include "lookup/reference_key.h"
#include "lookup/reference_text.h"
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

struct AskedReference {
  ReferenceAnswerText text;
  std::optional<IntegerValue> chapter;  // nullopt when the chapter answer is no number
};

// Asks the three questions; the chapter answer is looked at only after all
// three. A whole reference typed at the first question is taken at once.
AskedReference ask_reference(Console& console, const Catalogue& catalogue) {
  AskedReference asked;
  write_text(console, "Enter chapter, please: ");
  TypedLine typed = read_typed_line(console);
  if (std::optional<ReferenceAnswerText> whole = whole_reference(typed, catalogue)) {
    asked.text = std::move(*whole);
    asked.chapter = parse_integer_literal(asked.text.chapter);
    return asked;
  }
  asked.text.chapter = next_answer(console, typed, chapter_field);
  write_text(console, "              section: ");
  asked.text.section = next_answer(console, typed, section_field);
  write_text(console, "            paragraph: ");
  asked.text.paragraph = next_answer(console, typed, paragraph_field);
  // The whole answer field counts: the typed characters and the blanks behind them.
  std::string chapter_answer = asked.text.chapter;
  chapter_answer.resize(chapter_field, ' ');
  asked.chapter = parse_integer_literal(chapter_answer);
  return asked;
}

bool chapter_out_of_range(const AskedReference& asked, const Catalogue& catalogue) {
  std::span<const CatalogueDivision> chapters = catalogue.chapters();
  int last_chapter = chapters.empty() ? 0 : chapters.back().chapter;
  return asked.chapter && !in_range(*asked.chapter, first_chapter, last_chapter);
}

void report_invalid_reference(Console& console, const ReferenceAnswerText& answers) {
  write_line(console, concat("\x1b[", std::to_string(report_row(console.screen)), ";1H"));
  write_line(console, invalid_reference_line(answers));
  write_line_ends(console, 1);
  write_text(console, "  Please try again. ");
  std::array<char, 2> ignored;
  read_line(console, ignored);
}

// One pass after the leave question: menu, questions, lookup and display.
void look_up_reference(Console& console, const Settings& settings, const ReferenceIndex& index, SaveFile& save,
                       ChapterLineTables* tables) {
  show_chapter_menu(console, settings);
  const Catalogue& catalogue = *index.catalogue;
  AskedReference asked = ask_reference(console, catalogue);
  while (chapter_out_of_range(asked, catalogue)) asked = ask_reference(console, catalogue);
  try {
    if (!asked.chapter) fail(FailureKind::out_of_range, "Text \"" + asked.text.chapter + "\" is no number");
    Passage passage = look_up_passage(asked.text, settings, index);
    if (tables) {
      int chapter = static_cast<int>(to_long(*asked.chapter));
      passage.line_table = &chapter_line_table(*tables, chapter);
      passage.line_table->line_limit = furthest_start_line(index, chapter);
    }
    show_reference_passage(console, passage, save);
  } catch (const Failure& failure) {
    if (failure.kind != FailureKind::out_of_range) throw;
    report_invalid_reference(console, asked.text);
  }
}

}  // namespace

void run_chapter_dialog(Console& console, const Settings& settings, const ReferenceIndex& index, SaveFile& save,
                        ChapterLineTables* tables) {
  bool first_pass = true;
  for (;;) {
    clear_screen(console);
    if (!first_pass) {
      std::array<char, 5> leave;
      std::string answer = ask(console, "Do you want to leave the Chapter Menu now? ", leave);
      clear_screen(console);
      if (!answer.empty() && (answer[0] == 'Y' || answer[0] == 'y')) return;
    }
    first_pass = false;
    look_up_reference(console, settings, index, save, tables);
  }
}

}  // namespace pendrel
