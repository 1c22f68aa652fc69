/*
 * Holds the table of viewer keys and answers lookups in it, for a typed line or for one key
 * pressed at a terminal. Both lookups walk the rows from the top and stop at the first that takes
 * the input, so row order decides should two rows ever share a letter or key. RETURN alone skips
 * the walk through an index computed at compile time. The result is a pointer into the constant
 * table, or null when the input means nothing at that moment.
 */
#include "viewer/viewer_keys.h"

#include "console/blanks.h"

namespace pendrel {
namespace {

// Fills the unused places of `single_kinds`; `takes_single` refuses this kind before comparing, so
// a filler matches no key.
constexpr KeyKind none = KeyKind::unknown;

// One key a row: key, letters, RETURN alone, "/", after a search, specified,
// name, help rows; then its single keys: letters, other keys, the line's
// prompt, their name.
// clang-format off
constexpr std::array<ViewerKeyRow, 13> key_rows = {{
    {ViewerKey::exit, "Ee", false, SlashAnswer::none, false, true, "E", {"leave this text", ""},
     "qQeE", {none, none}, "", "q or e"},
    {ViewerKey::next, "Cc", true, SlashAnswer::none, false, true, "C or RETURN", {"the next screen", ""},
     " cC", {KeyKind::enter, KeyKind::page_down}, "", "Space, RETURN, c or PgDn"},
    {ViewerKey::save, "Ss", false, SlashAnswer::none, false, true, "S",
     {"save this text: what was read so far, then every line read", ""},
     "sS", {none, none}, "", "s"},
    {ViewerKey::display_again, "Dd", false, SlashAnswer::none, false, true, "D", {"display again from the start", ""},
     "dD", {KeyKind::home, none}, "", "d or Home"},
    {ViewerKey::back, "Bb", false, SlashAnswer::none, false, false, "B", {"the screen before, as it was shown", ""},
     "bB", {KeyKind::page_up, none}, "", "b or PgUp"},
    {ViewerKey::search, "", false, SlashAnswer::with_words, false, false, "/WORDS",
     {"the screen that begins with the next line holding WORDS",
      "(whole words, letters in either case, the words in a row)"},
     "/", {none, none}, "/", "/"},
    // "/" alone: the search again; the rest of a long line stays for the next answer.
    {ViewerKey::search_again, "Nn", false, SlashAnswer::alone, true, false, "N or /",
     {"the same search again, after the last line found", ""},
     "nN", {none, none}, "", "n"},
    // G and a reference: the whole typed line is read, as for /WORDS.
    {ViewerKey::follow, "Gg", false, SlashAnswer::none, false, false, "G REF",
     {"the passage of REF (3.5.4(9), 3.5, A.18.2, C3S5V4P9); E there",
      "comes back to this screen as it was, up to 50 places back"},
     "gG", {none, none}, "g ", "g"},
    {ViewerKey::list_references, "Ff", false, SlashAnswer::none, false, false, "F",
     {"the references on this screen, numbered: a number follows one", ""},
     "fF", {none, none}, "", "f"},
    {ViewerKey::help, "?", false, SlashAnswer::none, false, false, "?", {"this help", ""},
     "?", {none, none}, "", "?"},
    {ViewerKey::line_forward, "", false, SlashAnswer::none, false, false, "", {"one line further on", ""},
     "", {KeyKind::down, none}, "", "Down"},
    {ViewerKey::line_back, "", false, SlashAnswer::none, false, false, "", {"one line back", ""},
     "", {KeyKind::up, none}, "", "Up"},
    {ViewerKey::last_screen, "", false, SlashAnswer::none, false, false, "",
     {"the last screen, the lines on the way read as C reads them", ""},
     "", {KeyKind::end, none}, "", "End"},
}};
// clang-format on


bool takes(const ViewerKeyRow& row, std::string_view typed) {
  if (row.name.empty()) return false;
  if (typed.empty()) return row.empty_answer;
  if (typed.front() == '/') {
    switch (row.slash) {
      case SlashAnswer::none: return false;
      // Splits the answers that begin with "/" between two rows: "/form feed" goes to the search,
      // "/" followed by blanks to the search again.
      case SlashAnswer::with_words: return !only_blanks(typed.substr(1));
      case SlashAnswer::alone: return only_blanks(typed.substr(1));
    }
  }
  // Only the first character counts, so "Continue" is taken as C; a leading blank matches no row,
  // since none lists one in `letters`.
  return row.letters.find(typed.front()) != std::string_view::npos;
}

bool takes_single(const ViewerKeyRow& row, const Key& key) {
  if (key.kind == KeyKind::character) return row.single_letters.find(key.character) != std::string_view::npos;
  // Must come before the comparison below: the exit row has fillers in both places, so an unknown
  // key would otherwise leave the text.
  if (key.kind == KeyKind::unknown) return false;
  return row.single_kinds[0] == key.kind || row.single_kinds[1] == key.kind;
}

// The key of RETURN alone, the answer typed most: found before any answer is read.
constexpr std::size_t return_key = [] {
  // Exit at 0 does not take an empty answer and next at 1 does, so the result is 1.
  std::size_t at = 0;
  while (at < key_rows.size() && !key_rows[at].empty_answer) ++at;
  return at;
}();
// The shortcut for an empty answer tests neither `specified_only` nor `can_search_again`, so its
// row must satisfy both in advance. The bound is tested first because the search yields the
// table's size when no row takes RETURN.
static_assert(return_key < key_rows.size() && key_rows[return_key].specified && !key_rows[return_key].after_search,
              "RETURN alone is a key of the command line's own");

}  // namespace

std::span<const ViewerKeyRow> viewer_keys() { return key_rows; }

const ViewerKeyRow* viewer_key_of(std::string_view typed, bool specified_only, bool can_search_again) {
  if (typed.empty()) return &key_rows[return_key];
  for (const ViewerKeyRow& row : key_rows) {
    if (specified_only && !row.specified) continue;
    if (!takes(row, typed)) continue;
    // Ends the lookup instead of trying later rows: N before a first search means nothing.
    if (row.after_search && !can_search_again) return nullptr;
    return &row;
  }
  return nullptr;
}

const ViewerKeyRow* single_viewer_key(const Key& key, bool can_search_again) {
  for (const ViewerKeyRow& row : key_rows) {
    if (!takes_single(row, key)) continue;
    if (row.after_search && !can_search_again) return nullptr;
    return &row;
  }
  return nullptr;
}

}  // namespace pendrel
