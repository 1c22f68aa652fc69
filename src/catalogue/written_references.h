// References as the manual writes them (3.10(1), 13.11.4(22/3), A.18.2, P)
// looked up in a catalogue: a table from each reference's written form to
// its position, made once, and the lookup that drops a revision mark.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

#include "catalogue/catalogue.h"

namespace pendrel {

struct WrittenReferences {
  std::unordered_map<std::string, int> positions;  // manual_reference(p) -> p
};

WrittenReferences written_references(const Catalogue& catalogue);

/// The position of a written reference, its revision mark ("/3" before the
/// closing parenthesis) dropped; -1 when the catalogue has none.
int written_position(const WrittenReferences& references, std::string_view written);

}  // namespace pendrel
