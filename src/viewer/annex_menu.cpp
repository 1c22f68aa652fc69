#include "viewer/annex_menu.h"

#include <array>
#include <string>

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
    read_line(console, answer);
    char letter = answer[0];
    if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 'a' + 'A');
    if (letter == 'Q') return;
    if (letter >= 'A' && letter <= 'F') {
      char lower = static_cast<char>(letter - 'A' + 'a');
      std::string name = settings.document_directory + "chap" + lower + ".doc";
      std::string title = std::string("Annex ") + letter + "          ";
      show_document(console, name, title, save);
    }
  }
}

void show_credits(Console& console, const Settings& settings, SaveFile& save) {
  clear_screen(console);
  show_document(console, settings.credits_file, "Credits          ", save);
}

}  // namespace pendrel
