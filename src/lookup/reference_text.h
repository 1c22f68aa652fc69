// References written as text on a command line: the manual's own form
// (3.5.4(9), 3.5.4, 3.5(2), 3.5, 3, 1(2)) and the key form (C3S5V4P9), read
// into the three answers that the chapter dialog would be given.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "lookup/reference_key.h"

namespace pendrel {

/// The dialog's answers for a reference text: 3.5.4(9) and C3S5V4P9 give
/// chapter "3", section "5.4", paragraph "9". nullopt when the text has
/// neither form; the numbers themselves are not checked here.
std::optional<ReferenceAnswerText> parse_reference_text(std::string_view text);

}  // namespace pendrel
