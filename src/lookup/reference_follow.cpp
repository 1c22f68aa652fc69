/*
 * Turns what is typed, or what stands on a screen, into catalogue positions and shows the passages
 * there. The hook made by reference_follower copies a Follower into two functions, one for a typed
 * reference and one for the list. Both check the position against the index, then the depth, and
 * end in show_at, which hands the display a further hook so that following can go on from the new
 * place. The copies along such a chain share one depth counter, raised while a passage is open and
 * lowered when it closes.
 */
#include "lookup/reference_follow.h"

#include <memory>
#include <string>
#include <vector>

#include "console/blanks.h"
#include "console/concat.h"
#include "console/failure.h"
#include "console/input_file.h"
#include "lookup/edition_reference.h"
#include "lookup/passage_lookup.h"
#include "lookup/passage_walk.h"
#include "lookup/reference_display.h"
#include "lookup/reference_key.h"
#include "lookup/reference_text.h"
#include "lookup/screen_references.h"
#include "screen/screen.h"
#include "viewer/numbered_list.h"

namespace pendrel {
namespace {

// The invalid-reference line for what was typed: the dialog's, its answers
// cut so that the line keeps to the width, where the text reads as the
// dialog's answers; the text itself otherwise.
std::string invalid_note(std::string_view typed) {
  // The cuts keep each piece starting inside the line: with answers of 20, 12 and 5 digits the
  // closing words begin at column 67 of 78, and the line is then trimmed. An uncut run of digits
  // could put a start past the end of the line, where std::string::replace throws.
  if (std::optional<ReferenceAnswerText> answers = parse_reference_text(typed)) {
    answers->chapter = answers->chapter.substr(0, 20);
    answers->section = answers->section.substr(0, 12);
    answers->paragraph = answers->paragraph.substr(0, 5);
    return invalid_reference_line(*answers);
  }
  return concat(typed.substr(0, 40), " is not a valid reference.");
}

// "Annex A" gives "A". The blank after the word is part of the match, so "Annex" alone, or the
// word in capitals, goes to the lookup unchanged. The result is a view into `text` and lives no
// longer than it does.
std::string_view annex_word(std::string_view text) {
  for (std::string_view word : {"Annex ", "annex "}) {
    if (text.starts_with(word)) return without_blanks(text.substr(word.size()));
  }
  return text;
}

// Declared ahead because show_at makes a hook for the next place, while follow_of needs the
// complete Follower that it copies.
struct Follower;
ViewerFollow follow_of(const Follower& follower);

// Copied freely: settings, index and tables are borrowed and must outlive each copy, while depth
// is shared, so a count raised through one copy is seen by the others.
struct Follower {
  const Settings* settings;
  const ReferenceIndex* index;
  ChapterLineTables* tables;
  std::shared_ptr<int> depth;  // the followed places now open

  Passage passage_of(int position) const {
    Passage passage = passage_at(position, *settings, *index);
    int division = index->catalogue->node_at(position).division;
    // Without tables, or for a passage with no start line, line_table stays as passage_at left it.
    // The limit is the furthest start line of the whole division, not this passage's own, so one
    // table can serve the division's other passages too.
    if (tables && passage.start_line > 0) {
      passage.line_table = &chapter_line_table(*tables, division);
      passage.line_table->line_limit = furthest_start_line(*index, division);
    }
    return passage;
  }

  // Shows the passage at `position`, one place deeper.
  Followed show_at(Console& console, int position, SaveFile& save, bool saving,
                   const std::function<void()>& before_showing) const {
    Passage passage = passage_of(position);
    // A later edition's passage is named as the manual writes its reference, as the dialog names it.
    PassageNames names;
    if (index->catalogue->later_edition) names.subject = marked_reference(*index->catalogue, position);
    // Called once nothing more can refuse the reference, so a caller's preparation for a new
    // screen is not run for a mere note.
    before_showing();
    // Lives on this frame because the display gets its address; it must last until
    // show_reference_passage returns.
    ViewerFollow further = follow_of(*this);
    ++*depth;
    try {
      // The count is lowered on both ways out. If a failure skipped that, the chain would reach
      // its limit with fewer places really open.
      show_reference_passage(console, passage, save, names, &further, saving);
    } catch (...) {
      --*depth;
      throw;
    }
    --*depth;
    return Followed::followed;
  }

  bool too_deep(Console& console) const {
    if (*depth < followed_places_limit) return false;
    write_note_row(console, concat("No more than ", std::to_string(followed_places_limit),
                                   " places are followed: E goes back one."));
    return true;
  }

  Followed show(Console& console, std::string_view typed, SaveFile& save, bool saving,
                const std::function<void()>& before_showing) const {
    std::string_view text = without_blanks(typed);
    // A position of -1 must be tested before start_line is indexed, since the cast would turn it
    // into a huge subscript. The depth is tested later, so a wrong reference gets the invalid note
    // even at the limit.
    int position = followed_position(*index->catalogue, text);
    // A key of the catalogue that the index does not list shows nothing, as in the dialog.
    if (position < 0 || index->start_line[static_cast<std::size_t>(position)] == 0) {
      write_note_row(console, invalid_note(text));
      return Followed::kept;
    }
    if (too_deep(console)) return Followed::kept;
    return show_at(console, position, save, saving, before_showing);
  }

  Followed list(Console& console, std::span<const std::string> lines, SaveFile& save, bool saving,
                const std::function<void()>& before_showing) const {
    const Catalogue& catalogue = *index->catalogue;
    std::vector<int> found;
    for (int position : written_references(catalogue, lines)) {
      if (index->start_line[static_cast<std::size_t>(position)] != 0) found.push_back(position);
    }
    if (found.empty()) {
      write_note_row(console, "No reference of the manual is written on this screen.");
      return Followed::kept;
    }
    // Tested before the list is drawn, so nobody is asked to choose a place that would then be
    // refused.
    if (too_deep(console)) return Followed::kept;
    NumberedList choice;
    choice.heading = "     The references on the screen:";
    choice.numbers = static_cast<int>(found.size());
    const int width = text_width(console.screen);
    for (std::size_t i = 0; i < found.size(); ++i) {
      std::string reference = marked_reference(catalogue, found[i]);
      // Short references are filled to 15 so that the first lines align: "3.5.4(9)" gets 7 blanks,
      // then the separating one. A longer reference is kept whole.
      if (reference.size() < 15) reference.resize(15, ' ');
      std::string line;
      // A passage whose text ends early or lies out of range still gets its row, with an empty
      // first line, because row numbers must match the places in `found`. Other failures go on to
      // the caller.
      try {
        line = first_passage_line(passage_of(found[i]));
      } catch (const Failure& failure) {
        if (failure.kind != FailureKind::input_ended && failure.kind != FailureKind::out_of_range) throw;
      }
      choice.rows.push_back(numbered_row(static_cast<int>(i) + 1, reference + " " + line, width));
    }
    std::optional<int> chosen = choose_from_list(console, choice);
    // The list has replaced the screen by now, so giving up is reported as redrawn, not kept as
    // after a note.
    if (!chosen) return Followed::redrawn;
    // Rows are numbered from 1 and `found` from 0. The position is already known, so the reference
    // is not looked up again.
    return show_at(console, found[static_cast<std::size_t>(*chosen - 1)], save, saving, before_showing);
  }
};

ViewerFollow follow_of(const Follower& follower) {
  ViewerFollow follow;
  // Captures the Follower by value, because the hook outlives the object it was made from.
  follow.show = [follower](Console& c, std::string_view r, SaveFile& s, bool on, const std::function<void()>& b) {
    return follower.show(c, r, s, on, b);
  };
  follow.list = [follower](Console& c, std::span<const std::string> l, SaveFile& s, bool on,
                           const std::function<void()>& b) { return follower.list(c, l, s, on, b); };
  return follow;
}

}  // namespace

int followed_position(const Catalogue& catalogue, std::string_view typed) {
  std::string_view text = annex_word(without_blanks(typed));
  // Blank input stops here and does not reach the catalogue search.
  if (text.empty()) return -1;
  return find_edition_reference(catalogue, text).position;
}

std::string first_passage_line(const Passage& passage) {
  InputFile chapter;
  // Opened outside the try, so the handler closes a file that was opened successfully.
  open_regular_for_reading(chapter, passage.chapter_file);
  std::string line;
  try {
    PassageWalk walk(chapter, passage);
    start_walk(walk);
    // Pieces that are not shown, and shown ones that trim to nothing, leave `line` empty and the
    // walk goes on. The text is copied into a string, so it does not depend on the piece or the
    // walk.
    while (line.empty() && walk_goes_on(walk)) {
      PassagePiece piece = next_piece(walk);
      if (piece.shown) line = std::string(without_blanks(piece.text));
    }
  } catch (...) {
    close_file(chapter);
    throw;
  }
  close_file(chapter);
  return line;
}

ViewerFollow reference_follower(const Settings& settings, const ReferenceIndex& index, ChapterLineTables* tables) {
  // Each call starts a counter of its own at 0, so separate hooks do not use up each other's
  // depth.
  return follow_of(Follower{&settings, &index, tables, std::make_shared<int>(0)});
}

}  // namespace pendrel
