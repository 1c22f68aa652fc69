// pendrel-index --import on the small release: the whole folder it makes, the
// refusals that make nothing, the reports of what is missing, and a failure
// at each of its file operations, or at any read or write of a file, leaving
// no folder behind.
#include "indexer/release_import.h"

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "catalogue/edition_file.h"
#include "console/failure.h"
#include "console/file_system.h"
#include "indexer/index_command.h"
#include "indexer/release_terms.h"
#include "support/command_run.h"
#include "support/release_fixture.h"
#include "support/temp_folder.h"

namespace pendrel::indexer {
namespace {

namespace fs = std::filesystem;

// Runs the whole pendrel-index command on the given arguments, so the tests meet the import as a
// user does: argument checks, exit status and both streams. The run that comes back holds status,
// out and err.
test::CommandRun import(const std::vector<std::string>& args) {
  return test::run_on_sink([&](WriteSink out, std::ostream& err) { return run_index_command(args, out, err); });
}

// Splits at '\n' and drops it, but leaves a '\r' on the line, which is why the expected index
// lines below end in "\r". A newline at the end of the text adds no empty last line: "a\r\nb\n"
// gives "a\r" and "b", and an empty text gives no lines.
std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t from = 0;
  while (from < text.size()) {
    std::size_t end = text.find('\n', from);
    // A last line without a newline runs to the end of the text; from then becomes size + 1 and
    // the loop ends.
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(from, end - from));
    from = end + 1;
  }
  return lines;
}

/// Every file under a folder, by its path inside it.
std::vector<std::string> files_under(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    if (!entry.is_directory()) names.push_back(fs::relative(entry.path(), folder).string());
  // Directory iteration has no set order, so the names are sorted before they are compared. The
  // order is by byte, which puts "REVuruv" ahead of the lower-case names.
  std::sort(names.begin(), names.end());
  return names;
}

// One import checked file by file against the fixture's text. In index.doc a key is filled out
// with spaces to twelve columns and the start line follows: "C1S1P2.1" takes four spaces and then
// 20. A key without a P part stands for a heading, so the 36 lines are 12 headings and 24
// paragraphs, the same totals as the report at the end.
TEST(ReleaseImport, MakesAWholeManualFolder) {
  test::TempFolder root;
  fs::path release = test::write_small_release(root);
  fs::path folder = root / "manual";
  test::CommandRun run = import({"--import", release.string(), folder.string()});
  // ASSERT stops the test here, since the checks that follow read files which a failed import
  // would not have made.
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(files_under(folder),
            (std::vector<std::string>{"REVuruv", "annex.mnu", "chapter.mnu", "credits.doc", "docs/chap01.doc",
                                      "docs/chap02.doc", "docs/chapa.doc", "docs/chapl.doc", "docs/foreward.doc",
                                      "docs/postscrpt.doc", "docs/toc.doc", "edition.cat", "index.doc", "main.mnu",
                                      "paged.doc", "screen.doc", "terms.idx"}));
  // The release's index of terms as the folder's own.
  EXPECT_EQ(test::read_file(folder / "terms.idx"),
            "pendrel index of terms 1\n& operator\t1.1(2/2), 2.1(2)\nabnormal completion\tA.1(1.1/2)\n"
            "pragma Assert\tL(2.1/2)\n");
  // The list names saved.txt, although the import makes no such file, as the list of files above
  // shows.
  EXPECT_EQ(test::read_file(folder / "REVuruv"),
            "index.doc\r\ncredits.doc\r\npaged.doc\r\ndocs/\r\nsaved.txt\r\nmain.mnu\r\nannex.mnu\r\nchapter.mnu\r\n"
            "screen.doc\r\n");
  // The text as it is, read through the link for the table of contents.
  for (auto [copy, original] : std::vector<std::pair<std::string, fs::path>>{
           {"docs/chap01.doc", release / "rm-01.TXT"},
           {"docs/chapl.doc", release / "rm-L.TXT"},
           {"docs/foreward.doc", release / "rm-00.TXT"},
           {"docs/toc.doc", root / "aarm2012.txt/aa-TOC.TXT"},
           {"credits.doc", release / "rm-Ttl.TXT"}})
    EXPECT_EQ(test::read_file(folder / copy), test::read_file(original)) << copy;
  // The postscripts are two release files in one document, the index of terms first, with one
  // newline put between them.
  EXPECT_EQ(test::read_file(folder / "docs/postscrpt.doc"),
            test::read_file(release / "rm-IDX.TXT") + "\n" + test::read_file(release / "rm-Lib.TXT"));

  // Every reference with its start line, the key written as the catalogue writes it.
  EXPECT_EQ(lines_of(test::read_file(folder / "index.doc")),
            (std::vector<std::string>{
                "C1          6\r",  "C1P1        9\r",  "C1S1        12\r", "C1S1P1      15\r", "C1S1P2      17\r",
                "C1S1P2.1    20\r", "C1S1P3      24\r", "C1S1P4      27\r", "C1S1P7      30\r", "C1S1V1      33\r",
                "C1S1V1P0.1  36\r", "C1S1V1P1    38\r", "C1S1V1V1    41\r", "C1S1V1V1P1  44\r", "C1S1V1V1P2  47\r",
                "C1S2        50\r", "C1S2P1      53\r", "C2          1\r",  "C2P1        4\r",  "C2S1        7\r",
                "C2S1P1      10\r", "C2S1P2      12\r", "CA          2\r",  "CAP1        8\r",  "CAS1        11\r",
                "CAS1P1      14\r", "CAS1P1.1    16\r", "CAS1V1      19\r", "CAS1V1P1    22\r", "CAS2        26\r",
                "CAS2P1      29\r", "CL          2\r",  "CLP1        8\r",  "CLP2        10\r", "CLP2.1      12\r",
                "CLP3        14\r"}));

  EditionFile edition = parse_edition_file(test::read_file(folder / "edition.cat"));
  EXPECT_EQ(edition.title, "Ada Reference Manual, ISO/IEC 8652:2012(E) with COR.1:2016");
  // The edition file is expected to hold the release's absolute path. Both sides are compared as
  // paths.
  EXPECT_EQ(fs::path(edition.release), fs::absolute(release));
  // Only the length can be checked: the stamp hashes modification times, and the fixture writes
  // its files anew on each run.
  EXPECT_EQ(edition.stamp.size(), 16u);
  std::vector<std::string> divisions;
  // Each division becomes one string, label, file and title, so that a mismatch prints as a
  // readable list.
  for (const EditionDivision& division : edition.divisions)
    divisions.push_back(division.label + " " + division.file + " " + division.title);
  EXPECT_EQ(divisions, (std::vector<std::string>{"1 chap01.doc General", "2 chap02.doc Lexical Elements",
                                                 "A chapa.doc Predefined Language Environment",
                                                 "L chapl.doc Language-Defined Pragmas"}));
  const std::vector<test::ReleaseEntry>& entries = test::small_release_entries();
  // The loop below uses one index for both lists, so their sizes must agree before it starts.
  ASSERT_EQ(edition.references.size(), entries.size());
  for (std::size_t i = 0; i < entries.size(); ++i) {
    EXPECT_EQ(edition.references[i].text, entries[i].reference);
    EXPECT_EQ(edition.references[i].mark, entries[i].mark) << entries[i].reference;
    EXPECT_EQ(edition.references[i].deleted, entries[i].deleted) << entries[i].reference;
  }

  // The report is compared whole, so one extra warning fails the test. The division lines add up
  // to the summary: 17 + 5 + 9 + 5 = 36 references, 5 + 2 + 4 + 1 = 12 headings and 12 + 3 + 5 + 4
  // = 24 paragraphs.
  EXPECT_EQ(run.err,
            "chapter 1: 17 references (5 headings, 12 paragraphs)\n"
            "chapter 2: 5 references (2 headings, 3 paragraphs)\n"
            "annex A: 9 references (4 headings, 5 paragraphs)\n"
            "annex L: 5 references (1 heading, 4 paragraphs)\n"
            "36 references in 2 chapters and 2 annexes: 12 headings, 24 paragraphs (4 inserted, 2 deleted); "
            "0 lines not recognised\n"
            "wrote " + folder.string() + "\n");
}

// The menus are written from what the release holds: the ranges "1 to 2" and "A to L" are the
// first and last divisions of the small release, and would change with the fixture.
TEST(ReleaseImport, MenusAndNoticesNameTheEditionAndFitTheScreen) {
  test::TempFolder root;
  fs::path folder = root / "manual";
  ASSERT_EQ(import({"--import", test::write_small_release(root).string(), folder.string()}).status, 0);
  std::string main_menu = test::read_file(folder / "main.mnu");
  EXPECT_NE(main_menu.find("Ada Reference Manual, ISO/IEC 8652:2012(E) with COR.1:2016"), std::string::npos);
  EXPECT_NE(main_menu.find("4  Annexes A to L"), std::string::npos);
  std::string annex_menu = test::read_file(folder / "annex.mnu");
  EXPECT_NE(annex_menu.find("          L  Language-Defined Pragmas\r\n"), std::string::npos);
  // Q is the annex menu's own choice for going back, so no annex can be listed under that letter;
  // the next test covers a release that has an annex Q.
  EXPECT_NE(annex_menu.find("          Q  Back to the main menu\r\n"), std::string::npos);
  EXPECT_NE(test::read_file(folder / "chapter.mnu").find("(1 to 2) or an annex (A to L)"), std::string::npos);
  std::string paged = test::read_file(folder / "paged.doc");
  for (std::string_view key : {"B (the screen before)", "/WORDS", "N (search again)", "? (every key)"})
    EXPECT_NE(paged.find(key), std::string::npos) << key;
  for (std::string name : {"main.mnu", "annex.mnu", "chapter.mnu", "paged.doc", "screen.doc"}) {
    std::vector<std::string> lines = lines_of(test::read_file(folder / name));
    // The limit depends on the document: 44 lines for paged.doc, 48 for screen.doc and 22 for each
    // of the three menus.
    EXPECT_LE(lines.size(), name == "paged.doc" ? 44u : name == "screen.doc" ? 48u : 22u) << name;
    // The size counts the '\r' that lines_of leaves, so a line ending in "\r\n" has room for 79
    // characters of text.
    for (const std::string& line : lines) EXPECT_LE(line.size(), 80u) << name << ": " << line;
  }
}

TEST(ReleaseImport, AnAnnexQIsNamedWithHowToReadIt) {
  test::TempFolder root;
  fs::path release = test::write_small_release(root);
  test::write_file(release / "rm-Q.TXT", "\n    Annex Q\n  (informative)\n\n  Language-Defined Entities\n\n\n1   All.\n");
  fs::path folder = root / "manual";
  ASSERT_EQ(import({"--import", release.string(), folder.string()}).status, 0);
  std::string annex_menu = test::read_file(folder / "annex.mnu");
  EXPECT_EQ(annex_menu.find("Q  Language-Defined Entities"), std::string::npos);
  EXPECT_NE(annex_menu.find("Annex Q: type Q or Q.1 at the chapter reference (choice 3)."), std::string::npos);
  EXPECT_TRUE(fs::exists(folder / "docs/chapq.doc"));
}

// A folder that is there but empty is accepted. The path is also given with a slash at its end,
// where filename() is empty and parent_path() is the folder itself, and the manual must still come
// out at root/manual.
TEST(ReleaseImport, AnEmptyFolderIsMadeTheManual) {
  test::TempFolder root;
  fs::create_directory(root / "manual");
  test::CommandRun run = import({"--import", test::write_small_release(root).string(), (root / "manual/").string()});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(fs::exists(root / "manual/edition.cat"));
}

// One command line that must be refused. The paths are known only once the test has its temporary
// folder, so args and message carry marks that the test expands. The name becomes part of the
// test's name, so it must be unique and hold only letters, digits and underscores.
struct Refusal {
  const char* name;
  std::vector<std::string> args;  // $R: the small release, $T: the temporary folder
  std::string message;            // what standard error begins with
};

class ImportRefusal : public testing::TestWithParam<Refusal> {};

// Sets up what the cases point at: a folder with something in it, a plain file, and a folder with
// an annex but no rm-01.TXT. The files under the root are listed before and after the command, so
// a file made, left over or removed shows up.
TEST_P(ImportRefusal, MakesNothingAndExitsWith2) {
  test::TempFolder root;
  fs::path release = test::write_small_release(root);
  test::write_file(root / "full/something", "x");
  test::write_file(root / "a-file", "x");
  test::write_file(root / "not-a-release/rm-A.TXT", "x");
  // Replaces the marks until none is left: with a root of /tmp/x, "$T/new" becomes "/tmp/x/new". A
  // mark is two characters long, hence the 2 in replace. The loop relies on the paths not
  // containing a mark themselves.
  auto expand = [&](std::string text) {
    for (auto [mark, value] : {std::pair<std::string, std::string>{"$R", release.string()}, {"$T", root.path().string()}})
      for (std::size_t at; (at = text.find(mark)) != std::string::npos;) text.replace(at, 2, value);
    return text;
  };
  std::vector<std::string> args;
  for (const std::string& arg : GetParam().args) args.push_back(expand(arg));
  // Taken after the setup and just before the command, so that the only difference it can show is
  // the command's own.
  auto before = files_under(root);
  test::CommandRun run = import(args);
  EXPECT_EQ(run.status, 2);
  // Compares only the beginning, so a case may leave the end of a message open. If the error text
  // is shorter than the message, substr gives what there is and the comparison fails without
  // throwing.
  EXPECT_EQ(run.err.substr(0, expand(GetParam().message).size()), expand(GetParam().message)) << run.err;
  EXPECT_EQ(files_under(root), before);
}

// Three cases refuse the release, three the folder to be made, and two the number of arguments:
// --import takes exactly two, so a further --write is refused as well.
INSTANTIATE_TEST_SUITE_P(
    Cases, ImportRefusal,
    testing::Values(
        Refusal{"no_release", {"--import", "$T/absent", "$T/new"}, "pendrel-index: \"$T/absent\" is no folder"},
        Refusal{"release_is_a_file", {"--import", "$T/a-file", "$T/new"}, "pendrel-index: \"$T/a-file\" is no folder"},
        Refusal{"not_a_release",
                {"--import", "$T/not-a-release", "$T/new"},
                "pendrel-index: \"$T/not-a-release\" is not a plain-text release of the manual: it has no rm-01.TXT\n"},
        Refusal{"folder_not_empty",
                {"--import", "$R", "$T/full"},
                "pendrel-index: \"$T/full\" is not empty: the import makes a whole folder of its own; nothing was "
                "made\n"},
        Refusal{"folder_is_a_file",
                {"--import", "$R", "$T/a-file"},
                "pendrel-index: \"$T/a-file\" is there and is not a folder; nothing was made\n"},
        Refusal{"no_parent", {"--import", "$R", "$T/absent/new"}, "pendrel-index: there is no folder \"$T/absent\""},
        Refusal{"one_folder_only", {"--import", "$R"}, "pendrel-index: --import takes a release folder and a new folder\n"},
        Refusal{"more_arguments",
                {"--import", "$R", "$T/new", "--write"},
                "pendrel-index: --import takes a release folder and a new folder\n"}),
    [](const testing::TestParamInfo<Refusal>& info) { return std::string(info.param.name); });

// One front file taken away, and the two places where its absence must show: a note in the
// finished folder and a line in the report.
struct MissingFront {
  const char* name;
  // Relative to the temporary folder and not to the release, because the table of contents is a
  // link whose target lies in a folder beside the release.
  std::string remove;    // inside the temporary folder
  std::string document;  // the folder's document that holds the note
  std::string report;    // the report's line
};

class ImportWithoutFrontFile : public testing::TestWithParam<MissingFront> {};

// A missing front file does not stop the import: the folder is made, and the status is 1 where a
// complete release gives 0. The report must still say "0 lines not recognised", which shows that
// the missing file alone accounts for the 1.
TEST_P(ImportWithoutFrontFile, MakesTheFolderAndSaysWhatIsMissing) {
  test::TempFolder root;
  fs::path release = test::write_small_release(root);
  // remove_all takes a whole folder as well as a single file. It raises no error for a path that
  // is not there; a mistyped case would then show as status 0.
  fs::remove_all(root / GetParam().remove);
  fs::path folder = root / "manual";
  test::CommandRun run = import({"--import", release.string(), folder.string()});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find(GetParam().report), std::string::npos) << run.err;
  EXPECT_NE(test::read_file(folder / GetParam().document).find("The release gives no"), std::string::npos);
  EXPECT_NE(run.err.find("0 lines not recognised\nwrote "), std::string::npos);
}

// The first case removes the folder that holds the link's target, so rm-TOC.TXT is left as a
// dangling link and the report names both the link and the target. The other two remove the file
// itself.
INSTANTIATE_TEST_SUITE_P(
    Cases, ImportWithoutFrontFile,
    testing::Values(MissingFront{"contents_link_target_not_copied", "aarm2012.txt", "docs/toc.doc",
                                 "pendrel-index: rm-TOC.TXT: a symbolic link to ../aarm2012.txt/aa-TOC.TXT, which is "
                                 "missing; the table of contents holds a note instead\n"},
                    MissingFront{"no_index_of_terms", "arm2012.txt/rm-IDX.TXT", "docs/postscrpt.doc",
                                 "pendrel-index: rm-IDX.TXT: missing; the postscripts go without the index of terms\n"},
                    MissingFront{"no_title_page", "arm2012.txt/rm-Ttl.TXT", "credits.doc",
                                 "pendrel-index: rm-Ttl.TXT: missing; the title page holds a note instead\n"}),
    [](const testing::TestParamInfo<MissingFront>& info) { return std::string(info.param.name); });

TEST(ReleaseImport, ALineNotRecognisedIsReportedWithItsFileAndLineAndTheFolderMade) {
  test::TempFolder root;
  fs::path release = test::write_small_release(root);
  test::write_file(release / "rm-02.TXT",
                   "\n      Section 2: Lexical Elements\n\n\n3   Three.\n\n2   Two, before three.\n");
  fs::path folder = root / "manual";
  test::CommandRun run = import({"--import", release.string(), folder.string()});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("pendrel-index: " + (release / "rm-02.TXT").string() +
                         ":7: not recognised: paragraph 2 of 2 after 3\n"),
            std::string::npos)
      << run.err;
  EXPECT_NE(run.err.find("; 1 line not recognised\n"), std::string::npos) << run.err;
  EXPECT_TRUE(fs::exists(folder / "edition.cat"));
}

// Runs the import once to record its steps, then once for each step with a Failure raised there.
// It calls import_release directly, because the command line has no way to pass the step function.
TEST(ReleaseImport, AFailureAtAnyStepLeavesNoFolderBehind) {
  test::TempFolder root;
  fs::path release = test::write_small_release(root);
  std::vector<std::string> steps;
  {
    test::TempFolder counted;
    ASSERT_EQ(test::run_on_strings([&](std::ostream&, std::ostream& err) {
                return import_release(release, counted / "manual", err,
                                      [&](std::string_view step) { steps.emplace_back(step); });
              }).status,
              0);
  }
  // Guards the loop below, which would pass without testing anything if no steps had been
  // recorded.
  ASSERT_GT(steps.size(), 15u);
  // With the rename as the last step, a failure at any step comes before the folder has its final
  // name.
  EXPECT_TRUE(steps.back().starts_with("rename "));
  for (std::size_t failing = 0; failing < steps.size(); ++failing) {
    SCOPED_TRACE(steps[failing]);
    test::TempFolder target;
    // Counts the steps of this run from 0. The release is the same as in the recording run, so the
    // step that throws is the one SCOPED_TRACE names.
    std::size_t step = 0;
    test::CommandRun run = test::run_on_strings([&](std::ostream&, std::ostream& err) {
      return import_release(release, target / "manual", err, [&](std::string_view) {
        if (step++ == failing) {
          Failure failure{FailureKind::file_refused};
          failure.file = "the failing step";
          failure.error_number = 28;  // ENOSPC
          throw failure;
        }
      });
    });
    // The Failure thrown in the step function has to come back as an exit status and a message,
    // not as an exception.
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "pendrel-index: the failing step: cannot be read or written: No space left on device "
                       "(file_refused); nothing was made\n");
    // Checks the parent of the new folder, so a temporary folder left beside it is caught too,
    // even an empty one.
    EXPECT_TRUE(fs::is_empty(target.path())) << "left behind: " << files_under(target).size() << " files";
  }
}

// Goes below the named steps: the file system's read, and in a second pass its write, is wrapped
// to count calls and to fail at one chosen call. A first import counts the calls, then one import
// is run for each of them.
TEST(ReleaseImport, AFailedReadOrWriteLeavesNoFolderBehind) {
  test::TempFolder root;
  fs::path release = test::write_small_release(root);
  for (bool reading : {true, false}) {
    SCOPED_TRACE(reading ? "read" : "write");
    // The calls a whole import makes, then a run failing at each in turn.
    long calls = 0;
    // The call count starts at 0, so -1 matches no call and the counting import goes through
    // unharmed.
    long failing = -1;
    FileSystem files = real_file_system();
    // A second copy keeps the real functions for the wrappers to call. It is declared before the
    // swap and so outlives it.
    FileSystem real = files;
    if (reading) {
      files.read = [&](int fd, char* data, std::size_t size) {
        // A failed call returns the negated error number in place of a byte count. Only the call
        // with the chosen number fails; those before and after it reach the real file system.
        return calls++ == failing ? -EIO : real.read(fd, data, size);
      };
    } else {
      files.write = [&](int fd, const char* data, std::size_t size) {
        return calls++ == failing ? -ENOSPC : real.write(fd, data, size);
      };
    }
    FileSystemSwap swap(files);
    {
      test::TempFolder counted;
      ASSERT_EQ(import({"--import", release.string(), (counted / "manual").string()}).status, 0);
    }
    // Kept apart because calls is set back to 0 for each import below.
    const long made = calls;
    ASSERT_GT(made, 5);
    // Uses the outer variable, not a new one: the wrappers hold it by reference, and a loop
    // variable of its own would leave them at -1 with nothing failing.
    for (failing = 0; failing < made; ++failing) {
      SCOPED_TRACE("call " + std::to_string(failing));
      calls = 0;
      test::TempFolder target;
      test::CommandRun run = import({"--import", release.string(), (target / "manual").string()});
      EXPECT_EQ(run.status, 2) << run.err;
      // Only the ending is checked, since the rest of the message depends on which call failed.
      EXPECT_TRUE(run.err.ends_with("; nothing was made\n")) << run.err;
      EXPECT_TRUE(fs::is_empty(target.path())) << "left behind: " << files_under(target).size() << " files";
    }
  }
}

TEST(ReleaseImport, AnIndexOfTermsLongerThanAReadIsTakenWhole) {
  test::TempFolder root;
  fs::path release = test::write_small_release(root);
  // Entries, sub-entries and references continued on the next line, far
  // past one read of the file, so that lines stand across every read's end.
  std::string text = "Index\n\nIndex entries are given by paragraph number.\n\n";
  for (int i = 0; i < 9000; ++i) {
    std::string n = std::to_string(i);
    // Four shapes in turn: an entry, a sub-entry, an entry whose references go on to the next line
    // and end in "\r\n", and an empty line. For i = 2 the text is "entry 2   1.1(2/2)," and then
    // "2.1(2), L(2.1/2)".
    switch (i % 4) {
      case 0: text += "entry " + n + "   1.1(2/2), 2.1(2)\n"; break;
      case 1: text += "   sub-entry " + n + "   A.1(1.1/2)\n"; break;
      case 2: text += "entry " + n + "   1.1(2/2),\n2.1(2), L(2.1/2)\r\n"; break;
      default: text += "\n"; break;
    }
  }
  // 3 << 16 is 196,608 bytes. Four rounds add about 103 bytes, so 9000 rounds come to roughly
  // 230,000.
  ASSERT_GT(text.size(), 3u << 16);
  // The stream is a temporary, closed at the end of the statement, so the file is complete before
  // the import reads it. Binary mode keeps the mixed line ends as they are.
  std::ofstream(release / "rm-IDX.TXT", std::ios::binary | std::ios::trunc) << text;
  fs::path folder = root / "manual";
  test::CommandRun run = import({"--import", release.string(), folder.string()});
  ASSERT_EQ(run.status, 0) << run.err;
  // The expected index is parsed from the text in memory, so this checks that reading the file
  // loses or splits nothing, not that the parser is right. EXPECT_TRUE on a comparison keeps a
  // failure from printing both long texts.
  EXPECT_TRUE(test::read_file(folder / "terms.idx") == terms_file_text(read_release_terms(text).index));
  EXPECT_TRUE(test::read_file(folder / "docs/postscrpt.doc") == text + "\n" + test::read_file(release / "rm-Lib.TXT"));
}

}  // namespace
}  // namespace pendrel::indexer
