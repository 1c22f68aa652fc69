// Where the screen shown stands in its text, as a terminal's command line
// shows it at its right end: the document or the reference, then how far
// through the text the screen reaches ("3.10.2  40%"), or END.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace pendrel {

/// How far a text has been read: `done` of `total` (lines, or bytes).
struct ViewerProgress {
  std::uint64_t done = 0;
  std::uint64_t total = 0;
};

/// `label`, two blanks, then END when all is done, else the percent done (0
/// to 99: a text not at its end is never shown as wholly read).
std::string position_text(std::string_view label, const ViewerProgress& progress);

/// The reference of a key field as the manual writes it: C3S10v2P4 gives
/// 3.10.2(4), C3S5 gives 3.5, C12 gives 12; blanks give nothing.
std::string manual_form(std::string_view key_field);

}  // namespace pendrel
