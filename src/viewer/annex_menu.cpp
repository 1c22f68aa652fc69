#include "viewer/annex_menu.h"

#include <array>
#include <string>

#include "console/concat.h"
#include "console/console_keys.h"
#include "console/kept_screen.h"
#include "screen/screen.h"
#include "viewer/document_pager.h"

namespace pendrel {

void annex_menu(Console& console, const Settings& settings, std::span<const Document> annexes, SaveFile& save,
                const ViewerFollow* follow) {
  // Q leaves the menu, so an annex Q is not among its choices.
  if (!annexes.empty() && annexes.back().answer == 'Q') annexes = annexes.first(annexes.size() - 1);
  std::string prompt = "Choose from ";
  if (!annexes.empty())
    prompt += concat(std::string(1, annexes.front().answer), " - ", std::string(1, annexes.back().answer), " ");
  prompt += "or Q, please: ";
  std::array<char, 5> answer{};  // no choice until the first non-empty answer of this visit
  for (;;) {
    {
      KeepingScreen keeping(console);  // drawn again on a resize while the choice is typed
      clear_screen(console);
      list_text_file(console, settings.annex_menu_file);
      write_line_ends(console, 5);
      move_to_prompt_line(console);
      write_text(console, prompt);
      read_line(console, answer);
    }
    // Esc at a terminal: back to the main menu.
    if (answer_given_up(console) || answer[0] == 'Q' || answer[0] == 'q') return;
    if (const Document* annex = find_document(annexes, answer[0])) {
      show_document(console, settings.document_directory + annex->file, annex->title, save, follow);
    }
  }
}

void show_credits(Console& console, const Settings& settings, SaveFile& save, const ViewerFollow* follow) {
  clear_screen(console);
  show_document(console, settings.credits_file, credits_title, save, follow);
}

void show_credits(Console& console, const Settings& settings, SaveFile& save) {
  show_credits(console, settings, save, nullptr);
}

}  // namespace pendrel
