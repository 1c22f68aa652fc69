// Choosing from a numbered list: a number in the list is chosen, E leaves,
// and at a terminal Esc leaves too, even where RETURN would page on.
#include "viewer/numbered_list.h"

#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "support/key_script.h"
#include "support/string_console.h"

namespace pendrel::test {
namespace {

TEST(NumberedList, ANumberIsChosenAndEAndEscLeave) {
  struct Case {
    const char* name;
    std::string typed;
    std::optional<int> chosen;
  } cases[] = {
      {"ANumber", "2\n", 2},
      {"E", "e\n", std::nullopt},
      {"EscOnAPageWithMoreAfterIt", std::string(escape_answer) + "1\n", std::nullopt},
      {"ReturnPagesOnThenANumber", "\n30\n", 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StringConsole screen("");
    EscapingAnswers answers{c.typed};
    play_escapes(screen.console, answers);
    NumberedList list{"Heading", {}, 30};
    for (int number = 1; number <= 30; ++number) list.rows.push_back(numbered_row(number, "row", 78));
    EXPECT_EQ(choose_from_list(screen.console, list), c.chosen);
  }
}

}  // namespace
}  // namespace pendrel::test
