// What a person sees of the index of terms and of F at a terminal, in tmux,
// on the sample manual at 80x24 and on a larger pane: the term list with its
// numbered references, the passage a number shows, the list again as it was
// after E; F's list of the references on a passage's screen, and that screen
// again after E.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/sample_copy.h"
#include "support/terminal.h"

namespace pendrel::test {
namespace {

const std::string list_prompt = "     E[xit]   B[ack]   or a number:";

// The rows above the bottom row are `rows`, the rest of them empty, and the
// bottom row begins with `bottom`.
std::function<bool(const Screen&)> showing(const std::vector<std::string>& rows, const std::string& bottom) {
  return [rows, bottom](const Screen& screen) {
    for (std::size_t row = 0; row + 1 < screen.size(); ++row) {
      if (screen[row] != (row < rows.size() ? rows[row] : std::string())) return false;
    }
    return !screen.empty() && screen.back().starts_with(bottom);
  };
}

bool bottom_starts(const Screen& screen, const std::string& start) {
  return !screen.empty() && screen.back().starts_with(start);
}

void past_notices_to_chapter_prompt(Terminal& terminal) {
  for (int pause = 0; pause < 3; ++pause) {
    ASSERT_TRUE(terminal.wait_for([](const Screen& s) { return s.back().find("Strike RETURN") != std::string::npos; }));
    terminal.type("");
  }
  ASSERT_TRUE(terminal.wait_for_bottom_row("Choose from 1 - 7, please:"));
  terminal.type("3");
  ASSERT_TRUE(terminal.wait_for([](const Screen& s) {
    for (const std::string& row : s)
      if (row.starts_with("Enter chapter, please:")) return true;
    return false;
  }));
}

TEST(FollowTerminal, TheTermListAndFAsAPersonSeesThem) {
  if (!tmux_available()) GTEST_SKIP() << "tmux is not installed";
  for (auto [columns, rows] : {std::pair{80, 24}, std::pair{100, 30}}) {
    SCOPED_TRACE(std::to_string(columns) + "x" + std::to_string(rows));
    TempFolder dir = copy_sample_to_temp();
    Terminal terminal(dir, "exec " + shell_quoted(PENDREL_BINARY), columns, rows);
    ASSERT_TRUE(terminal.started()) << "tmux did not start";
    past_notices_to_chapter_prompt(terminal);

    terminal.type("page footer");
    const std::vector<std::string> term_list = {
        "     The index of terms: page footer", "", "page footer", "      1  3.1(5)", "    kept off the screen",
        "      2  3.1(5)"};
    ASSERT_TRUE(terminal.wait_for(showing(term_list, list_prompt))) << screen_dump(terminal.last);
    terminal.type("2");
    ASSERT_TRUE(terminal.wait_for([](const Screen& s) {
      return s.size() > 1 && s[1].starts_with("5   Paragraph 5 of section 3.1, Basic Rules");
    })) << screen_dump(terminal.last);
    // The passage's command line takes single keys; the lists read typed answers.
    terminal.keys("e");
    ASSERT_TRUE(terminal.wait_for(showing(term_list, list_prompt))) << screen_dump(terminal.last);
    terminal.type("e");
    ASSERT_TRUE(terminal.wait_for([](const Screen& s) {
      return s.size() > 0 && s[0].starts_with("Do you want to leave the Chapter Menu now?");
    })) << screen_dump(terminal.last);
    terminal.type("n");

    // F on 3.1's screen lists the references written on it; E shows the screen again.
    ASSERT_TRUE(terminal.wait_for([](const Screen& s) {
      for (const std::string& row : s)
        if (row.starts_with("Enter chapter, please:")) return true;
      return false;
    }));
    terminal.type("3.1");
    ASSERT_TRUE(terminal.wait_for([](const Screen& s) { return s.size() > 1 && s[1] == "3.1  Basic Rules"; }))
        << screen_dump(terminal.last);
    Screen passage = terminal.last;
    terminal.keys("f");
    ASSERT_TRUE(terminal.wait_for(showing({"     The references on the screen:", "", "    1  3.1             3.1  Basic Rules"},
                                          list_prompt)))
        << screen_dump(terminal.last);
    terminal.type("e");
    ASSERT_TRUE(terminal.wait_for([&](const Screen& s) {
      if (s.size() != passage.size()) return false;
      for (std::size_t row = 0; row + 1 < s.size(); ++row)
        if (s[row] != passage[row]) return false;
      return bottom_starts(s, "     E[xit]");
    })) << screen_dump(terminal.last);
  }
}

}  // namespace
}  // namespace pendrel::test
