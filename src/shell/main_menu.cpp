/*
 * Draws the menu, reads a line into an answer buffer that outlives each turn of the loop, and
 * dispatches on its first character: first to a plain document, then to the dialogs or the leave.
 * The viewers and dialogs share one follower, made before the loop. The goodbye is a separate
 * step, for the caller to run once the loop has returned.
 */
#include "shell/main_menu.h"

#include <string>

#include "catalogue/documents.h"
#include "console/console_keys.h"
#include "console/kept_screen.h"
#include "lookup/chapter_dialog.h"
#include "lookup/reference_follow.h"
#include "screen/screen.h"
#include "shell/manual_need.h"
#include "viewer/annex_menu.h"
#include "viewer/document_pager.h"

namespace pendrel {

void show_main_menu(Session& session, MainMenuAnswer& answer) {
  Console& console = session.console;
  KeepingScreen keeping(console);  // drawn again on a resize while the choice is typed
  clear_screen(console);
  write_line_ends(console, 2);
  list_text_file(console, session.settings.main_menu_file);
  move_to_prompt_line(console);
  write_text(console, "Choose from 1 - 7, please: ");
  read_line(console, answer);
}

void run_main_menu(Session& session) {
  MainMenuAnswer answer{};
  const ViewerFollow follow =
      following_after_manual(session, reference_follower(session.settings, session.index, &session.line_tables));
  for (;;) {
    show_main_menu(session, answer);
    // Esc at a terminal: nowhere further back; the menu again, the last choice kept.
    if (answer_given_up(session.console)) continue;
    // A match here goes round the loop again, so the switch sees just the characters that
    // front_matter does not claim. A first answer that is still zero falls to the default there
    // and the menu is drawn again.
    if (const Document* document = find_document(front_matter, answer[0])) {
      show_document(session.console, session.settings.document_directory + std::string(document->file), document->title,
                    session.save, &follow);
      continue;
    }
    switch (answer[0]) {
      case '3':
        // The dialog takes settings and index directly, not through the follower, so a waiting
        // edition has to be read before the call.
        read_waiting_manual(session);
        run_chapter_dialog(session.console, session.settings, session.index, session.save, &session.line_tables,
                           &follow, &session.terms);
        break;
      case '4':
        read_waiting_manual(session);
        annex_menu(session.console, session.settings, session.annexes, session.save, &follow);
        break;
      case '6': show_credits(session.console, session.settings, session.save, &follow); break;
      case '7':
      case 'E':
      case 'e':
      case 'Q':
      case 'q': return;
      default: break;
    }
  }
}

void say_farewell(Session& session) {
  // Closed first, so a caller that wants to know whether something was saved must ask before this
  // call.
  close_save_file(session.save);
  clear_screen(session.console);
  write_line_ends(session.console, 2);
  write_line(session.console, "Thank you for using the Pendrel.");
}

}  // namespace pendrel
