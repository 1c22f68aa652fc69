// The command-line lookups on a small manual: --show with every form of
// reference, the references that are none of the manual's and the failures
// of the data set; --show's lines against what an interactive session shows
// for the same lookup; --search with words, phrases, case, word boundaries,
// the annexes and nothing found; the options on the command line, and the
// built program writing into a pipe whose reader stops early.
#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "catalogue/first_edition.h"
#include "shell/command_line.h"
#include "shell/program.h"
#include "shell/search_command.h"
#include "shell/show_command.h"
#include "support/command_run.h"
#include "support/sample_copy.h"
#include "support/screen_bytes.h"
#include "support/session.h"
#include "support/temp_folder.h"

namespace pendrel {
namespace {
namespace fs = std::filesystem;
using Lines = std::vector<std::string>;


const std::string footer = std::string(30, ' ') + "1-1";
// 170 characters, so two lines as the reader counts them; a word past the 156th.
const std::string long_line = "1   Scope: " + std::string(150, 'y') + " tailword";

// Chapter 1. Each start line in the index points at the empty line before
// its passage, so a passage ends on an empty line. Numbers on the right are
// the lines as the reader counts them (the long line counts twice).
const Lines chapter_1 = {
    "",                                             // 1  C1
    "1.  General",                                  // 2
    "",                                             // 3  C1P1
    "1   A static expression is evaluated",         // 4
    "    when the program is compiled; static",     // 5
    "    expressions are never staticness tests.",  // 6
    footer,                                         // 7  a page footer
    "\f",                                           // 8  C1P2 (the FF after a line end adds nothing)
    "2   Static matching of subtypes and",          // 9
    "    the Run Time Checks of THE program.",      // 10
    "",                                             // 11
    "",                                             // 12
    "",                                             // 13
    "",                                             // 14 C1S1
    "1.1  Scope",                                   // 15
    "",                                             // 16 C1S1P1
    long_line,                                      // 17, 18
    "    Every piece of a long line counts.",       // 19
    "",                                             // 20 C1S1V1
    "1.1.1  Terms",                                 // 21
    "",                                             // 22 C1S1V1P1
    "1   Terms are words; a phrase runs across",    // 23
    "    a line end, and phrases end here.",        // 24
    "",                                             // 25 C1S1V1P2
    "2   The last listed paragraph.",               // 26
    "",                                             // 27 C1S1V1P3 (its next key is not listed)
    "3   Paragraph three.",                         // 28
    "",                                             // 29 C1S1V2
    "1.1.2  More",                                  // 30
    "",                                             // 31 C1S2
    "1.2  Next",                                    // 32
};

const std::string index_file =
    "C1 1\nC1P1 3\nC1P2 8\nC1S1 14\nC1S1P1 16\nC1S1V1 20\nC1S1V1P1 22\nC1S1V1P2 25\nC1S1V1P3 27\n"
    "C1S1V2 29\nC1S2 31\nC2 1\n";

const Lines chapter_2 = {"", "2.  Second", "", "Static text in chapter two."};

const Lines annex_b = {"Annex B", "", "Static checks are listed", "here; see also the static", "", "Predefined words."};

// The data set of these tests: the chapters above and one line for every
// other file the reader names.
test::DataSet query_data_set() {
  test::DataSet data{{
      {"REVuruv", "index.doc\ncredits.doc\npaged.doc\ndocs/\nsaved.txt\nmain.mnu\nannex.mnu\nchapter.mnu\nscreen.doc\n"},
      {"index.doc", index_file},
      {"credits.doc", "Credits\r\n"},
      {"paged.doc", "Paged\r\n"},
      {"main.mnu", "Main menu\r\n"},
      {"annex.mnu", "Annex menu\r\n"},
      {"chapter.mnu", "Chapter menu\r\n"},
      {"screen.doc", "Screen\r\n"},
      {"docs/chap01.doc", test::crlf_lines(chapter_1)},
      {"docs/chap02.doc", test::crlf_lines(chapter_2)},
      {"docs/chapb.doc", test::crlf_lines(annex_b)},
  }};
  for (int c = 3; c <= 14; ++c)
    data.files["docs/chap" + std::string(c < 10 ? "0" : "") + std::to_string(c) + ".doc"] = "\r\n";
  for (char a : std::string("acdef")) data.files[std::string("docs/chap") + a + ".doc"] = std::string("Annex ") + a + "\r\n";
  return data;
}

// The data set with `changes` laid over it, in a folder of its own removed at the end.
struct Manual {
  test::TempFolder folder;
  fs::path dir = folder.path();

  explicit Manual(const test::DataSetChanges& changes = {})
      : folder(test::write_data_set(test::changed(query_data_set(), changes))) {}

  std::string path(const std::string& name) const { return (dir / name).string(); }
};

using Outcome = test::CommandRun;

Outcome show(const Manual& manual, const Lines& refs) {
  return test::run_on_sink([&](WriteSink out, std::ostream& err) {
    return run_show_command(first_edition(), manual.dir.string(), refs, std::move(out), err);
  });
}

Outcome search(const Manual& manual, const Lines& words) {
  return test::run_on_sink([&](WriteSink out, std::ostream& err) {
    return run_search_command(first_edition(), manual.dir.string(), words, std::move(out), err);
  });
}

std::string lf(const Lines& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

std::string no_reference(const std::string& ref) { return "pendrel: " + ref + " is not a reference of the manual\n"; }

std::string not_written(const std::string& ref) {
  return "pendrel: " + ref + " is not written as a reference (3.5.4(9), 3.5.4, 3.5(2), 3.5, 3 or C3S5V4P9)\n";
}

// ---- --show -------------------------------------------------------------

struct ShowCase {
  std::string name;
  Lines refs;
  std::string out;
  std::string err;
  int status;
};

TEST(ShowCommand, EachFormOfReference) {
  Manual manual;
  const std::string paragraph_1 =
      lf({"", "1   A static expression is evaluated", "    when the program is compiled; static",
          "    expressions are never staticness tests.", ""});
  const std::string terms_1 =
      lf({"", "1   Terms are words; a phrase runs across", "    a line end, and phrases end here.", ""});
  const ShowCase cases[] = {
      {"a paragraph: the footer is hidden, the passage ends on its end line", {"1(1)"}, paragraph_1, "", 0},
      {"the key form", {"C1P1"}, paragraph_1, "", 0},
      {"the key form in lower case", {"c1s1v1p1"}, terms_1, "", 0},
      {"a paragraph of a subsection", {"1.1.1(1)"}, terms_1, "", 0},
      {"the third and later empty lines of a run are left out",
       {"1(2)"},
       lf({"", "2   Static matching of subtypes and", "    the Run Time Checks of THE program.", "", ""}),
       "",
       0},
      {"a subsection runs to the next node",
       {"1.1.1"},
       lf({"", "1.1.1  Terms", "", "1   Terms are words; a phrase runs across", "    a line end, and phrases end here.",
           "", "2   The last listed paragraph.", "", "3   Paragraph three.", ""}),
       "",
       0},
      {"a section takes in its subsections; a long line stays whole",
       {"1.1"},
       lf({"", "1.1  Scope", "", long_line, "    Every piece of a long line counts.", "", "1.1.1  Terms", "",
           "1   Terms are words; a phrase runs across", "    a line end, and phrases end here.", "",
           "2   The last listed paragraph.", "", "3   Paragraph three.", "", "1.1.2  More", ""}),
       "",
       0},
      {"a chapter runs to the end of its file and shows its footers",
       {"2"},
       lf({"", "2.  Second", "", "Static text in chapter two."}),
       "",
       0},
      {"a passage whose next key is not listed shows nothing, and says so",
       {"1.1.1(3)"},
       "",
       "pendrel: 1.1.1(3): its passage shows nothing\n",
       1},
      {"several references, each after its reference line",
       {"C1S1V1P1", "2"},
       "1.1.1(1)\n" + terms_1 + "2\n" + lf({"", "2.  Second", "", "Static text in chapter two."}),
       "",
       0},
      {"not in the catalogue", {"3.5.4(99)"}, "", no_reference("3.5.4(99)"), 1},
      {"a section chapter 1 does not have", {"1.7"}, "", no_reference("1.7"), 1},
      {"a leading zero names no key", {"01.1"}, "", no_reference("01.1"), 1},
      {"in the catalogue, not in the index", {"1.1.1(4)"}, "", no_reference("1.1.1(4)"), 1},
      {"the other references are still printed",
       {"1.9(1)", "1.1.1(1)", "x"},
       "1.1.1(1)\n" + terms_1,
       no_reference("1.9(1)") + not_written("x"),
       1},
      {"not written as a reference", {"1.1.."}, "", not_written("1.1.."), 1},
      {"one trailing mark of a sentence is dropped", {"1.1.1(1)."}, terms_1, "", 0},
      {"a key with a trailing comma", {"C1S1V1P1,"}, terms_1, "", 0},
      {"an empty reference", {""}, "", not_written(""), 1},
      {"a key with a bad letter", {"C1X1"}, "", not_written("C1X1"), 1},
  };
  for (const ShowCase& c : cases) {
    SCOPED_TRACE(c.name);
    Outcome run = show(manual, c.refs);
    EXPECT_EQ(run.out, c.out);
    EXPECT_EQ(run.err, c.err);
    EXPECT_EQ(run.status, c.status);
  }
}

// A failure of the data set is reported as the reader reports it: the file
// as given, the line, the reason; and what to do when the command cannot start.
const std::string give_the_folder = "pendrel: -C DIR names the manual folder, the one that holds REVuruv\n";
const std::string check_it = "pendrel: to check the manual folder's files, run pendrel-check on it\n";
const long index_lines = std::count(index_file.begin(), index_file.end(), '\n');

TEST(ShowCommand, FailuresOfTheDataSetGiveTheReportAndStatus2) {
  {
    Manual manual({{"REVuruv", std::nullopt}});
    Outcome run = show(manual, {"1(1)"});
    EXPECT_EQ(run.err, "pendrel: " + manual.path("REVuruv") + ": " + std::strerror(ENOENT) + "\n" + give_the_folder);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.status, 2);
  }
  {
    Manual manual({{"index.doc", index_file + "C2P1 40000\n"}});
    Outcome run = show(manual, {"1(1)"});
    EXPECT_EQ(run.err, "pendrel: " + manual.path("index.doc") + ", line " + std::to_string(index_lines + 1) +
                           ": value 40000 out of range 1..32767\n" + check_it);
    EXPECT_EQ(run.status, 2);
  }
  {
    Manual manual({{"index.doc", index_file + "C1 bad\n"}});
    Outcome run = show(manual, {"1(1)"});
    EXPECT_EQ(run.err, "pendrel: " + manual.path("index.doc") + ", line " + std::to_string(index_lines + 1) +
                           ": text \"C1\" has no blank before its value\n" + check_it);
  }
  {
    // An editor's byte-order mark at the start of the index, or of REVuruv.
    Manual manual({{"index.doc", "\xEF\xBB\xBF" + index_file}});
    Outcome run = show(manual, {"1(1)"});
    EXPECT_EQ(run.err, "pendrel: " + manual.path("index.doc") +
                           ", line 1: the line begins with a byte-order mark (EF BB BF); save the file without it\n" +
                           check_it);
    EXPECT_EQ(run.status, 2);
  }
  {
    Manual plain;
    Manual manual({{"REVuruv", "\xEF\xBB\xBF" + test::read_file(plain.path("REVuruv"))}});
    Outcome run = show(manual, {"1(1)"});
    EXPECT_EQ(run.err, "pendrel: " + manual.path("\xEF\xBB\xBFindex.doc") + ": " + std::strerror(ENOENT) +
                           "\npendrel: " + manual.path("REVuruv") +
                           ", line 1: the line begins with a byte-order mark (EF BB BF); save the file without it\n");
    EXPECT_EQ(run.status, 2);
  }
  {
    // The chapter file ends before the end line of 1.1.1 that the index gives; 2 is still shown.
    Manual manual({{"index.doc", index_file + "C1S1V2 99\n"}});
    Outcome run = show(manual, {"1.1.1", "2"});
    EXPECT_EQ(run.err,
              "pendrel: " + manual.path("docs/chap01.doc") + ": the file is shorter than the reader expected\n");
    EXPECT_EQ(run.out, "2\n" + lf({"", "2.  Second", "", "Static text in chapter two."}));
    EXPECT_EQ(run.status, 2);
  }
  {
    Manual manual({{"docs/chap02.doc", std::nullopt}});
    Outcome run = show(manual, {"2", "1.7"});
    EXPECT_EQ(run.err,
              "pendrel: " + manual.path("docs/chap02.doc") + ": " + std::strerror(ENOENT) + "\n" + no_reference("1.7"));
    EXPECT_EQ(run.status, 2);
  }
}

// ---- --show against the interactive reader ------------------------------

const std::string clear_screen = test::clear;
const std::string to_prompt_row = test::prompt_row;

// The text rows of the reference display's pages in a session's output: the
// rows between a screen clear and a prompt for the display's command line.
Lines display_rows(const std::string& output) {
  Lines rows;
  std::size_t at = 0;
  while ((at = output.find(to_prompt_row + "     E[xit]", at)) != std::string::npos) {
    std::size_t page = output.rfind(clear_screen, at) + clear_screen.size();
    std::string text = output.substr(page, at - page);
    for (std::size_t p = 0; p < text.size();) {
      std::size_t end = text.find("\r\n", p);
      rows.push_back(text.substr(p, end - p));
      p = end + 2;
    }
    at += to_prompt_row.size();
  }
  return rows;
}

// The rows a screen shows for printed lines: the reader's pieces of 156
// characters, each cut into rows of at most 78.
Lines screen_rows(const std::string& printed) {
  Lines rows;
  std::istringstream lines(printed);
  for (std::string line; std::getline(lines, line);) {
    std::size_t p = 0;
    do {
      std::string piece = line.substr(p, 156);
      rows.push_back(piece.substr(0, 78));
      if (piece.size() > 78) rows.push_back(piece.substr(78));
      p += 156;
    } while (p < line.size());
  }
  return rows;
}

struct Lookup {
  std::string ref;
  std::string answers;  // chapter, section and paragraph, each ended by a line end
};

TEST(ShowCommand, PrintsTheLinesTheReaderShowsForTheSameLookup) {
  Manual manual;
  const Lookup lookups[] = {
      {"1(1)", "1\n\n1\n"},    {"1(2)", "1\n\n2\n"}, {"1.1", "1\n1\n\n"},
      {"1.1.1", "1\n1.1\n\n"}, {"1", "1\n\n\n"},     {"1.1.1(3)", "1\n1.1\n3\n"},
  };
  for (const Lookup& lookup : lookups) {
    SCOPED_TRACE(lookup.ref);
    // Start-up (two notices), choice 3, the answers, enough C to reach the end, E, leave, farewell.
    std::string keys = "\n\n3\n" + lookup.answers + "c\nc\nc\n" + "e\ny\n7\n";
    std::istringstream in(keys);
    std::ostringstream session;
    int status = 0;
    {
      test::WorkingDirectory here(manual.dir);
      status = run_program(in, session);
    }
    ASSERT_EQ(status, 0) << session.str();
    Outcome run = show(manual, {lookup.ref});
    Lines shown = display_rows(session.str());
    EXPECT_EQ(shown.empty(), lookup.ref == "1.1.1(3)");  // the one passage that shows nothing
    EXPECT_EQ(run.status, shown.empty() ? 1 : 0);
    EXPECT_EQ(screen_rows(run.out), shown);
  }
}

// ---- --search -----------------------------------------------------------

struct SearchCase {
  std::string name;
  Lines words;
  std::string out;
  int status;
};

TEST(SearchCommand, FindsPassagesAndAnswersWithReferences) {
  Manual manual;
  const SearchCase cases[] = {
      {"one word: a line per passage, the further matches counted",
       {"static"},
       "1(1)\t1   A static expression is evaluated\t(1 more)\n"
       "1(2)\t2   Static matching of subtypes and\n"
       "2\tStatic text in chapter two.\n"
       "Annex B line 3\tStatic checks are listed\t(1 more)\n",
       0},
      {"several words: passages that hold them all",
       {"static", "program"},
       "1(1)\t1   A static expression is evaluated\t(2 more)\n"
       "1(2)\t2   Static matching of subtypes and\t(1 more)\n",
       0},
      {"a phrase across a line end",
       {"runs across a line"},
       "1.1.1(1)\t1   Terms are words; a phrase runs across\n",
       0},
      {"a word given again, in any case, is one word: its matches are counted once",
       {"static", "STATIC", " static ", "program", "Program"},
       "1(1)\t1   A static expression is evaluated\t(2 more)\n"
       "1(2)\t2   Static matching of subtypes and\t(1 more)\n",
       0},
      {"a phrase is not its words in another order", {"across runs"}, "", 1},
      {"case does not count", {"THE RUN time"}, "1(2)\tthe Run Time Checks of THE program.\n", 0},
      {"a word inside a longer word is not matched", {"stat"}, "", 1},
      {"a longer word is found whole", {"staticness"}, "1(1)\texpressions are never staticness tests.\n", 0},
      {"a match in the second piece of a long line belongs to its passage",
       {"tailword"},
       "1.1(1)\t" + long_line + "\n",
       0},
      {"page footers are not searched", {"1-1"}, "", 1},
      {"a hit in an annex", {"predefined"}, "Annex B line 6\tPredefined words.\n", 0},
      {"a phrase does not cross an empty line", {"static predefined"}, "", 1},
      {"nothing found", {"zebra"}, "", 1},
  };
  for (const SearchCase& c : cases) {
    SCOPED_TRACE(c.name);
    Outcome run = search(manual, c.words);
    EXPECT_EQ(run.out, c.out);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.status, c.status);
  }
}

TEST(SearchCommand, AHitBelongsToTheKeyWithTheGreatestStartLineAtOrBeforeIt) {
  // C2 now starts on line 3, so line 2 of chapter 2 lies before every listed
  // key; C1S2 moves to line 29, where C1S1V2 starts too: the later key in the
  // catalogue takes the lines from there.
  Manual manual({{"index.doc", index_file + "C2 3\nC1S2 29\n"}});
  EXPECT_EQ(search(manual, {"second"}).out, "Chapter 2 line 2\t2.  Second\n");
  EXPECT_EQ(search(manual, {"more"}).out, "1.2\t1.1.2  More\n");
  EXPECT_EQ(search(manual, {"paragraph three"}).out, "1.1.1(3)\t3   Paragraph three.\n");
}

TEST(SearchCommand, FailuresAndNoWords) {
  {
    Manual manual;
    Outcome run = search(manual, {" "});
    EXPECT_EQ(run.err, "pendrel: --search needs a word to look for\n");
    EXPECT_EQ(run.status, 2);
  }
  {
    Manual manual({{"REVuruv", std::nullopt}});
    Outcome run = search(manual, {"static"});
    EXPECT_EQ(run.err, "pendrel: " + manual.path("REVuruv") + ": " + std::strerror(ENOENT) + "\n" + give_the_folder);
    EXPECT_EQ(run.status, 2);
  }
  {
    // A missing file is reported; the others are still searched, and the status is 2 as grep's.
    Manual manual({{"docs/chap02.doc", std::nullopt}});
    Outcome run = search(manual, {"static"});
    EXPECT_EQ(run.err, "pendrel: " + manual.path("docs/chap02.doc") + ": " + std::strerror(ENOENT) + "\n");
    EXPECT_EQ(run.out,
              "1(1)\t1   A static expression is evaluated\t(1 more)\n"
              "1(2)\t2   Static matching of subtypes and\n"
              "Annex B line 3\tStatic checks are listed\t(1 more)\n");
    EXPECT_EQ(run.status, 2);

    // Both outputs to one place (2>&1): the report stands after the hits of the files before it.
    std::ostringstream both;
    EXPECT_EQ(run_search_command(first_edition(), manual.dir.string(), {"static"}, stream_sink(both), both), 2);
    EXPECT_EQ(both.str(),
              "1(1)\t1   A static expression is evaluated\t(1 more)\n"
              "1(2)\t2   Static matching of subtypes and\n"
              "pendrel: " +
                  manual.path("docs/chap02.doc") + ": " + std::strerror(ENOENT) + "\n" +
                  "Annex B line 3\tStatic checks are listed\t(1 more)\n");
  }
}

// ---- The command line and the built program ----------------------------

TEST(QueryCommandLine, ShowAndSearchTakeEveryArgumentAfterThem) {
  struct Case {
    std::vector<std::string_view> args;
    CommandAction action;
    std::string manual_dir;
    Lines operands;
    std::string error;
  };
  const Case cases[] = {
      {{"--show", "3.5.4(9)"}, CommandAction::show, "", {"3.5.4(9)"}, ""},
      {{"-C", "sample", "--show", "3", "-C", "x"}, CommandAction::show, "sample", {"3", "-C", "x"}, ""},
      {{"--manual=m", "--search", "static", "run time"}, CommandAction::search, "m", {"static", "run time"}, ""},
      {{"--search", "--help"}, CommandAction::search, "", {"--help"}, ""},
      {{"--show"}, CommandAction::usage_error, "", {}, "option \"--show\" needs a reference"},
      {{"-C", "m", "--search"}, CommandAction::usage_error, "", {}, "option \"--search\" needs a word"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.args[0]));
    CommandLine line = parse_command_line(c.args);
    EXPECT_EQ(static_cast<int>(line.action), static_cast<int>(c.action));
    EXPECT_EQ(line.manual_dir, c.manual_dir);
    EXPECT_EQ(line.operands, c.operands);
    EXPECT_EQ(line.error, c.error);
  }
  for (std::string_view option : {"--show REF...", "--search WORD..."}) {
    EXPECT_NE(usage_text().find(option), std::string_view::npos) << option;
  }
}

TEST(QueryCommandLine, RunsTheCommandsInTheManualFolder) {
  Manual manual;
  std::string dir = manual.dir.string();
  std::vector<std::string_view> args = {"-C", dir, "--search", "predefined"};
  std::istringstream in;
  std::ostringstream out, err;
  EXPECT_EQ(run_command_line(args, in, out, err), 0);
  EXPECT_EQ(out.str(), "Annex B line 6\tPredefined words.\n");
  std::string joined = "--manual=" + dir;  // outlives the views of the arguments
  args = {joined, "--show", "2", "3.5.4(99)"};
  std::ostringstream shown, shown_err;
  EXPECT_EQ(run_command_line(args, in, shown, shown_err), 1);
  EXPECT_EQ(shown.str(), "2\n" + lf({"", "2.  Second", "", "Static text in chapter two."}));
  EXPECT_EQ(shown_err.str(), no_reference("3.5.4(99)"));
}

struct ShellRun {
  int status = -1;  // the pipeline's status: the first failing command's, as with pipefail
  std::string out;
  std::string err;  // what the program wrote on standard error
};

// Runs the built program in a bash pipeline: `pendrel` stands for it.
ShellRun run_pipeline(const std::string& pipeline) {
  test::TempFolder scratch;
  std::string command = "bash -c 'set -o pipefail; pendrel() { \"$0\" \"$@\"; }; " + pipeline +
                        " > \"$1\"/out 2> \"$1\"/err; echo $? > \"$1\"/status' '" + std::string(PENDREL_BINARY) +
                        "' '" + scratch.path().string() + "'";
  ShellRun run;
  if (std::system(command.c_str()) != 0) return run;
  std::ifstream(scratch / "status") >> run.status;
  std::ostringstream out, err;
  out << std::ifstream(scratch / "out").rdbuf();
  err << std::ifstream(scratch / "err").rdbuf();
  run.out = out.str();
  run.err = err.str();
  return run;
}

TEST(QueryProgram, ShowsAndSearchesTheSampleManual) {
  test::TempFolder sample = test::copy_sample_to_temp();
  std::string dir = sample.path().string();
  ShellRun shown = run_pipeline("pendrel -C \"" + dir + "\" --show \"3.5.4(9)\"");
  EXPECT_EQ(shown.status, 0);
  EXPECT_EQ(shown.err, "");
  EXPECT_NE(shown.out.find("Paragraph 9 of subsection 3.5.4"), std::string::npos) << shown.out;
  EXPECT_EQ(shown.out.find("Paragraph 10"), std::string::npos) << shown.out;
  EXPECT_EQ(shown.out.find('\r'), std::string::npos);
  EXPECT_EQ(shown.out.find('\x1b'), std::string::npos);
  ShellRun found = run_pipeline("pendrel -C \"" + dir + "\" --search static");
  EXPECT_EQ(found.status, 0);
  EXPECT_EQ(found.out.rfind("1.4\t", 0), 0u) << found.out.substr(0, 200);
}

TEST(QueryProgram, EndsQuietlyWhenTheReaderOfThePipeStopsEarly) {
  test::TempFolder sample = test::copy_sample_to_temp();
  std::string dir = sample.path().string();
  // Far more than a pipe holds, so the program is still writing when head has gone.
  const std::string pipelines[] = {
      "pendrel -C \"" + dir + "\" --search the | head -1",
      "pendrel -C \"" + dir + "\" --show 3 3 3 3 3 3 3 3 3 3 | head -1",
  };
  for (const std::string& pipeline : pipelines) {
    SCOPED_TRACE(pipeline);
    ShellRun run = run_pipeline(pipeline);
    EXPECT_EQ(run.status, 0);  // 141 when a SIGPIPE ends it
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 1);
  }
}

TEST(QueryProgram, AnyOtherFailedWriteIsReportedWithStatus2) {
  test::TempFolder sample = test::copy_sample_to_temp();
  std::string dir = sample.path().string();
  struct Case {
    std::string command;
    std::string reason;
  };
  const Case cases[] = {
      {"pendrel -C \"" + dir + "\" --show \"3.5.4(9)\" >/dev/full", "No space left on device"},
      {"pendrel -C \"" + dir + "\" --search the >/dev/full", "No space left on device"},
      {"pendrel -C \"" + dir + "\" --show 3 3 >&-", "Bad file descriptor"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    if (!fs::exists("/dev/full") && c.reason.starts_with("No space")) continue;
    // Inside the braces the command's own redirection replaces the output file of the run.
    ShellRun run = run_pipeline("{ " + c.command + "; }");
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "pendrel: cannot write the output: " + c.reason + "\n");
  }
}

}  // namespace
}  // namespace pendrel
