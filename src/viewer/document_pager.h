// The document pager: shows a text file a screen at a time under the command
// line E[xit] C[ontinue] S[ave] D[isplay again] and saves it on S. Used for
// the foreword, the table of contents, the postscripts, the annexes and the credits.
#pragma once

#include <optional>
#include <string_view>

#include "console/console.h"
#include "viewer/save_file.h"

namespace pendrel {

inline constexpr std::string_view full_command_line = "     E[xit]   C[ontinue]   S[ave]   D[isplay again] ";
inline constexpr std::string_view short_command_line = "     E[xit]   S[ave]   D[isplay again] ";

/// The commands of the command line, named by the first character of an answer.
enum class ViewerCommand { next, display_again, exit, save };

/// C, D, E or S in either case; nullopt for an answer that means nothing.
std::optional<ViewerCommand> viewer_command(char first);

/// Shows the document file `name` until the user answers E. `title` (17
/// characters) is the subject of a saved piece; it is never shown. The
/// document is opened and closed here; the save file stays open.
void show_document(Console& console, std::string_view name, std::string_view title, SaveFile& save);

}  // namespace pendrel
