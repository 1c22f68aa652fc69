// The menus and the two start-up notices of an imported edition, written for
// it: its title, its chapters and annexes, how a reference is looked up, and
// the keys beside RETURN, C, S, D and E. Lines end in CR LF, as the reader's
// other menus do, and none is wider than the screen.
#pragma once

#include <string>
#include <vector>

namespace pendrel::indexer {

/// A chapter or an annex as the menus name it.
struct EditionPart {
  std::string label;  // "3", "A"
  std::string title;
};

struct EditionTexts {
  std::string title;                 // from the title page
  std::vector<EditionPart> chapters;
  std::vector<EditionPart> annexes;
  bool index_of_terms = false;  // the folder gets the release's index of terms
};

std::string edition_main_menu(const EditionTexts& edition);
/// The annexes to open by their letter; Q leaves the menu, so an annex Q is
/// named with how to read it from the chapter dialog.
std::string edition_annex_menu(const EditionTexts& edition);
std::string edition_chapter_menu(const EditionTexts& edition);
/// The screen notice: an unshown first line, then every second line shown.
std::string edition_screen_notice(const EditionTexts& edition);
/// The paged notice, in pages of 22 lines.
std::string edition_paged_notice(const EditionTexts& edition);

/// Text cut to at most `width` characters (UTF-8 characters, not bytes),
/// at a character's boundary.
std::string fitted(const std::string& text, std::size_t width);

}  // namespace pendrel::indexer
