// The chapter dialog's answers in a later edition: how long each question's
// answer may be (as long as the edition's longest form of it, with room for
// the line end), a reference split into the answers that spell it, and the
// reference that the answers spell as the manual writes it: A, 18.2 and 12
// give A.18.2(12).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "catalogue/catalogue.h"
#include "lookup/reference_key.h"

namespace pendrel {

/// The lengths the dialog reads its answers in.
struct AnswerFields {
  std::size_t chapter = 5;
  std::size_t section = 10;
  std::size_t paragraph = 5;
  std::size_t typed_line = 15;  // what the first question reads, to see a reference typed whole
};

/// The first edition's fields as they always were; a later edition's hold
/// its longest chapter, clause, paragraph and whole reference (revision mark
/// included) with the line end, and are never shorter than the first edition's.
AnswerFields answer_fields(const Catalogue& catalogue);

/// A reference as the manual writes it, split: A.18.2(12/3) gives A, 18.2 and 12/3.
ReferenceAnswerText split_manual_reference(std::string_view text);

/// The reference the answers spell, blanks around it left out: 3, 10.2 and
/// 7 give 3.10.2(7); an empty answer spells nothing of its part.
std::string edition_reference_text(const ReferenceAnswerText& answers);

}  // namespace pendrel
