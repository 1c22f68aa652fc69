// References typed as a later edition's manual writes them: 3, 3(1), 3.10,
// 3.10.2(7), 3.1(7.1), 4.5.8(0.1), A, A.18.2(12), L(2), an annex's letter in
// either case, with or without a revision mark (3.9(2/2)), or as keys
// (C3S10V2P7, CAS18V2P12). A mark is never needed to find a paragraph; one
// that is not the paragraph's own is named, not refused.
#pragma once

#include <string>
#include <string_view>

#include "catalogue/catalogue.h"

namespace pendrel {

struct EditionLookup {
  bool written = false;  // the text is written as a reference
  int position = -1;     // its catalogue position; -1: the edition has none
  int typed_mark = 0;    // the revision mark typed; 0: none
};

/// Reads `text` (no blanks around it) as a reference of the catalogue.
EditionLookup find_edition_reference(const Catalogue& catalogue, std::string_view text);

/// The reference with the mark the catalogue gives it, as the manual writes
/// it: 3.9(2/2); without a mark when it has none.
std::string marked_reference(const Catalogue& catalogue, int position);

/// When a typed mark is not the paragraph's own, what to say of it: "the
/// revision mark of 3.9(2) is 2, not 3"; empty when it is, or none was typed.
std::string wrong_mark_note(const Catalogue& catalogue, int position, int typed_mark);

}  // namespace pendrel
