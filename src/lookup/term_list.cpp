/*
 * Looks up a typed line among an index's terms and runs the numbered list of the entries found.
 * list_typed_terms loads the index through has_terms, reads the line on and picks rows with
 * entries_holding; without a hit it gives back what it read, otherwise list_terms runs the dialog.
 * Rows pass between these steps as positions in the index, so it must not change while a list is
 * open.
 */
#include "lookup/term_list.h"

#include <array>
#include <functional>
#include <optional>
#include <span>

#include "console/ascii_case.h"
#include "console/concat.h"
#include "lookup/reference_follow.h"
#include "lookup/word_search.h"
#include "screen/screen.h"
#include "viewer/numbered_list.h"

namespace pendrel {
namespace {

// A See entry nests a list in a list; past this many the number does nothing.
constexpr int list_depth_limit = 50;

// What a number of the list chooses.
struct Choice {
  std::string reference;  // a passage, as the index writes it
  std::string entry;      // else the entry a See sub-entry names
};

// The entry a sub-entry "See X" or "See also X" names; empty for any other.
std::string named_entry(std::string_view sub) {
  // The longer prefix is tried first: "See also types" starts with "See " too and would otherwise
  // name "also types".
  for (std::string_view see : {"See also ", "See "}) {
    if (sub.starts_with(see)) return std::string(sub.substr(see.size()));
  }
  return {};
}

bool same_letters(std::string_view a, std::string_view b) { return lower_case(a) == lower_case(b); }

std::vector<std::size_t> entry_rows(const TermsIndex& terms, std::string_view entry) {
  std::vector<std::size_t> rows;
  for (std::size_t i = 0; i < terms.rows.size(); ++i) {
    if (same_letters(terms.rows[i].term, entry)) rows.push_back(i);
  }
  return rows;
}

void list_terms(Console& console, const TermsIndex& terms, const std::vector<std::size_t>& found,
                std::string_view phrase, const ReferenceIndex& index, const ViewerFollow& follow, SaveFile& save,
                int depth) {
  const int width = text_width(console.screen);
  NumberedList list;
  list.heading = concat("     The index of terms: ", phrase.substr(0, 50));
  std::vector<Choice> choices;
  const std::string* term = nullptr;
  for (std::size_t at : found) {
    const TermRow& row = terms.rows[at];
    // A run of rows with the same term gets one heading row, so an entry with three sub-entries
    // shows its term once.
    if (!term || *term != row.term) {
      term = &row.term;
      list.rows.push_back(row.term.substr(0, static_cast<std::size_t>(width)));
    }
    if (!row.sub.empty()) {
      // A See sub-entry is numbered only when the entry it names has rows, so its number never
      // opens an empty list.
      if (std::string named = named_entry(row.sub); !named.empty() && !entry_rows(terms, named).empty()) {
        // The choice is stored before its row is made, so the new size is the row's number: the
        // first gets 1 and is found again at choices[0].
        choices.push_back({{}, named});
        list.rows.push_back("  " + numbered_row(static_cast<int>(choices.size()), row.sub, width - 2));
      } else {
        list.rows.push_back(("    " + row.sub).substr(0, static_cast<std::size_t>(width)));
      }
    }
    for (const std::string& reference : row.references) {
      int position = followed_position(*index.catalogue, reference);
      if (position < 0 || index.start_line[static_cast<std::size_t>(position)] == 0) {
        // Not a passage of the manual (the front matter): listed, not numbered.
        list.rows.push_back("         " + reference);
        continue;
      }
      choices.push_back({reference, {}});
      list.rows.push_back("  " + numbered_row(static_cast<int>(choices.size()), reference, width - 2));
    }
  }
  list.numbers = static_cast<int>(choices.size());
  // The same list is offered again after each choice; leaving it ends this level only and returns
  // to the list that opened it.
  while (std::optional<int> chosen = choose_from_list(console, list)) {
    const Choice& choice = choices[static_cast<std::size_t>(*chosen - 1)];
    if (!choice.reference.empty()) {
      follow.show(console, choice.reference, save, false, [] {});
    } else if (depth < list_depth_limit) {
      // Entries may name each other (A see B, B see A), so the depth is counted to bound the
      // recursion.
      list_terms(console, terms, entry_rows(terms, choice.entry), choice.entry, index, follow, save, depth + 1);
    }
  }
}

}  // namespace

bool has_terms(TermsShelf& shelf) {
  if (!shelf.read) {
    // Marked before the reading, so a missing or broken index is tried once and then stays
    // unusable.
    shelf.read = true;
    TermsReading reading = read_terms_file(shelf.file, 1);
    shelf.usable = reading.found && reading.problems.empty();
    if (shelf.usable) shelf.index = std::move(reading.index);
  }
  return shelf.usable;
}

bool holds_term_word(std::string_view answer) {
  std::size_t letters = 0;
  for (char c : answer) {
    bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    // Any other character restarts the count: "A.18.2" stays at one letter at a time, while "3.5
    // in" reaches two.
    letters = letter ? letters + 1 : 0;
    if (letters >= 2) return true;
  }
  return false;
}

std::vector<std::size_t> entries_holding(const TermsIndex& index, std::string_view phrase) {
  std::vector<std::size_t> found;
  // The phrase goes in as one operand, so at most one term comes back, and none when it is all
  // blanks.
  std::vector<SearchTerm> words = search_terms({std::string(phrase)});
  if (words.empty()) return found;
  const std::string* term = nullptr;
  bool holds = false;
  for (std::size_t i = 0; i < index.rows.size(); ++i) {
    const TermRow& row = index.rows[i];
    if (!term || *term != row.term) {
      term = &row.term;
      // Tested once when the term changes; the result then serves the term's further rows.
      holds = find_term(lower_case(row.term), words.front(), 0) != std::string::npos;
    }
    if (holds) found.push_back(i);
  }
  return found;
}

bool list_typed_terms(Console& console, TypedLine& typed, TermsShelf& shelf, const ReferenceIndex& index,
                      const ViewerFollow& follow, SaveFile& save) {
  if (!has_terms(shelf)) return false;
  std::string more;
  bool line_end = false;
  bool rest_left = false;  // the line goes on past what was read
  if (typed.goes_on) {
    more.assign(term_answer_limit, ' ');
    std::size_t n = read_line(console, std::span<char>(more.data(), more.size()));
    more.resize(n);
    // A full buffer means the line end was not reached, so more of the line may still wait in the
    // console.
    rest_left = n == term_answer_limit;
    line_end = !rest_left && console.input.after_line_end;
  }
  std::string phrase = typed.held + more;
  std::vector<std::size_t> found;
  if (holds_term_word(phrase)) found = entries_holding(shelf.index, phrase);
  if (found.empty()) {
    // typed.held is unchanged, so only the part read here goes back, with its line end if that was
    // read.
    if (typed.goes_on) give_back_text(console, std::move(more), line_end);
    return false;
  }
  // The rest of a longer line is no answer to the list.
  for (std::array<char, 64> rest; rest_left;) rest_left = read_line(console, rest) == rest.size();
  std::size_t first = phrase.find_first_not_of(' ');
  std::string_view shown = std::string_view(phrase).substr(first == std::string::npos ? 0 : first);
  while (!shown.empty() && shown.back() == ' ') shown.remove_suffix(1);
  run_term_list(console, shelf.index, found, shown, index, follow, save);
  return true;
}

void run_term_list(Console& console, const TermsIndex& terms, const std::vector<std::size_t>& found,
                   std::string_view phrase, const ReferenceIndex& index, const ViewerFollow& follow, SaveFile& save) {
  list_terms(console, terms, found, phrase, index, follow, save, 0);
}

}  // namespace pendrel
