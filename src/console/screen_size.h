// The geometry of the screen the reader draws on, as one value: its rows and
// columns, and from them the rows of text a page holds, the prompt row, the
// note row above it and the width past which a line of text goes on in the
// row below. The default is the 24-row, 80-column screen that the reader's
// screens are laid out for. How a file is read (its pieces of 80 or 156
// characters) belongs to the file, never to this.
#pragma once

namespace pendrel {

/// A screen of `rows` rows of `columns` columns.
struct ScreenSize {
  int rows = 24;
  int columns = 80;
  friend constexpr bool operator==(const ScreenSize&, const ScreenSize&) = default;
};

/// The screen every specified text is laid out for.
inline constexpr ScreenSize specified_screen{};

/// A line of text is shown in this many columns, two fewer than the screen
/// has; a longer one goes on in the row below.
constexpr int text_width(const ScreenSize& screen) { return screen.columns - 2; }

/// A document's page is full once it holds this many rows of text: all but
/// the three bottom rows.
constexpr int page_rows(const ScreenSize& screen) { return screen.rows - 3; }

/// A notice's page holds this many of its lines, above the prompt row and an empty row.
constexpr int notice_rows(const ScreenSize& screen) { return screen.rows - 2; }

/// The bottom row, on which prompts are written.
constexpr int prompt_row(const ScreenSize& screen) { return screen.rows; }

/// The row above the prompt row, which says what an answer found or failed to find.
constexpr int note_row(const ScreenSize& screen) { return screen.rows - 1; }

/// The row on which the chapter dialog reports an invalid reference, below
/// the chapter menu and its questions.
constexpr int report_row(const ScreenSize& screen) { return screen.rows - 3; }

}  // namespace pendrel
