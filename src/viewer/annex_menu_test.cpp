// The annex menu and the credits, called directly as the main menu calls
// them, on the tiny data set, where each annex file holds one line ("chapa
// text" .. "chapf text"). The console line number is 15 at the call and 22 at
// the first annex prompt, so no pager command line of these runs is moved to
// the bottom row.
#include "viewer/annex_menu.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "catalogue/documents.h"
#include "catalogue/first_edition.h"
#include "console/concat.h"
#include "support/failures.h"
#include "support/key_script.h"
#include "support/screens.h"
#include "support/session.h"
#include "support/viewer_run.h"

namespace pendrel::test {
namespace {

/// The console line number when the main menu calls the annex menu or the credits.
constexpr int line_at_call = 15;

struct MenuCase {
  std::string name;
  std::map<std::string, std::string> files;  // laid over the tiny data set
  std::string keys;                          // typed while the menu runs
  std::string shown;                         // console bytes of all visits
  std::optional<std::string> saved;          // the save file afterwards; nullopt: none may exist
  int visits = 1;                            // calls of the menu, one after the other on one console
  std::string left = "";                     // typed beyond the menu's answers, left to the caller
};

void PrintTo(const MenuCase& c, std::ostream* out) { *out << c.name; }

const std::string annex = tiny_annex_menu();

/// A one-line annex, shown and left: its row, then the short command line.
std::string annex_shown(char letter) { return clear + row(tiny::annex(letter)) + short_cmd; }

std::string annex_title(char letter) { return std::string("Annex ") + letter + "          "; }

std::vector<MenuCase> menu_cases() {
  return {
      {"LowerAndUpperBBothChooseAnnexB",
       {{"docs/chapb.doc", "Annex B one\nAnnex B two\n"}},
       "b\ns\ne\nB\ns\ne\nq\n",
       annex + clear + row("Annex B one") + row("Annex B two") + short_cmd + short_cmd + annex + clear +
           row("Annex B one") + row("Annex B two") + short_cmd + short_cmd + annex,
       piece_start(annex_title('B')) + saved_lines({"Annex B one", "Annex B two"}) + piece_end +
           piece_start(annex_title('B')) + saved_lines({"Annex B one", "Annex B two"}) + piece_end},
      {"EveryLetterItsAnnexAndTitle",
       {},
       "a\ns\ne\nB\ns\ne\nc\ns\ne\nD\ns\ne\ne\ns\ne\nF\ns\ne\nq\n",
       annex + annex_shown('a') + short_cmd + annex + annex_shown('b') + short_cmd + annex + annex_shown('c') +
           short_cmd + annex + annex_shown('d') + short_cmd + annex + annex_shown('e') + short_cmd + annex +
           annex_shown('f') + short_cmd + annex,
       // one line read at S: each piece holds its heading and title only
       piece_start(annex_title('A')) + piece_end + piece_start(annex_title('B')) + piece_end +
           piece_start(annex_title('C')) + piece_end + piece_start(annex_title('D')) + piece_end +
           piece_start(annex_title('E')) + piece_end + piece_start(annex_title('F')) + piece_end},
      {"EAndeChooseAnnexE",
       {},
       "E\ne\ne\ne\nq\n",
       annex + annex_shown('e') + annex + annex_shown('e') + annex,
       std::nullopt},
      {"QuitLeaves", {}, "Quit\n", annex, std::nullopt},
      {"quitLeaves", {}, "quit\n", annex, std::nullopt},
      {"GAndOneDrawTheMenuAgain", {}, "G\n1\n?\nq\n", annex + annex + annex + annex, std::nullopt},
      {"EmptyAnswerIsNoChoiceFirstThenTheLastAnnex",
       {},
       "\nb\ne\n\ne\nq\n",
       annex + annex + annex_shown('b') + annex + annex_shown('b') + annex,
       std::nullopt},
      {"EmptyAnswerAtTheFirstPromptOfALaterVisitIsNoChoice",
       {},
       "b\ne\nq\n\nq\n",
       annex + annex_shown('b') + annex + /* the second visit */ annex + annex,
       std::nullopt,
       2},
      {"EmptyAnswerAfterNoChoiceIsNoChoice", {}, "G\n\nq\n", annex + annex + annex, std::nullopt},
      {"SixCharactersSpillIntoThePager",
       {},
       "bxxxxe\nq\n",
       // the pager's first command line reads the sixth character, e
       annex + annex_shown('b') + annex,
       std::nullopt},
      {"SixCharactersSpillIntoTheMenu", {}, "Gxxxxb\ne\nq\n", annex + annex + annex_shown('b') + annex, std::nullopt},
      {"FiveCharactersLeaveTheirLineEndForThePager",
       {},
       "bxxxx\ne\nq\n",
       // the pager's first command line reads the empty line: continue
       annex + annex_shown('b') + short_cmd + annex,
       std::nullopt},
      {"FiveCharactersLeaveTheirLineEndForTheCaller", {}, "Qxxxx\n", annex, std::nullopt, 1, "\n"},
  };
}

class AnnexMenuRun : public ::testing::TestWithParam<MenuCase> {};

TEST_P(AnnexMenuRun, ShowsAndSavesByteForByte) {
  const MenuCase& c = GetParam();
  DataSet data = tiny_data_set();
  for (const auto& [name, content] : c.files) data.files[name] = content;
  ViewerRun run(data, c.keys, line_at_call);
  for (int visit = 0; visit < c.visits; ++visit)
    annex_menu(run.console, run.settings, annex_documents(first_edition()), run.save);
  expect_run(run, c.shown, c.left, c.saved);
}

INSTANTIATE_TEST_SUITE_P(AnnexMenu, AnnexMenuRun, ::testing::ValuesIn(menu_cases()),
                         [](const auto& info) { return info.param.name; });

// The credits file is named as configured, without the document directory;
// the credits clear the screen, and so does the pager's first read. Two rows
// take the line number to 17: the command line is moved.
// At a terminal, Esc at the annex menu's prompt goes back to the main menu,
// after a choice too (whose answer an empty line would repeat).
TEST(AnnexMenu, EscAtATerminalGoesBackToTheMainMenu) {
  const std::string esc(escape_answer);
  struct Case {
    const char* name;
    std::string typed;
    std::string shown;
  } cases[] = {
      {"AtOnce", esc + "q\n", annex},
      {"AfterAChoice", "a\ne\n" + esc + "q\n", annex + annex_shown('a') + annex},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ViewerRun run(tiny_data_set(), "", line_at_call);
    EscapingAnswers answers{c.typed};
    play_escapes(run.console, answers);
    annex_menu(run.console, run.settings, annex_documents(first_edition()), run.save);
    EXPECT_TRUE(same_bytes(c.shown, run.screen.written()));
    EXPECT_EQ("q\n", answers.typed.substr(answers.at));
  }
}

TEST(Credits, ShowsTheCreditsFileNamedWithoutTheDocumentDirectory) {
  DataSet data = tiny_data_set();
  data.files["REVuruv"] = tiny_configuration_with(2, "extra/thanks.doc");
  data.files["extra/thanks.doc"] = "Thanks one\nThanks two\n";
  data.files["docs/extra/thanks.doc"] = "Not the credits\n";
  data.files.erase("credits.doc");
  ViewerRun run(data, "s\ne\n", line_at_call);
  show_credits(run.console, run.settings, run.save);
  EXPECT_TRUE(
      same_bytes(clear + clear + row("Thanks one") + row("Thanks two") + bottom + short_cmd + bottom + short_cmd,
                 run.screen.written()));
  EXPECT_TRUE(same_bytes(piece_start("Credits          ") + saved_lines({"Thanks one", "Thanks two"}) + piece_end,
                         run.saved().value_or("(no save file)")));
}

// A later edition's annexes go up to Q, and Q leaves the menu: the prompt
// offers the annexes before it, and Q (either case) leaves, never opening chapq.doc.
TEST(AnnexMenu, AnAnnexQIsLeftToTheChapterDialog) {
  DataSet data = tiny_data_set();
  data.files["docs/chapp.doc"] = "Annex P text\n";
  data.files["docs/chapq.doc"] = "Annex Q text\n";
  std::vector<Document> annexes = annex_documents(first_edition());
  for (char letter : {'P', 'Q'})
    annexes.push_back({concat("chap", std::string(1, static_cast<char>(letter + 32)), ".doc"), annex_title(letter), letter, ""});
  ViewerRun run(data, "p\ne\nq\n", line_at_call);
  annex_menu(run.console, run.settings, annexes, run.save);
  std::string menu = annex;
  menu.replace(menu.size() - annex_prompt.size(), annex_prompt.size(), "Choose from A - P or Q, please: ");
  EXPECT_TRUE(same_bytes(menu + clear + row("Annex P text") + short_cmd + menu, run.screen.written()));
}

void first_edition_annex_menu(Console& console, const Settings& settings, SaveFile& save) {
  annex_menu(console, settings, annex_documents(first_edition()), save);
}

// A missing file fails where it is opened: what was shown before stays.
TEST(AnnexMenuAndCredits, AMissingFileFailsWhereItIsOpened) {
  struct Case {
    std::string name;
    std::string removed;
    void (*call)(Console&, const Settings&, SaveFile&);
    std::string keys;
    std::string shown;
  } cases[] = {
      {"annex file", "docs/chapc.doc", first_edition_annex_menu, "c\ne\n", annex},
      {"annex menu file", "annex.mnu", first_edition_annex_menu, "q\n", clear},
      {"credits file", "credits.doc", show_credits, "e\n", clear},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DataSet data = tiny_data_set();
    data.files.erase(c.removed);
    ViewerRun run(data, c.keys, line_at_call);
    Failure failure = caught([&] { c.call(run.console, run.settings, run.save); });
    EXPECT_EQ(FailureKind::missing_file, failure.kind);
    EXPECT_TRUE(same_bytes(c.shown, run.screen.written()));
  }
}

}  // namespace
}  // namespace pendrel::test
