/*
 * Alternates between the menu prompt and the document pager until an answer begins with Q or q;
 * the credits go straight to the same pager.
 */
#include "viewer/annex_menu.h"

#include <array>
#include <string>

#include "catalogue/documents.h"
#include "screen/screen.h"
#include "viewer/document_pager.h"

namespace pendrel {

void annex_menu(Console& console, const Settings& settings, SaveFile& save) {
  std::array<char, 5> answer{};  // no choice until the first non-empty answer of this visit
  for (;;) {
    clear_screen(console);
    list_text_file(console, settings.annex_menu_file);
    write_line_ends(console, 5);
    move_to_prompt_line(console);
    write_text(console, "Choose from A - F or Q, please: ");
    // Takes at most five characters: of "bxxxxe" the e stays for the pager's first command. An
    // empty line leaves the buffer unchanged, repeating the last choice.
    read_line(console, answer);
    if (answer[0] == 'Q' || answer[0] == 'q') return;
    if (const Document* annex = find_document(annexes, answer[0])) {
      show_document(console, settings.document_directory + std::string(annex->file), annex->title, save);
    }
  }
}

// The screen is cleared before the file is opened, so a missing file fails on a blank screen.
void show_credits(Console& console, const Settings& settings, SaveFile& save) {
  clear_screen(console);
  show_document(console, settings.credits_file, credits_title, save);
}

}  // namespace pendrel
