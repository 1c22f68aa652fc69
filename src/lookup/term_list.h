// The index of terms at the chapter prompt: an answer that holds a word of
// two or more letters is looked up among the entries' terms, and the entries
// found are listed a page at a time with their sub-entries, each reference
// of the catalogue numbered. A number shows that passage (E comes back to
// the list), a See sub-entry's number lists the entry it names, E leaves.
// The index is read from the manual folder the first time it is asked for
// and held from then on; a folder without one, or with a broken one, lists
// nothing.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "catalogue/reference_index.h"
#include "catalogue/terms_index.h"
#include "console/console.h"
#include "lookup/typed_answers.h"
#include "viewer/save_file.h"
#include "viewer/viewer_follow.h"

namespace pendrel {

/// The manual folder's index of terms, read on first use.
struct TermsShelf {
  std::string file{terms_index_file_name};
  bool read = false;
  bool usable = false;  // found and read without a problem
  TermsIndex index;
};

/// True when the folder has an index of terms that reads clean (read now when not yet).
bool has_terms(TermsShelf& shelf);

/// True when `answer` holds a word of two or more letters.
bool holds_term_word(std::string_view answer);

/// The rows, in the index's order, of every entry whose term holds the
/// words of `phrase` (whole words, letters in either case, in a row).
std::vector<std::size_t> entries_holding(const TermsIndex& index, std::string_view phrase);

/// The typed line read on to its end (up to term_answer_limit characters)
/// and looked up: its entries listed until E (true), or, when it names none
/// or the folder has no index of terms, what was read on given back to the
/// console, so that the answers go on as typed (false).
bool list_typed_terms(Console& console, TypedLine& typed, TermsShelf& shelf, const ReferenceIndex& index,
                      const ViewerFollow& follow, SaveFile& save);

/// The most characters of a typed line read as a term.
inline constexpr std::size_t term_answer_limit = 200;

/// Lists the rows `found` of the index until E; a number shows its passage
/// through `follow`, a See sub-entry's the entry it names.
void run_term_list(Console& console, const TermsIndex& terms, const std::vector<std::size_t>& found,
                   std::string_view phrase, const ReferenceIndex& index, const ViewerFollow& follow, SaveFile& save);

}  // namespace pendrel
