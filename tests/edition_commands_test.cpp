// --show and --list on a folder imported from the small release: every
// reference shown from its own heading or number, found by every form the
// manual writes it in, its passage bounded by the edition's own rules, with
// no page footer hidden; --search by the edition's references; and the
// reader on such a folder.
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "check/check_command.h"
#include "console/concat.h"
#include "shell/command_line.h"
#include "support/command_run.h"
#include "support/release_fixture.h"
#include "support/temp_folder.h"

namespace pendrel {
namespace {

namespace fs = std::filesystem;

/// A folder imported from the small release, for the whole test suite.
class EditionCommands : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    root = new test::TempFolder;
    folder = (root->path() / "manual").string();
    test::CommandRun run = test::import_small_release(*root, folder);
    ASSERT_EQ(run.status, 0) << run.err;
  }
  static void TearDownTestSuite() { delete root; }

  static test::CommandRun pendrel(std::vector<std::string> args) {
    args.insert(args.begin(), {"-C", folder});
    std::vector<std::string_view> views(args.begin(), args.end());
    std::istringstream in;
    std::ostringstream out, err;
    int status = run_command_line(views, in, out, err);
    return {status, out.str(), err.str()};
  }

  static inline test::TempFolder* root = nullptr;
  static inline std::string folder;
};

/// The first line of text of a printed passage.
std::string first_text_line(const std::string& printed) {
  std::istringstream in(printed);
  for (std::string line; std::getline(in, line);)
    if (line.find_first_not_of(' ') != std::string::npos) return line.substr(line.find_first_not_of(' '));
  return "";
}

/// What the heading or the numbered line of an entry begins with.
std::string own_first_line(const test::ReleaseEntry& entry) {
  std::string reference = entry.reference;
  std::size_t open = reference.find('(');
  if (open == std::string::npos) {
    if (reference == "1") return "1   General";
    if (reference == "2") return "Section 2: Lexical Elements";
    if (reference.size() == 1) return "Annex " + reference;
    return reference + " ";
  }
  std::string number = reference.substr(open + 1, reference.size() - open - 2);
  return number + (entry.mark ? concat("/", std::to_string(entry.mark)) : std::string(" "));
}

TEST_F(EditionCommands, ShowsEveryReferenceFromItsOwnFirstLine) {
  for (const test::ReleaseEntry& entry : test::small_release_entries()) {
    SCOPED_TRACE(entry.reference);
    test::CommandRun run = pendrel({"--show", entry.reference});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    // From the empty line before it, where there is one (not after a table's line).
    EXPECT_EQ(run.out.starts_with("\n"), entry.start < entry.line) << run.out;
    EXPECT_TRUE(first_text_line(run.out).starts_with(own_first_line(entry))) << run.out;
  }
}

TEST_F(EditionCommands, ListsEveryReferenceInTheManualsOrder) {
  test::CommandRun run = pendrel({"--list"});
  EXPECT_EQ(run.status, 0) << run.err;
  std::vector<std::string> listed;
  std::istringstream in(run.out);
  for (std::string line; std::getline(in, line);) listed.push_back(line.substr(0, line.find('\t')));
  std::vector<std::string> expected;
  for (const test::ReleaseEntry& entry : test::small_release_entries()) expected.push_back(entry.reference);
  EXPECT_EQ(listed, expected);
  EXPECT_EQ(pendrel({"--list", "a.1"}).out.substr(0, 20), "A.1\tA.1 The Package ");
}

TEST_F(EditionCommands, FindsAReferenceByEveryFormTheManualWritesItIn) {
  std::string own = pendrel({"--show", "A.1(1.1)"}).out;
  ASSERT_NE(first_text_line(own), "");
  struct Form {
    const char* typed;
    const char* note;  // on standard error
  } forms[] = {
      {"a.1(1.1)", ""},  {"A.1(1.1/2)", ""},
      {"A.1(1.1).", ""}, {"CAS1P1.1", ""},
      {"cas1p1.1", ""},  {"A.1(1.1/3)", "pendrel: A.1(1.1/3): the revision mark of A.1(1.1) is 2, not 3\n"},
  };
  for (const Form& form : forms) {
    SCOPED_TRACE(form.typed);
    test::CommandRun run = pendrel({"--show", form.typed});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, own);
    EXPECT_EQ(run.err, form.note);
  }
  test::CommandRun marked = pendrel({"--show", "1.1(4/3)"});
  EXPECT_EQ(marked.err, "pendrel: 1.1(4/3): 1.1(4) has no revision mark, not 3\n");
  EXPECT_EQ(pendrel({"--show", "l(2.1/2)"}).out, pendrel({"--show", "L(2.1)"}).out);
}

TEST_F(EditionCommands, RefusesWhatIsNoReferenceOfTheEdition) {
  struct Case {
    const char* typed;
    const char* report;
  } cases[] = {
      {"3.1", "pendrel: 3.1 is not a reference of the manual\n"},
      {"B", "pendrel: B is not a reference of the manual\n"},
      {"1.1(5)", "pendrel: 1.1(5) is not a reference of the manual\n"},
      // The forms named are the edition's own.
      {"1.1(",
       "pendrel: 1.1( is not written as a reference (3.10.2(7), 3.9(2/2), A.18.2(12), A.18.2, L(2), 3 or CAS18V2P12)\n"},
      {"AB.1", "pendrel: AB.1 is not written as a reference"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    test::CommandRun run = pendrel({"--show", c.typed});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err.substr(0, std::string(c.report).size()), c.report);
  }
}

TEST_F(EditionCommands, PassagesFollowTheEditionsRules) {
  // A clause runs to the next clause at its depth or above: 1.1.1 holds 1.1.1.1.
  std::string clause = pendrel({"--show", "1.1.1"}).out;
  EXPECT_NE(clause.find("1.1.1.1 Deeper"), std::string::npos);
  EXPECT_EQ(clause.find("1.2 Structure"), std::string::npos);
  // An unnumbered note of deleted paragraphs belongs to the passage before it.
  EXPECT_NE(pendrel({"--show", "1.1(4)"}).out.find("Paragraphs 5 and 6 were deleted."), std::string::npos);
  // A centred subheading is no page footer: a bounded passage shows it.
  EXPECT_NE(pendrel({"--show", "1.1(2.1)"}).out.find("                                   Syntax\n"), std::string::npos);
  // UTF-8 text as it is.
  EXPECT_NE(pendrel({"--show", "2.1(1)"}).out.find("À, É, Î, Ω."), std::string::npos);
  // A chapter runs to its file's end.
  EXPECT_NE(pendrel({"--show", "1"}).out.find("1   Text ending the chapter."), std::string::npos);
}

TEST_F(EditionCommands, SearchesTheEditionByItsOwnReferences) {
  struct Case {
    std::vector<std::string> words;
    int status;
    std::string out;
  } cases[] = {
      // An annex's hits are named by its references too.
      {{"pragmas"}, 0, "L\tLanguage-Defined Pragmas\nL(1)\t1   This Annex summarizes the pragmas.\n"},
      {{"inserted"}, 0,
       "1.1(2.1)\t2.1/3 An inserted paragraph.\n1.1.1(0.1)\t0.1/3 A paragraph inserted before the first.\n"
       "A.1(1.1)\t1.1/2 Inserted.\n"},
      // A centred subheading is text, not a page footer.
      {{"syntax"}, 0, "1.1(2.1)\tSyntax\n"},
      // An identifier broken at a line end with "_-" is one word, indented or not.
      {{"defining_operator_symbol"}, 0,
       "1.2(1)\tThen a defining_operator_symbol and an indented discrete_choice.\n"},
      // The line shown is the one the match begins on, with the lines it goes on into.
      {{"discrete_choice"}, 0, "1.2(1)\toperator_symbol and an indented discrete_choice.\n"},
      {{"defining_"}, 1, ""},
      // Characters past ASCII as they are: no case folding for them.
      {{"Ω"}, 0, "2.1(1)\t1/3 The character repertoire: À, É, Î, Ω.\n"},
      {{"ω"}, 1, ""},
      {{"no such word"}, 1, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.words.front());
    std::vector<std::string> args = {"--search"};
    args.insert(args.end(), c.words.begin(), c.words.end());
    test::CommandRun search = pendrel(args);
    EXPECT_EQ(search.status, c.status) << search.err;
    EXPECT_EQ(search.out, c.out);
    EXPECT_EQ(search.err, "");
  }
}

TEST_F(EditionCommands, AnIdentifierBrokenOverSeveralLinesIsFoundPastLinesPassedOver) {
  // Lines no match touches are passed over unread, a whole read buffer of
  // them before each broken identifier: every part of one, at either end of
  // the break, is found in its lines.
  test::TempFolder copy;
  fs::copy(folder, copy.path(), fs::copy_options::recursive);
  fs::path chapter = copy.path() / "docs" / "chap01.doc";
  std::string text = test::read_file(chapter);
  std::string filler;
  for (int i = 0; i < 2000; ++i) filler += "A line of the chapter that holds no word looked for.\n";
  text += filler + "One chain: alpha_-\nbeta_-\n   jazz ends it.\n" + filler +
          "Another: jazz_-\n  beta_-\nalpha. And alpha_beta_jazz in one line.\n" + filler;
  test::write_file(chapter, text);
  struct Case {
    const char* word;
    std::string out;
  } cases[] = {
      // The rarest part stands last, first and between.
      {"alpha_beta_jazz", "1.2(1)\tOne chain: alpha_beta_jazz ends it.\t(1 more)\n"},
      {"jazz_beta_alpha", "1.2(1)\tAnother: jazz_beta_alpha. And alpha_beta_jazz in one line.\n"},
      {"beta", ""},
      {"alpha_beta", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.word);
    std::vector<std::string> args = {"-C", copy.path().string(), "--search", c.word};
    std::vector<std::string_view> views(args.begin(), args.end());
    std::istringstream in;
    std::ostringstream out, err;
    EXPECT_EQ(run_command_line(views, in, out, err), c.out.empty() ? 1 : 0);
    EXPECT_EQ(out.str(), c.out);
  }
}

TEST_F(EditionCommands, TheReaderReadsTheFolderWithTheEditionsReferences) {
  test::WorkingDirectory kept(fs::current_path());  // the reader enters its folder
  std::vector<std::string> args = {"-C", folder};
  std::vector<std::string_view> views(args.begin(), args.end());
  // Past the notices, A.1(1.1) typed whole, then out.
  std::istringstream in("\n\n\n3\nA.1(1.1)\ne\ny\n7\n");
  std::ostringstream out, err;
  EXPECT_EQ(run_command_line(views, in, out, err), 0);
  EXPECT_EQ(out.str().find("Exception never handled"), std::string::npos);
  EXPECT_NE(out.str().find("\x1b[2J\x1b[H\r\n1.1/2 Inserted.\r\n"), std::string::npos);
  EXPECT_EQ(err.str(), "");
}

// The main menu, the notices and the leave need neither the edition file
// nor the index file: each is read, and a broken one reported, where
// something first needs it.
TEST_F(EditionCommands, ABrokenEditionOrIndexFileEndsTheReaderWhereFirstNeeded) {
  struct Broken {
    const char* file;
    std::string text;
    std::string hint;  // how the hint on standard error goes on after the file's name
  } broken[] = {
      {"edition.cat", "pendrel edition 1\nA\nA(2)\nA(1)\n", ":  line 4: A(1)"},
      {"index.doc", "CA 7\nzz 9\n", ", line 2: text \"zz\" is no reference key"},
  };
  struct Need {
    const char* name;
    std::string typed;  // after the two notices
    bool needs;         // false: the run ends with the farewell
  } needs[] = {
      {"leaving", "7\n", false},
      {"reading a document", "2\ne\n7\n", false},
      {"the chapter dialog", "3\n", true},
      {"the annex menu", "4\n", true},
      {"a document's G", "1\ng A.1(1.1)\n", true},
      {"a document's F", "1\nf\n", true},
      {"a document's first save", "1\ns\n", true},
  };
  test::WorkingDirectory kept(fs::current_path());
  for (const Broken& b : broken) {
    test::TempFolder copy;
    fs::copy(folder, copy.path(), fs::copy_options::recursive);
    test::write_file(copy.path() / b.file, b.text);
    for (const Need& need : needs) {
      SCOPED_TRACE(concat(b.file, ", ", need.name));
      std::vector<std::string> args = {"-C", copy.path().string()};
      std::vector<std::string_view> views(args.begin(), args.end());
      std::istringstream in("\n\n\n" + need.typed);
      std::ostringstream out, err;
      int status = run_command_line(views, in, out, err);
      if (!need.needs) {
        EXPECT_EQ(status, 0);
        EXPECT_EQ(out.str().find("Exception never handled"), std::string::npos);
        EXPECT_TRUE(out.str().ends_with("Thank you for using the Pendrel.\r\n"));
        EXPECT_EQ(err.str(), "");
        continue;
      }
      EXPECT_EQ(status, 1);
      EXPECT_NE(out.str().find("Exception never handled: out_of_range\r\n"), std::string::npos);
      // As --show reports it: the file and its line.
      EXPECT_EQ(err.str().rfind(concat("pendrel: ", copy.path().string(), "/", b.file, b.hint), 0), 0) << err.str();
      EXPECT_FALSE(fs::exists(copy.path() / "saved.txt"));
    }
  }
}

// Read at the first need, the edition is the one the reader goes on with:
// a document's G follows its references, and the save file is still kept
// off the manual's own files.
TEST_F(EditionCommands, AnEditionReadAtItsFirstNeedIsTheOneReadFromThen) {
  test::WorkingDirectory kept(fs::current_path());
  auto run = [](const std::string& dir, const std::string& typed) {
    std::vector<std::string> args = {"-C", dir};
    std::vector<std::string_view> views(args.begin(), args.end());
    std::istringstream in(typed);
    std::ostringstream out, err;
    int status = run_command_line(views, in, out, err);
    return test::CommandRun{status, out.str(), err.str()};
  };
  test::CommandRun followed = run(folder, "\n\n\n1\ng A.1(1.1)\ne\ne\n3\nA.1(1.1)\ne\ny\n7\n");
  EXPECT_EQ(followed.status, 0) << followed.out;
  std::string passage = "\x1b[2J\x1b[H\r\n1.1/2 Inserted.\r\n";
  std::size_t first = followed.out.find(passage);
  ASSERT_NE(first, std::string::npos);
  EXPECT_NE(followed.out.find(passage, first + 1), std::string::npos);  // and again from the dialog
  EXPECT_EQ(followed.err, "");

  test::TempFolder copy;
  fs::copy(folder, copy.path(), fs::copy_options::recursive);
  std::string configuration = test::read_file(copy.path() / "REVuruv");
  configuration.replace(configuration.find("saved.txt"), 9, "docs/chapa.doc");
  test::write_file(copy.path() / "REVuruv", configuration);
  std::string annex = test::read_file(copy.path() / "docs/chapa.doc");
  test::CommandRun refused = run(copy.path().string(), "\n\n\n1\ns\n");
  EXPECT_EQ(refused.status, 1);
  EXPECT_NE(refused.err.find("is the annex A file docs/chapa.doc; nothing was written"), std::string::npos)
      << refused.err;
  EXPECT_EQ(test::read_file(copy.path() / "docs/chapa.doc"), annex);
}

TEST(EditionCheck, ChecksAnImportedFolderWithItsOwnCatalogue) {
  test::TempFolder root;
  std::string folder = (root / "manual").string();
  auto run = [](const std::function<int(WriteSink, std::ostream&)>& command) { return test::run_on_sink(command); };
  ASSERT_EQ(test::import_small_release(root, folder).status, 0);
  auto check = [&] {
    return run([&](WriteSink out, std::ostream& err) { return check::run_check_command({folder}, out, err); });
  };
  test::CommandRun clean = check();
  EXPECT_EQ(clean.status, 0) << clean.out;
  EXPECT_EQ(clean.out, "0 errors, 0 warnings, 36 of 36 keys listed\n");

  test::write_file(root / "manual/edition.cat", "pendrel edition 1\nA\nA(2)\nA(1)\n");
  test::CommandRun broken = check();
  EXPECT_EQ(broken.status, 1);
  EXPECT_EQ(broken.out, folder +
                            "/edition.cat:4: error: out_of_range: A(1):Catalogue: paragraphs out of order; "
                            "the edition's catalogue cannot be read\n1 error, 0 warnings, 0 of 0 keys listed\n");
}

}  // namespace
}  // namespace pendrel
