// Following the references of a viewer's text: the hook a viewer is given
// that shows a typed reference's passage (g REF) or lists the references
// written on the screen shown and follows the one chosen (f), each time in
// a viewer of its own, and how many followed places are kept to come back to.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "console/console.h"
#include "viewer/save_file.h"

namespace pendrel {

/// The most followed places kept: a viewer this deep follows no further.
inline constexpr int followed_places_limit = 50;

/// What a follow did to the screen of the viewer it was asked in.
enum class Followed {
  kept,      // nothing shown: a note on the note row says why, the screen stays
  redrawn,   // a list was shown and left: the screen is to be drawn again
  followed,  // a passage was shown and left
};

struct ViewerFollow {
  /// Shows the passage of the typed reference and returns when it is left,
  /// calling `before_showing` just before it is shown; `saving`: the viewer
  /// it was typed in saves, and so does the passage, as a piece of its own.
  std::function<Followed(Console& console, std::string_view reference, SaveFile& save, bool saving,
                         const std::function<void()>& before_showing)>
      show;
  /// Lists the references written in the lines of the screen shown and shows
  /// the passage of the one chosen, as `show` does.
  std::function<Followed(Console& console, std::span<const std::string> lines, SaveFile& save, bool saving,
                         const std::function<void()>& before_showing)>
      list;
};

}  // namespace pendrel
