// The main menu: lists its text file, reads the choice and dispatches it to
// the viewers and the chapter dialog until the user leaves.
#pragma once

#include <array>

#include "shell/session.h"

namespace pendrel {

/// The last non-empty line typed at the main menu; only its first character
/// counts. Holds zero characters until the first non-empty answer of the run.
using MainMenuAnswer = std::array<char, 4>;

/// Clears the screen, lists the main-menu file and reads the answer; an empty
/// line leaves the previous answer in place.
void show_main_menu(Session& session, MainMenuAnswer& answer);

/// Runs the menu loop; returns when the user chooses 7, E, e, Q or q.
void run_main_menu(Session& session);

/// Closes the save file and writes the goodbye screen.
void say_farewell(Session& session);

}  // namespace pendrel
