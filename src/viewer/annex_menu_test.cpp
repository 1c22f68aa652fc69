// Whole sessions through the annex menu and the credits on the tiny data set,
// where each annex file holds one line ("Annex a" .. "Annex f"). The console
// line number is 22 at the first annex prompt, so no pager command line of
// these sessions is moved to the bottom row.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/session.h"
#include "support/screens.h"

namespace pendrel::test {
namespace {
namespace fs = std::filesystem;

struct MenuCase {
  std::string name;
  std::map<std::string, std::string> files;  // laid over the tiny data set
  std::vector<std::string> removed;          // files taken out of it
  std::string keys;                          // typed after the two notice pauses
  std::string shown;                         // console bytes after the first main-menu prompt
  std::optional<std::string> saved;          // saved.txt afterwards; nullopt: none may exist
  int status = 0;
};

void PrintTo(const MenuCase& c, std::ostream* out) { *out << c.name; }

const std::string annex = tiny_annex_menu();
const std::string leave = tiny_main_menu() + farewell();

/// A one-line annex, shown and left: its row, then the short command line.
std::string annex_shown(char letter) { return clear + row(tiny::annex(letter)) + short_cmd; }

std::string annex_title(char letter) { return std::string("Annex ") + letter + "          "; }

std::vector<MenuCase> menu_cases() {
  return {
      {"LowerAndUpperBBothChooseAnnexB",
       {{"docs/chapb.doc", "Annex B one\nAnnex B two\n"}},
       {},
       "4\nb\ns\ne\nB\ns\ne\nq\n7\n",
       annex + clear + row("Annex B one") + row("Annex B two") + short_cmd + short_cmd + annex + clear +
           row("Annex B one") + row("Annex B two") + short_cmd + short_cmd + annex + leave,
       piece_start(annex_title('B')) + saved_lines({"Annex B one", "Annex B two"}) + piece_end +
           piece_start(annex_title('B')) + saved_lines({"Annex B one", "Annex B two"}) + piece_end},
      {"EveryLetterItsAnnexAndTitle",
       {},
       {},
       "4\na\ns\ne\nB\ns\ne\nc\ns\ne\nD\ns\ne\ne\ns\ne\nF\ns\ne\nq\n7\n",
       annex + annex_shown('a') + short_cmd + annex + annex_shown('b') + short_cmd + annex + annex_shown('c') +
           short_cmd + annex + annex_shown('d') + short_cmd + annex + annex_shown('e') + short_cmd + annex +
           annex_shown('f') + short_cmd + annex + leave,
       // one line read at S: each piece holds its heading and title only
       piece_start(annex_title('A')) + piece_end + piece_start(annex_title('B')) + piece_end +
           piece_start(annex_title('C')) + piece_end + piece_start(annex_title('D')) + piece_end +
           piece_start(annex_title('E')) + piece_end + piece_start(annex_title('F')) + piece_end},
      {"EAndeChooseAnnexE", {}, {}, "4\nE\ne\ne\ne\nq\n7\n",
       annex + annex_shown('e') + annex + annex_shown('e') + annex + leave, std::nullopt},
      {"QuitAndquitLeave", {}, {}, "4\nQuit\n4\nquit\n7\n", annex + tiny_main_menu() + annex + leave, std::nullopt},
      {"GAndOneDrawTheMenuAgain", {}, {}, "4\nG\n1\n?\nq\n7\n", annex + annex + annex + annex + leave, std::nullopt},
      {"EmptyAnswerIsNoChoiceFirstThenTheLastAnnex", {}, {}, "4\n\nb\ne\n\ne\nq\n7\n",
       annex + annex + annex_shown('b') + annex + annex_shown('b') + annex + leave, std::nullopt},
      {"EmptyAnswerAtTheFirstPromptOfALaterVisitIsNoChoice", {}, {}, "4\nb\ne\nq\n4\n\nq\n7\n",
       annex + annex_shown('b') + annex + tiny_main_menu() + annex + annex + leave, std::nullopt},
      {"EmptyAnswerAfterNoChoiceIsNoChoice", {}, {}, "4\nG\n\nq\n7\n", annex + annex + annex + leave, std::nullopt},
      {"SixCharactersSpillIntoThePager", {}, {}, "4\nbxxxxe\nq\n7\n",
       // the pager's first command line reads the sixth character, e
       annex + annex_shown('b') + annex + leave, std::nullopt},
      {"SixCharactersSpillIntoTheMenu", {}, {}, "4\nGxxxxb\ne\nq\n7\n",
       annex + annex + annex_shown('b') + annex + leave, std::nullopt},
      {"FiveCharactersLeaveTheirLineEndForThePager", {}, {}, "4\nbxxxx\ne\nq\n7\n",
       // the pager's first command line reads the empty line: continue
       annex + annex_shown('b') + short_cmd + annex + leave, std::nullopt},
      {"FiveCharactersLeaveTheirLineEndForTheMainMenu", {}, {}, "4\nQxxxx\nq\n7\n",
       // the main menu reads the empty line, which repeats its choice 4
       annex + tiny_main_menu() + annex + leave, std::nullopt},
      {"CreditsNamedWithoutTheDocumentDirectory",
       {{"REVuruv",
         "index.doc\r\nextra/thanks.doc\r\npaged.doc\r\ndocs/\r\nsaved.txt\r\nmain.mnu\r\nannex.mnu\r\nchapter.mnu\r\n"
         "screen.doc\r\n"},
        {"extra/thanks.doc", "Thanks one\nThanks two\n"},
        {"docs/extra/thanks.doc", "Not the credits\n"}},
       {"credits.doc"},
       "6\ns\ne\n7\n",
       // the credits clear the screen, and so does the pager's first read; two
       // rows after the main menu take the line number to 17: moved
       clear + clear + row("Thanks one") + row("Thanks two") + bottom + short_cmd + bottom + short_cmd + leave,
       piece_start("Credits          ") + saved_lines({"Thanks one", "Thanks two"}) + piece_end},
      {"MissingAnnexFileEndsTheRun", {}, {"docs/chapc.doc"}, "4\nc\ne\n", annex + report("missing_file"),
       std::nullopt, 1},
      {"MissingAnnexMenuFileEndsTheRun", {}, {"annex.mnu"}, "4\nq\n", clear + report("missing_file"), std::nullopt,
       1},
      {"MissingCreditsFileEndsTheRun", {}, {"credits.doc"}, "6\ne\n", clear + report("missing_file"), std::nullopt,
       1},
  };
}

class MenuSession : public ::testing::TestWithParam<MenuCase> {};

TEST_P(MenuSession, PlaysByteForByte) {
  const MenuCase& c = GetParam();
  DataSet data = tiny_data_set();
  for (const auto& [name, content] : c.files) data.files[name] = content;
  for (const auto& name : c.removed) data.files.erase(name);
  TempFolder dir = write_data_set(data);
  SessionResult result = run_session_in(dir, "\n\n" + c.keys);
  EXPECT_TRUE(same_bytes(tiny_startup() + tiny_main_menu() + c.shown, result.output));
  EXPECT_EQ(c.status, result.status);
  expect_save_file(dir, c.saved);
}

INSTANTIATE_TEST_SUITE_P(AnnexMenuAndCredits, MenuSession, ::testing::ValuesIn(menu_cases()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace pendrel::test
