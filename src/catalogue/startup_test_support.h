// What the tests of start-up expect on the console: the greeting, the report
// of a failure that ends start-up, and a whole run on the tiny data set that
// starts and leaves at once. A report names a source line: it is looked up in
// the module's source by a marker text, so that editing the module does not
// break the expectation.
#pragma once

#include <fstream>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "support/screen_bytes.h"

namespace pendrel::test {

inline std::string greeting() {
  return clear + "\r\n\r\n\r\nWelcome to the Ada Language Reference Manual.\r\n"
         "Please be patient during initialization.\r\n";
}

/// The two report lines of a failure that nothing handled.
inline std::string report(std::string_view kind, std::string_view second_line) {
  return "Exception never handled: " + std::string(kind) + "\r\n" + std::string(second_line) + "\r\n";
}

/// The number of the one line of src/<module> that holds `marker`; 0 (and a test failure) unless exactly one does.
inline int source_line(std::string_view module, std::string_view marker) {
  std::ifstream source(std::string(PENDREL_TEST_DIR) + "/../src/" + std::string(module));
  std::string text;
  int number = 0, found = 0, count = 0;
  while (std::getline(source, text)) {
    ++number;
    if (text.find(marker) != std::string::npos) {
      found = number;
      ++count;
    }
  }
  if (count != 1) {
    ADD_FAILURE() << "\"" << marker << "\" is on " << count << " lines of " << module;
    return 0;
  }
  return found;
}

/// " in MODULE, line N." for the line of the module that holds the marker.
inline std::string place(std::string_view module, std::string_view marker) {
  return " in " + std::string(module) + ", line " + std::to_string(source_line(module, marker)) + ".";
}

inline std::string pad78(std::string_view text) {
  std::string line(text.substr(0, 78));
  line.resize(78, ' ');
  return line;
}

/// Keystrokes that pass both notice pauses and leave at the main menu.
inline constexpr std::string_view start_and_leave_keys = "\n\n7\n";

/// The console of start_and_leave_keys on a data set whose screen notice
/// shows `screen_line`, whose paged notice is `paged_line` and whose main
/// menu is `menu_line` (the defaults are those of tiny_data_set()).
inline std::string started_and_left(std::string_view screen_line = "Screen", std::string_view paged_line = "Paged",
                                    std::string_view menu_line = "Main menu") {
  return greeting() + clear + pad78(screen_line) + "\r\n\x1b[24;1H\r\n   Strike RETURN to continue: " +
         clear + std::string(paged_line) + "\r\n\x1b[24;1H\r\n    Strike RETURN to continue:  " +
         "         End of Initializations\r\n" + clear + "\r\n\r\n" + pad78(menu_line) +
         "\r\n\x1b[24;1H\r\nChoose from 1 - 7, please: " + clear + "\r\n\r\nThank you for using the Pendrel.\r\n";
}

}  // namespace pendrel::test
