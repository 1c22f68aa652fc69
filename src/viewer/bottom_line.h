// The line at the bottom: at a terminal that reads single keys, a key of the
// command line that needs words (the words of a search) opens the prompt row
// for them, cleared, with its prompt; the words are typed there with
// Backspace and Ctrl-U, as long as the row, and Esc gives them up. Owns
// nothing; the console's keys are read through it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "console/console.h"

namespace pendrel {

/// Clears the prompt row, writes `prompt` and reads the words typed after it
/// until RETURN; nullopt when Esc gives them up. input_ended when the
/// terminal closes.
std::optional<std::string> ask_bottom_line(Console& console, std::string_view prompt);

}  // namespace pendrel
