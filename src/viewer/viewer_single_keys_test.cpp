// The command line at a terminal that reads single keys, played through a
// script of keys: each key acts at once, the prompt row is cleared before
// the command line is written, a key the reader does not know draws
// nothing, "/" opens the line at the bottom (Backspace, Esc), and the moves
// of single keys (a line, the last screen) keep B and saving as C keeps
// them. The document pager is called as the main menu calls it.
#include "viewer/document_pager.h"
#include "viewer/viewer_moves.h"

#include <optional>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/key_script.h"
#include "support/read_tally.h"
#include "support/screens.h"
#include "support/session.h"
#include "support/viewer_run.h"

namespace pendrel::test {
namespace {

const std::string title = "Foreword         ";
constexpr int line_after_start_up = 30;

const std::string cleared_prompt = bottom + "\x1b[2K";
const std::string command = cleared_prompt + full_cmd;
const std::string short_command = cleared_prompt + short_cmd;

// The keys as a terminal sends them.
const std::string down = "\x1b[B";
const std::string up = "\x1b[A";
const std::string page_down = "\x1b[6~";
const std::string page_up = "\x1b[5~";
const std::string home = "\x1b[H";
const std::string end = "\x1b[F";
const std::string backspace = "\x7f";
const std::string escape = "\x1b";

/// The screen of lines "Line first" .. "Line last" of a 50-line document.
std::string screen(int first, int last) {
  return clear + numbered_rows("Line ", first, last) + (last == 50 ? short_command : command);
}

/// The answer on the bottom line after each key.
std::string answers_shown(std::initializer_list<std::string_view> answers) {
  std::string bytes;
  for (std::string_view answer : answers) bytes += "\x1b" "8" + std::string(answer) + "\x1b[K";
  return bytes;
}

/// The line at the bottom opened with "/", then the answer after each key.
std::string bottom_line(std::initializer_list<std::string_view> answers) {
  return "\x1b[24;1H\x1b[2K/\x1b" "7" + answers_shown(answers);
}

/// The answers as each character of `text` is typed.
std::vector<std::string> typing(std::string_view text) {
  std::vector<std::string> answers;
  for (std::size_t n = 1; n <= text.size(); ++n) answers.emplace_back(text.substr(0, n));
  return answers;
}

std::string typed_on_bottom_line(std::string_view text) {
  std::string bytes = bottom_line({});
  for (const std::string& answer : typing(text)) bytes += "\x1b" "8" + answer + "\x1b[K";
  return bytes;
}

std::string not_found(const std::string& words) { return "\x1b[23;1H" + row("Not found: " + words); }

std::string saved(const std::string& lines) { return piece_start(title) + lines + piece_end; }

struct SingleKeyCase {
  const char* name;
  std::string keys;
  std::string shown;
  std::optional<std::string> saved;
};

void PrintTo(const SingleKeyCase& c, std::ostream* out) { *out << c.name; }

std::vector<SingleKeyCase> single_key_cases() {
  const std::string s1 = screen(1, 21), s2 = screen(22, 42), s3 = screen(43, 50);
  return {
      {"SpaceReturnAndCAreTheNextScreen", " \rq", s1 + s2 + s3, std::nullopt},
      {"PgDnAndCapitalsAsSmallLetters", page_down + "CE", s1 + s2 + s3, std::nullopt},
      {"BAndPgUpTheScreenBefore", "  b" + page_up + "Q", s1 + s2 + s3 + s2 + s1, std::nullopt},
      {"HomeAndDFromTheStart", " " + home + " de", s1 + s2 + s1 + s2 + s1, std::nullopt},
      // Unknown keys, and the keys that edit a typed answer, draw nothing at all.
      {"UnknownKeysDrawNothing", "xz!\x1b[C\x1b[D" + backspace + escape + "\x15q", s1, std::nullopt},
      {"NBeforeAnySearchDrawsNothing", "nq", s1, std::nullopt},
      // A line at a time, and back; B after a line further on shows the screen it came from.
      {"DownAndUpALine", down + down + up + "b" + "q",
       s1 + screen(2, 22) + screen(3, 23) + screen(2, 22) + s1, std::nullopt},
      {"UpAtTheFirstScreenGoesNowhere", up + "q", s1 + command, std::nullopt},
      {"DownOnTheLastScreenGoesNowhere", "  " + down + "q", s1 + s2 + s3 + short_command, std::nullopt},
      {"UpAfterTheScreenBefore", " " + up + up + "q", s1 + s2 + screen(21, 41) + screen(20, 40), std::nullopt},
      // End: the last screen at once; B then goes back through the screens passed.
      {"EndThenBack", end + "bbq", s1 + s3 + s2 + s1, std::nullopt},
      {"EndOnTheLastScreenGoesNowhere", "  " + end + "q", s1 + s2 + s3 + short_command, std::nullopt},
      // End reads the lines it passes as C does, so they are saved.
      {"EndSavesThePassedLines", "s" + end + "q", s1 + command + s3, saved(numbered_saved("Line ", 1, 50))},
      {"DownSavesTheLineItBrings", "s" + down + "q", s1 + command + screen(2, 22),
       saved(numbered_saved("Line ", 1, 22))},
      // "/" and the words on the bottom row; Backspace takes back, RETURN searches.
      {"SearchOnTheBottomLine", "/line 3x" + backspace + "0\rq",
       s1 + typed_on_bottom_line("line 3x") + answers_shown({"line 3", "line 30"}) + screen(30, 50), std::nullopt},
      {"SearchNotFoundKeepsTheScreen", "/zebra\rq",
       s1 + typed_on_bottom_line("zebra") + not_found("zebra") + command, std::nullopt},
      // Esc gives the words up: the command line again, nothing searched.
      {"EscGivesTheSearchUp", "/li" + escape + "nq", s1 + typed_on_bottom_line("li") + command, std::nullopt},
      // RETURN alone: the search again once there was one; n too.
      {"ReturnAloneAndNSearchAgain", "/line\r/\rnq",
       s1 + typed_on_bottom_line("line") + screen(2, 22) + bottom_line({}) + screen(3, 23) + screen(4, 24),
       std::nullopt},
      {"ReturnAloneBeforeAnySearch", "/\rq", s1 + bottom_line({}) + command, std::nullopt},
      // The bottom line holds as many characters as the row, past the typed answers' ten.
      {"ALongSearch", "/" + std::string(60, 'x') + "\rq",
       s1 + typed_on_bottom_line(std::string(60, 'x')) + not_found(std::string(60, 'x')) + command, std::nullopt},
      // A resize or a continue while a key is awaited: the screen shown, drawn again.
      {"AResizeDrawsTheScreenAgain", std::string(" ") + resize_mark + "q", s1 + s2 + s2, std::nullopt},
      // A resize while the bottom line is open: the screen drawn again, then the
      // line on the last row with the words so far, which go on being typed.
      {"AResizeWithTheBottomLineOpen", std::string("/li") + resize_mark + "ne 30\rq",
       s1 + typed_on_bottom_line("li") + clear + numbered_rows("Line ", 1, 21) + bottom_line({"li"}) +
           answers_shown({"lin", "line", "line ", "line 3", "line 30"}) + screen(30, 50),
       std::nullopt},
  };
}

class SingleKeys : public ::testing::TestWithParam<SingleKeyCase> {};

TEST_P(SingleKeys, ShowAndSaveByteForByte) {
  const SingleKeyCase& c = GetParam();
  ViewerRun run({{{"foreward.doc", numbered_file("Line ", 1, 50)}}}, "", line_after_start_up);
  KeyScript keys = key_script(c.keys);
  play_keys(run.console, keys);
  show_document(run.console, "foreward.doc", title, run.save);
  EXPECT_EQ(keys.next, keys.reads.size()) << "keys left unread";
  expect_run(run, c.shown, "", c.saved);
}

INSTANTIATE_TEST_SUITE_P(Pager, SingleKeys, ::testing::ValuesIn(single_key_cases()),
                         [](const auto& info) { return std::string(info.param.name); });

// Up from the screen a far search jumped to shows the screen one shown line
// before the line found, as it would after paging there, and finds that
// line near the line found: the document is not read again from the screen
// the search began from.
TEST(SingleKeysUp, AfterAFarSearchReadsOnlyNearTheLineFound) {
  struct Case {
    const char* name;
    std::string before_hit;  // the lines between the far lines and the line found
    std::string up_first;    // the first row Up shows
  } cases[] = {
      {"a line with text", "text\n", row("text")},
      // The second empty line is the last one shown: the third and fourth are hidden.
      {"a run of empty lines", "text\n\n\n\n\n", row("")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string document = numbered_file("Line ", 1, 30000) + c.before_hit + "zebra\n" + numbered_file("More ", 1, 40);
    ReadTally tally;
    ViewerRun run({{{"foreward.doc", document}}}, "", line_after_start_up);
    KeyScript keys = key_script("/zebra\r" + up + "q");
    play_keys(run.console, keys);
    show_document(run.console, "foreward.doc", title, run.save);
    expect_run(run,
               screen(1, 21) + typed_on_bottom_line("zebra") + clear + row("zebra") + numbered_rows("More ", 1, 20) +
                   command + clear + c.up_first + row("zebra") + numbered_rows("More ", 1, 19) + command,
               "", std::nullopt);
    // The search read the document once; Up only a little more.
    EXPECT_LT(tally.bytes_read("foreward.doc"), static_cast<long long>(document.size()) * 5 / 4);
  }
}

// The screens Up shows after searches, found near the line found, are the
// screens found by reading on from the screen before: random documents of
// empty lines, runs of them, short lines and lines of 79 to 81 and 160
// characters, a few of them with the word, at a terminal and not.
TEST(SingleKeysUp, NearASearchAsFromTheScreenBefore) {
  std::mt19937 random(29);
  auto pick = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  const std::string long_lines[] = {std::string(79, 'x'), std::string(80, 'y'), std::string(81, 'z'),
                                    std::string(160, 'w')};
  for (int round = 0; round < 150; ++round) {
    std::string document;
    for (int n = 0, lines = 500 + pick(3000); n < lines; ++n) {
      int kind = pick(100);
      if (kind < 30) document += "\n";
      else if (kind < 33) document += "zebra " + std::to_string(n) + "\n";
      else if (kind < 40) document += long_lines[pick(4)] + "\n";
      else document += "line " + std::to_string(n) + "\n";
    }
    std::string keys = " /zebra\r";
    for (int k = 0, moves = 1 + pick(8); k < moves; ++k) keys += pick(4) == 0 ? std::string("n") : up;
    keys += "q";
    const bool at_terminal = round % 2 == 1;
    auto shown = [&](bool near) {
      line_back_near_search_allowed = near;
      ViewerRun run({{{"foreward.doc", document}}}, "", line_after_start_up);
      run.console.at_terminal = at_terminal;
      KeyScript script = key_script(keys);
      play_keys(run.console, script);
      show_document(run.console, "foreward.doc", title, run.save);
      line_back_near_search_allowed = true;
      return run.screen.written();
    };
    const std::string near = shown(true), read_on = shown(false);
    ASSERT_TRUE(same_bytes(read_on, near)) << "round " << round << " keys " << visible(keys);
  }
}

// The help lists the single keys by their own names; any key goes back.
TEST(SingleKeysHelp, ListsTheSingleKeysAndAnyKeyGoesBack) {
  ViewerRun run({{{"foreward.doc", numbered_file("Line ", 1, 50)}}}, "", line_after_start_up);
  KeyScript keys = key_script("?xq");
  play_keys(run.console, keys);
  show_document(run.console, "foreward.doc", title, run.save);
  std::vector<std::string> screens = screens_of(run.screen.written());
  ASSERT_EQ(screens.size(), 3u);
  for (std::string_view name : {"Space, RETURN, c or PgDn", "b or PgUp", "d or Home", "q or e", "Down", "Up", "End"}) {
    EXPECT_NE(screens[1].find(name), std::string::npos) << name;
  }
  EXPECT_NE(screens[1].find("Any key goes back to the text. "), std::string::npos);
  EXPECT_EQ(screens[1].find("C or RETURN"), std::string::npos);
  // Every row of the help fits the screen above the prompt row.
  EXPECT_LE(std::count(screens[1].begin(), screens[1].end(), '\n'), 22);
  EXPECT_EQ(screens[2], screen(1, 21));
}

// Typed answers at a terminal (--line-keys): an answer of no meaning, a
// search not found and S draw the screen again, since the answer's line end
// has scrolled it, and nothing is written below it.
TEST(TypedAnswersAtATerminal, DrawTheScreenAgainInsteadOfWritingBelowIt) {
  ViewerRun run({{{"foreward.doc", numbered_file("Line ", 1, 50)}}}, "x\n/zebra\ns\ne\n", line_after_start_up);
  run.console.at_terminal = true;
  show_document(run.console, "foreward.doc", title, run.save);
  std::vector<std::string> screens = screens_of(run.screen.written());
  ASSERT_EQ(screens.size(), 4u) << visible(run.screen.written());
  const std::string text = screens[0].substr(0, screens[0].find(bottom));
  for (const std::string& screen : screens) {
    EXPECT_TRUE(screen.starts_with(text)) << visible(screen);
    EXPECT_EQ(screen.find("\x1b[39D"), std::string::npos) << visible(screen);
  }
  EXPECT_NE(screens[2].find("Not found: zebra"), std::string::npos) << visible(screens[2]);
}

// The end of the terminal while a key is awaited ends the run as the end of typed input does.
TEST(SingleKeysEnd, TheTerminalClosedOrCtrlDEndsTheInput) {
  for (std::string keys : {std::string(" "), std::string(" \x04")}) {
    ViewerRun run({{{"foreward.doc", numbered_file("Line ", 1, 50)}}}, "", line_after_start_up);
    KeyScript script = key_script(keys);
    play_keys(run.console, script);
    try {
      show_document(run.console, "foreward.doc", title, run.save);
      ADD_FAILURE() << "the run went on";
    } catch (const Failure& failure) {
      EXPECT_EQ(failure.kind, FailureKind::input_ended);
    }
  }
}

}  // namespace
}  // namespace pendrel::test
