// What the two viewers share, the document pager and the reference display:
// the rows of text a screen holds, the empty-line run that is kept off the
// screen, the command line with its letters and its prompt, and the
// catch-up copy that the first S[ave] of a call writes; the answers are
// read as the table of keys (viewer_keys.h) has them.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "console/console.h"
#include "console/input_file.h"
#include "screen/screen.h"
#include "viewer/empty_run.h"
#include "viewer/save_file.h"
#include "viewer/viewer_keys.h"

namespace pendrel {

inline constexpr std::string_view full_command_line = "     E[xit]   C[ontinue]   S[ave]   D[isplay again] ";
inline constexpr std::string_view short_command_line = "     E[xit]   S[ave]   D[isplay again] ";

/// The commands of the command line, named by the first character of an answer.
enum class ViewerCommand { next, display_again, exit, save };

/// C, D, E or S in either case; nullopt for an answer that means nothing.
std::optional<ViewerCommand> viewer_command(char first);

/// Where each viewer puts its command line, and what follows an answer that
/// means nothing.
enum class PromptStyle {
  /// The document pager: to the bottom row only while the console line number
  /// is below 21; an answer of no meaning is followed by ESC [39D and a line end.
  pager,
  /// The reference display: to the bottom row before every prompt; an answer
  /// of no meaning brings the prompt straight back.
  passage,
};

/// Writes the command line (the short one when `at_end`) and reads answers
/// into a 10-character buffer until one means a command; an empty answer is C.
ViewerCommand ask_command(Console& console, bool at_end, PromptStyle style);

/// An answer taken: its key, and for a search the words typed after the "/".
struct ViewerAnswer {
  ViewerKey key = ViewerKey::next;
  // A search's words or a followed reference, from the first on, at most search_text_limit characters.
  std::string words;
  bool words_cut = false;  // the typed words ran on past that limit
};

/// The longest search text kept; a longer one is never found in a line.
inline constexpr std::size_t search_text_limit = 200;

/// As ask_command, and also B (back), ? (help), "/" with words (a search;
/// the rest of a line longer than the answer buffer belongs to the words,
/// after blanks too) and, when `can_search_again`, N or "/" alone (only
/// blanks after it, which the next answers read as typed), G with a
/// reference (read as the words are), F. Anything else as ask_command.
/// At a terminal that reads single keys, the command line on its cleared
/// prompt row and the single keys of the table instead; a resize or a
/// continue is ViewerKey::redraw.
ViewerAnswer ask_viewer_key(Console& console, bool at_end, PromptStyle style, bool can_search_again);

/// The first S of a viewer call copies the lines read so far only when
/// there are at least two of them.
bool copies_lines_read(long long count);

/// The catch-up copy of the first S: reads `count` lines from where `file`
/// stands, each into `line` (blank-filled first) as the viewer reads it, and
/// saves each as read.
void save_next_lines(SaveFile& save, InputFile& file, std::span<char> line, long long count);

}  // namespace pendrel
