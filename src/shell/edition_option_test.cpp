// pendrel --edition YEAR on a small release under a temporary releases root:
// the places the environment gives, the first import, a later run reading the
// folder made, a new import after the release changed, a release that is not
// installed (and dpkg told to leave it out), two first runs at once (two processes), a failure
// at each file operation leaving nothing behind, the list of what is there,
// and the reader's save file kept in the folder it was started in.
#include "shell/edition_option.h"

#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "console/failure.h"
#include "shell/command_line.h"
#include "shell/program.h"
#include "support/command_run.h"
#include "support/release_fixture.h"
#include "support/session.h"
#include "support/temp_folder.h"

namespace pendrel {
namespace {
namespace fs = std::filesystem;

// One environment and the two places expected from it. A variable missing from the map is unset,
// which differs from one set to an empty string; an empty data path means that there is no usable
// home.
struct PlacesCase {
  std::string name;
  std::map<std::string, std::string> environment;
  std::string releases;
  std::string data;
};

void PrintTo(const PlacesCase& c, std::ostream* os) { *os << c.name; }

class EditionPlacesFromEnvironment : public ::testing::TestWithParam<PlacesCase> {};

TEST_P(EditionPlacesFromEnvironment, FollowsTheDataFolderRules) {
  const PlacesCase& c = GetParam();
  // Stands in for getenv, so the process's own environment plays no part. The pointers returned
  // belong to strings in the row, which outlives the call.
  EditionPlaces places = edition_places([&c](const char* name) -> const char* {
    auto found = c.environment.find(name);
    return found == c.environment.end() ? nullptr : found->second.c_str();
  });
  EXPECT_EQ(places.releases.string(), c.releases);
  EXPECT_EQ(places.data.string(), c.data);
}

// XDG_DATA_HOME wins over HOME only when it is an absolute path: "/data" gives "/data/pendrel",
// while "data" and the empty string fall back to HOME. A relative HOME counts as none. An empty
// PENDREL_RELEASES leaves the standard folder in force.
INSTANTIATE_TEST_SUITE_P(
    Shell, EditionPlacesFromEnvironment,
    ::testing::Values(
        PlacesCase{"HomeAlone", {{"HOME", "/home/ada"}}, "/usr/share/doc", "/home/ada/.local/share/pendrel"},
        PlacesCase{"DataHomeSet",
                   {{"HOME", "/home/ada"}, {"XDG_DATA_HOME", "/data"}},
                   "/usr/share/doc",
                   "/data/pendrel"},
        PlacesCase{"RelativeDataHomeIgnored",
                   {{"HOME", "/home/ada"}, {"XDG_DATA_HOME", "data"}},
                   "/usr/share/doc",
                   "/home/ada/.local/share/pendrel"},
        PlacesCase{"EmptyDataHomeIgnored",
                   {{"HOME", "/home/ada"}, {"XDG_DATA_HOME", ""}},
                   "/usr/share/doc",
                   "/home/ada/.local/share/pendrel"},
        PlacesCase{"NoHome", {}, "/usr/share/doc", ""},
        PlacesCase{"RelativeHome", {{"HOME", "ada"}}, "/usr/share/doc", ""},
        PlacesCase{"ReleasesElsewhere",
                   {{"HOME", "/home/ada"}, {"PENDREL_RELEASES", "/opt/ada"}},
                   "/opt/ada",
                   "/home/ada/.local/share/pendrel"},
        PlacesCase{"EmptyReleasesIgnored",
                   {{"HOME", "/home/ada"}, {"PENDREL_RELEASES", ""}},
                   "/usr/share/doc",
                   "/home/ada/.local/share/pendrel"}),
    [](const auto& info) { return info.param.name; });

// Only the shape is tested, so "0000" passes. "201a", "../x" and "-201" are also four characters
// long, which shows that length alone is not enough; this matters because the year becomes a
// folder name.
TEST(EditionYear, IsFourDigits) {
  for (std::string_view year : {"2012", "1995", "0000"}) EXPECT_TRUE(is_edition_year(year)) << year;
  for (std::string_view year : {"", "12", "20122", "201a", "../x", "2012/", " 2012", "-201"})
    EXPECT_FALSE(is_edition_year(year)) << year;
}

// A row of the --edition table. The edition is empty both for the plain list and for each usage
// error.
struct EditionParseCase {
  std::string name;
  std::vector<std::string_view> args;
  CommandAction action;
  std::string edition;
  std::string error;
};

void PrintTo(const EditionParseCase& c, std::ostream* os) { *os << c.name; }

class EditionOptionParse : public ::testing::TestWithParam<EditionParseCase> {};

TEST_P(EditionOptionParse, GivesTheActionAndYear) {
  const EditionParseCase& c = GetParam();
  CommandLine line = parse_command_line(c.args);
  EXPECT_EQ(static_cast<int>(line.action), static_cast<int>(c.action));
  EXPECT_EQ(line.edition, c.edition);
  EXPECT_EQ(line.error, c.error);
  // No row with a successful parse gives a folder, as --edition and -C exclude each other.
  if (c.action != CommandAction::usage_error) {
    EXPECT_EQ(line.manual_dir, "");
  }
}

using enum CommandAction;
// Shared by two rows, because the message is the same whichever of the two options comes first.
constexpr std::string_view both_folders = "options \"-C\" and \"--edition\" both name the folder";

// "--edition" as the last argument asks for the list, but any argument after it is taken as the
// year: "--edition --list" is an error about the year "--list", not a list. After a -C the bare
// option is an error too, since a list has no use for a folder.
INSTANTIATE_TEST_SUITE_P(
    Shell, EditionOptionParse,
    ::testing::Values(
        EditionParseCase{"Reader", {"--edition", "2012"}, read, "2012", ""},
        EditionParseCase{"Joined", {"--edition=2012"}, read, "2012", ""},
        EditionParseCase{"Show", {"--edition", "2012", "--show", "3.10.2(7)"}, show, "2012", ""},
        EditionParseCase{"List", {"--edition", "2012", "--list"}, list, "2012", ""},
        EditionParseCase{"Alone", {"--edition"}, editions, "", ""},
        EditionParseCase{"NotAYear",
                         {"--edition", "../etc"},
                         usage_error,
                         "",
                         "option \"--edition\" takes the year of an edition, as 2012, not \"../etc\""},
        EditionParseCase{"AnOptionForYear",
                         {"--edition", "--list"},
                         usage_error,
                         "",
                         "option \"--edition\" takes the year of an edition, as 2012, not \"--list\""},
        EditionParseCase{"EmptyJoined",
                         {"--edition="},
                         usage_error,
                         "",
                         "option \"--edition\" takes the year of an edition, as 2012, not \"\""},
        EditionParseCase{"FolderFirst", {"-C", "x", "--edition", "2012"}, usage_error, "", std::string(both_folders)},
        EditionParseCase{"FolderAfter", {"--edition", "2012", "-C", "x"}, usage_error, "", std::string(both_folders)},
        EditionParseCase{"AloneAfterFolder", {"-C", "x", "--edition"}, usage_error, "",
                         "option \"--edition\" needs a year"}),
    [](const auto& info) { return info.param.name; });

/// A releases root holding the small release as the 2012 package installs it,
/// a data folder and a dpkg configuration of their own.
struct Installed {
  // Has to stay the first member: members are initialised in the order declared, and the two below
  // build their paths from it. It is also destroyed last.
  test::TempFolder root;
  // Only the paths are set here. The data folder does not exist until an import makes it, which
  // lets the tests see whether a refused run created anything.
  EditionPlaces places{root / "doc", root / "data" / "pendrel", root / "dpkg" / "dpkg.cfg.d"};
  fs::path release = test::write_small_release(root / "doc" / "ada-reference-manual-2012");
};

// The status starts at -1, which prepare_edition does not return, so a result that was not filled
// in cannot pass for success.
struct Prepared {
  int status = -1;
  std::string err;
  fs::path folder;
};

// Runs prepare_edition with its messages caught in a string, so tests can compare the exact text.
// An empty step means that no hook is called.
Prepared prepare(const EditionPlaces& places, std::string_view year = "2012", const indexer::ImportStep& step = {}) {
  Prepared prepared;
  std::ostringstream err;
  prepared.status = prepare_edition(places, year, err, prepared.folder, step);
  prepared.err = err.str();
  return prepared;
}

/// The names in a folder, sorted; none when it is not there.
std::vector<std::string> names_in(const fs::path& folder) {
  // Names that begin with a dot are listed too, so a temporary folder left behind by an import
  // shows up in the comparisons.
  std::vector<std::string> names;
  std::error_code error;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
    names.push_back(it->path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(EditionOption, ImportsOnceThenReadsTheFolderMade) {
  Installed installed;
  Prepared first = prepare(installed.places);
  ASSERT_EQ(first.status, 0) << first.err;
  fs::path folder = installed.places.data / "2012";
  EXPECT_EQ(first.folder, folder);
  EXPECT_EQ(first.err, "pendrel: imported the 2012 edition from " + installed.release.string() + " into " +
                           folder.string() + "\n");
  EXPECT_TRUE(fs::is_regular_file(folder / "edition.cat"));
  EXPECT_TRUE(fs::is_regular_file(folder / "REVuruv"));
  // The single name also proves that the temporary ".2012.import-" folder was renamed and not
  // copied.
  EXPECT_EQ(names_in(installed.places.data), std::vector<std::string>{"2012"});

  // A file of the folder made stays: the later run reads it, imports nothing, says nothing.
  test::write_file(folder / "kept", "x");
  Prepared later = prepare(installed.places);
  ASSERT_EQ(later.status, 0) << later.err;
  EXPECT_EQ(later.err, "");
  EXPECT_EQ(later.folder, folder);
  EXPECT_TRUE(fs::exists(folder / "kept"));
}

TEST(EditionOption, ImportsAgainWhenTheReleaseHasChanged) {
  Installed installed;
  ASSERT_EQ(prepare(installed.places).status, 0);
  fs::path folder = installed.places.data / "2012";
  // A mark that the release does not contain: it survives if the folder is reused and is gone if
  // the folder is replaced.
  test::write_file(folder / "kept", "x");
  // A package upgrade: a chapter file with other text.
  std::string chapter = test::read_file(installed.release / "rm-01.TXT");
  // The added line changes the release's files, and so its stamp, while its path stays the same.
  test::write_file(installed.release / "rm-01.TXT", chapter + "An upgraded line.\n");

  Prepared again = prepare(installed.places);
  ASSERT_EQ(again.status, 0) << again.err;
  EXPECT_EQ(again.err, "pendrel: imported the 2012 edition from " + installed.release.string() + " into " +
                           folder.string() + ", since the release has changed\n");
  // The whole folder was swapped for a new one, so files of the old import do not linger in it.
  EXPECT_FALSE(fs::exists(folder / "kept"));
  EXPECT_EQ(test::read_file(folder / "docs" / "chap01.doc"), chapter + "An upgraded line.\n");
  // Shows that the old import, moved aside under a ".2012.old-" name, was removed as well.
  EXPECT_EQ(names_in(installed.places.data), std::vector<std::string>{"2012"});
  // And then it is current again.
  EXPECT_EQ(prepare(installed.places).err, "");
}

TEST(EditionOption, NamesThePackageOfAnEditionNotInstalled) {
  Installed installed;
  Prepared missing = prepare(installed.places, "2022");
  EXPECT_EQ(missing.status, 2);
  // This release lies one folder below its package's folder, and the message has to give that full
  // path.
  fs::path release = installed.places.releases / "ada-reference-manual-2022" / "arm2022.txt";
  EXPECT_EQ(missing.err, "pendrel: the 2022 edition is not installed: there is no " + release.string() +
                             "\n"
                             "pendrel: install the package ada-reference-manual-2022 (sudo apt-get install "
                             "ada-reference-manual-2022), or import a release kept elsewhere: pendrel-index --import "
                             "RELEASE FOLDER\n");
  // The refusal comes before the data folder is created, so a mistyped or missing edition leaves
  // no trace.
  EXPECT_FALSE(fs::exists(installed.places.data));
}

// The files are keyed by their path below the dpkg folder, so one map can hold both the main file
// and those in dpkg.cfg.d.
struct ExclusionCase {
  std::string name;
  std::map<std::string, std::string> files;  // dpkg.cfg and the files of dpkg.cfg.d
  std::string excluded_by;                   // the file that leaves it out; empty for none
};

void PrintTo(const ExclusionCase& c, std::ostream* os) { *os << c.name; }

class DpkgExclusion : public ::testing::TestWithParam<ExclusionCase> {};

TEST_P(DpkgExclusion, IsSaidWhereTheDocumentationIsLeftOut) {
  const ExclusionCase& c = GetParam();
  test::TempFolder root;
  // The releases folder is the real system path, but it is used only as text to match patterns
  // against; the configuration files come from the temporary folder.
  EditionPlaces places{"/usr/share/doc", root / "data", root / "dpkg" / "dpkg.cfg.d"};
  // Made even for the row without files, so that row tests an empty configuration folder and not a
  // missing one.
  fs::create_directories(places.dpkg_config);
  for (const auto& [name, text] : c.files) test::write_file(root / "dpkg" / name, text);
  std::string found = dpkg_exclusion(places, release_folder(places, "2012") / "rm-01.TXT");
  if (c.excluded_by.empty()) {
    EXPECT_EQ(found, "");
  } else {
    // The pattern is reported with "=" even when the file has a blank after path-exclude, as in
    // the row ExcludedWithABlank.
    EXPECT_EQ(found, "path-exclude=/usr/share/doc/* in " + (root / "dpkg" / c.excluded_by).string());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Shell, DpkgExclusion,
    ::testing::Values(
        ExclusionCase{"NoConfiguration", {}, ""},
        ExclusionCase{"Excluded", {{"dpkg.cfg.d/excludes", "# docs\npath-exclude=/usr/share/doc/*\n"}},
                      "dpkg.cfg.d/excludes"},
        ExclusionCase{"ExcludedWithABlank", {{"dpkg.cfg.d/excludes", "path-exclude /usr/share/doc/*\n"}},
                      "dpkg.cfg.d/excludes"},
        ExclusionCase{"InTheMainFile", {{"dpkg.cfg", "path-exclude=/usr/share/doc/*\n"}}, "dpkg.cfg"},
        ExclusionCase{"CopyrightTakenBackOnly",
                      {{"dpkg.cfg.d/excludes",
                        "path-exclude=/usr/share/doc/*\npath-include=/usr/share/doc/*/copyright\n"}},
                      "dpkg.cfg.d/excludes"},
        ExclusionCase{"TakenBackLater",
                      {{"dpkg.cfg.d/a-excludes", "path-exclude=/usr/share/doc/*\n"},
                       {"dpkg.cfg.d/b-ada", "path-include=/usr/share/doc/ada-reference-manual-*\n"}},
                      ""},
        ExclusionCase{"OtherFolder", {{"dpkg.cfg.d/excludes", "path-exclude=/usr/share/man/*\n"}}, ""},
        ExclusionCase{"CommentedOut", {{"dpkg.cfg.d/excludes", "#path-exclude=/usr/share/doc/*\n"}}, ""},
        ExclusionCase{"NameDpkgSkips", {{"dpkg.cfg.d/excludes.dpkg-old", "path-exclude=/usr/share/doc/*\n"}}, ""}),
    [](const auto& info) { return info.param.name; });

TEST(EditionOption, SaysWhenDpkgLeavesTheReleaseOut) {
  Installed installed;
  // Points at a folder that does not exist, so the release counts as not installed although the
  // fixture wrote one elsewhere.
  installed.places.releases = installed.root / "nothing";
  // The pattern is built from the temporary path, because an exclusion of /usr/share/doc would not
  // match a release looked for here.
  test::write_file(installed.places.dpkg_config / "excludes", "path-exclude=" + installed.places.releases.string() +
                                                                 "/*\n");
  Prepared missing = prepare(installed.places);
  EXPECT_EQ(missing.status, 2);
  // Searches for the line instead of comparing the whole text, as the lines before and after it
  // are covered by the test of the package not installed.
  EXPECT_NE(missing.err.find("pendrel: dpkg leaves the documentation out of what packages install (path-exclude=" +
                             installed.places.releases.string() + "/* in " +
                             (installed.places.dpkg_config / "excludes").string() + "): add path-include=" +
                             (installed.places.releases / "ada-reference-manual-2012").string() +
                             "/* after it, then install ada-reference-manual-2012 again\n"),
            std::string::npos)
      << missing.err;
}

TEST(EditionOption, ReadsTheImportedFolderWhenTheReleaseIsGone) {
  Installed installed;
  ASSERT_EQ(prepare(installed.places).status, 0);
  // Removes the whole releases root after the import, so no stamp can be taken and the earlier
  // import is all there is.
  fs::remove_all(installed.places.releases);
  Prepared gone = prepare(installed.places);
  EXPECT_EQ(gone.status, 0);
  EXPECT_EQ(gone.folder, installed.places.data / "2012");
  EXPECT_EQ(gone.err, "pendrel: the release of 2012 is no longer installed; reading the edition imported before\n");
}

TEST(EditionOption, RefusesAFolderThatHoldsNoEdition) {
  Installed installed;
  // A folder at the edition's place without an edition file. It must be refused and left as it is,
  // since it could be the user's own.
  test::write_file(installed.places.data / "2012" / "mine.txt", "the user's own");
  Prepared refused = prepare(installed.places);
  EXPECT_EQ(refused.status, 2);
  EXPECT_NE(refused.err.find("holds no imported edition"), std::string::npos) << refused.err;
  EXPECT_EQ(test::read_file(installed.places.data / "2012" / "mine.txt"), "the user's own");
}

TEST(EditionOption, TwoFirstRunsAtOnceMakeOneFolder) {
  Installed installed;
  // Two processes, as two runs are: each has made its whole import before
  // either puts it in place (it says so on its pipe and waits for the word
  // to go on); one that ends before it gets there closes its pipe, which
  // lets the other go on.
  int arrived[2][2];
  // The second pair of pipes carries the word to go on, from the test to each run.
  int go_on[2][2];
  pid_t runs[2];
  for (int run = 0; run < 2; ++run) {
    ASSERT_EQ(pipe(arrived[run]), 0);
    ASSERT_EQ(pipe(go_on[run]), 0);
    // The pipes are made before the fork so that both processes hold them; each then closes the
    // ends it does not use.
    runs[run] = fork();
    ASSERT_GE(runs[run], 0);
    if (runs[run] == 0) {
      // While a process still holds a write end, a reader of that pipe gets no end of file, so
      // unused ends are closed at once.
      close(arrived[run][0]);
      close(go_on[run][1]);
      Prepared prepared = prepare(installed.places, "2012", [&](std::string_view what) {
        // Picks out the final rename into place, the one step whose text ends with the edition's
        // folder. By then this run's import is complete under its temporary name.
        if (what.starts_with("rename ") && what.ends_with("/2012")) {
          char byte = 'a';
          // Reports its arrival, then blocks until the test answers. Exit status 3 marks a broken
          // pipe, as distinct from 1 for a wrong result.
          if (::write(arrived[run][1], &byte, 1) != 1 || ::read(go_on[run][0], &byte, 1) != 1) _exit(3);
        }
      });
      // _exit runs no destructors and no exit handlers, so the child does not clean up objects it
      // shares with the test through the fork, such as the temporary folder.
      _exit(prepared.status == 0 && prepared.folder == installed.places.data / "2012" ? 0 : 1);
    }
    // With the test's copy of the write end closed, a child that dies early gives a read of 0
    // bytes below instead of a wait without end.
    close(arrived[run][1]);
    close(go_on[run][0]);
  }
  // Neither run is let go until both have been heard from, so both imports exist before the first
  // rename.
  for (int run = 0; run < 2; ++run) {
    char byte = 0;
    EXPECT_EQ(::read(arrived[run][0], &byte, 1), 1) << "run " << run << " did not import";
    close(arrived[run][0]);
  }
  for (int run = 0; run < 2; ++run) {
    char byte = 'g';
    EXPECT_EQ(::write(go_on[run][1], &byte, 1), 1);
    close(go_on[run][1]);
  }
  // Both runs must succeed: one renames its import into place, and the other finds a current one
  // there, drops its own and reads that.
  for (pid_t run : runs) {
    int status = -1;
    ASSERT_EQ(waitpid(run, &status, 0), run);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  }
  EXPECT_EQ(names_in(installed.places.data), std::vector<std::string>{"2012"});
  EXPECT_TRUE(fs::is_regular_file(installed.places.data / "2012" / "edition.cat"));
  // An empty report means that the folder left by the race is complete and matches the release.
  EXPECT_EQ(prepare(installed.places).err, "");
}

TEST(EditionOption, AFailureAtEachStepLeavesNoFolderBehind) {
  std::vector<std::string> steps;
  {
    Installed installed;
    // A first run without failures records the steps. Each text is copied into a string, since the
    // view may not outlive the call.
    ASSERT_EQ(prepare(installed.places, "2012", [&steps](std::string_view what) { steps.emplace_back(what); }).status,
              0);
  }
  // Guards against an empty or very short list, with which the loop below would pass while testing
  // next to nothing.
  ASSERT_GT(steps.size(), 10u);
  for (std::size_t failing = 0; failing < steps.size(); ++failing) {
    SCOPED_TRACE(steps[failing]);
    // Each round has a fresh installation, so what an earlier failure did cannot affect it. The
    // temporary paths differ from the recorded ones, which is why steps are matched by position
    // and not by text.
    Installed installed;
    std::size_t at = 0;
    Prepared failed = prepare(installed.places, "2012", [&](std::string_view) {
      // Throws at exactly one step: with failing at 0 it is the first call, before the data folder
      // is made, and with the last index it is the rename into place.
      if (at++ == failing) fail(FailureKind::file_refused, " injected");
    });
    EXPECT_EQ(failed.status, 2);
    // Only the end is compared, because the lines before it depend on the step that failed.
    EXPECT_TRUE(failed.err.ends_with("pendrel: the 2012 edition could not be imported from " +
                                     installed.release.string() + "; nothing was made\n"))
        << failed.err;
    // Holds in both cases: names_in gives an empty list for a data folder that was not made and
    // for one that was made and cleaned.
    EXPECT_EQ(names_in(installed.places.data), std::vector<std::string>{});
  }
}

TEST(EditionOption, ListsTheReleasesInstalledAndTheEditionsImported) {
  Installed installed;
  // Runs the list with new streams each time, so every comparison sees the output of one call
  // alone.
  auto list = [&installed] {
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(list_editions(installed.places, stream_sink(out), err), 0);
    EXPECT_EQ(err.str(), "");
    return out.str();
  };
  std::string release = installed.release.string();
  std::string data = installed.places.data.string();
  EXPECT_EQ(list(), "Releases installed in " + installed.places.releases.string() + ":\n  2012  " + release +
                        "\nEditions imported in " + data +
                        ":\n  none (pendrel --edition YEAR imports an installed release)\n");
  ASSERT_EQ(prepare(installed.places).status, 0);
  // A folder being imported, or of another name, is no edition.
  fs::create_directories(installed.places.data / ".2012.import-abc");
  // "notes" is not a year, so it is left out whatever it holds; the temporary name above fails the
  // same test.
  fs::create_directories(installed.places.data / "notes");
  EXPECT_EQ(list(), "Releases installed in " + installed.places.releases.string() + ":\n  2012  " + release +
                        "\nEditions imported in " + data + ":\n  2012  " + data + "/2012\n");
  // The list takes the stamp of the release again on each call, so the change shows without a new
  // import, and listing does not start one.
  test::write_file(installed.release / "rm-02.TXT", "changed\n");
  EXPECT_EQ(list(), "Releases installed in " + installed.places.releases.string() + ":\n  2012  " + release +
                        "\nEditions imported in " + data + ":\n  2012  " + data +
                        "/2012 (its release has changed: the next pendrel --edition 2012 imports it again)\n");
  // With the release gone the note changes from "has changed" to "no longer installed", as the
  // list checks for the folder before it compares stamps.
  fs::remove_all(installed.places.releases);
  EXPECT_EQ(list(), "Releases installed in " + installed.places.releases.string() +
                        ":\n  none (the package ada-reference-manual-2012 installs the 2012 release)\n"
                        "Editions imported in " +
                        data + ":\n  2012  " + data + "/2012 (its release is no longer installed)\n");
}

/// Sets a variable of the environment while it lives; the value before comes back.
struct EnvironmentSetting {
  // An empty optional removes the variable, which is not the same as setting it to an empty
  // string. The name is kept as a pointer and so must outlive the object; the callers here pass
  // literals.
  EnvironmentSetting(const char* name, const std::optional<std::string>& value) : name_(name) {
    // The old value is copied before the change, because setenv may invalidate the pointer that
    // getenv returned.
    if (const char* before = getenv(name)) before_ = before;
    if (value) {
      setenv(name, value->c_str(), 1);
    } else {
      unsetenv(name);
    }
  }
  ~EnvironmentSetting() {
    // A variable that was not set before is removed again and not left empty.
    if (before_) {
      setenv(name_, before_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }
  // A copy would restore the old value a second time, possibly while the first setting is still
  // wanted, so copying is ruled out.
  EnvironmentSetting(const EnvironmentSetting&) = delete;
  EnvironmentSetting& operator=(const EnvironmentSetting&) = delete;

 private:
  const char* name_;
  std::optional<std::string> before_;
};

// Runs a whole command line on string streams. No terminal sink is passed, so a reader started
// this way would write to the same stream as the other commands.
test::CommandRun run(const std::vector<std::string_view>& args, std::string_view input = "") {
  std::istringstream in{std::string(input)};
  std::ostringstream out;
  std::ostringstream err;
  test::CommandRun result;
  result.status = run_command_line(args, in, out, err);
  result.out = out.str();
  result.err = err.str();
  return result;
}

TEST(EditionOption, CommandsReadTheEditionAsTheyReadItsFolder) {
  for (bool data_home : {true, false}) {
    SCOPED_TRACE(data_home ? "XDG_DATA_HOME set" : "XDG_DATA_HOME unset");
    Installed installed;
    // These settings are declared after the fixture, so they are undone before its temporary
    // folder goes.
    EnvironmentSetting releases("PENDREL_RELEASES", installed.places.releases.string());
    // HOME points into the temporary folder in both rounds, so an import cannot land in the home
    // of whoever runs the tests.
    EnvironmentSetting home("HOME", (installed.root / "home").string());
    std::optional<std::string> xdg;
    if (data_home) xdg = (installed.root / "data").string();
    // In the second round the variable is removed explicitly; a value inherited from the
    // environment would otherwise win over HOME.
    EnvironmentSetting xdg_setting("XDG_DATA_HOME", xdg);
    fs::path folder = data_home ? installed.places.data / "2012" : installed.root / "home/.local/share/pendrel/2012";

    // The first command does the import and reports it on the error stream. That has to happen
    // before the comparison below, where the error output of both forms must be equal.
    test::CommandRun listed = run({"--edition", "2012", "--list"});
    ASSERT_TRUE(fs::is_regular_file(folder / "edition.cat")) << listed.err;
    EXPECT_TRUE(listed.err.starts_with("pendrel: imported the 2012 edition from ")) << listed.err;
    // Kept in a variable because the argument list below holds a view of it; a temporary string
    // would be gone by the time the command runs.
    std::string folder_name = folder.string();
    for (std::vector<std::string_view> mode : {std::vector<std::string_view>{"--list"},
                                               std::vector<std::string_view>{"--show", "1.1(2)"}}) {
      std::vector<std::string_view> by_edition{"--edition", "2012"};
      std::vector<std::string_view> by_folder{"-C", folder_name};
      by_edition.insert(by_edition.end(), mode.begin(), mode.end());
      by_folder.insert(by_folder.end(), mode.begin(), mode.end());
      // The same command is run once by year and once by folder, and status, output and messages
      // must agree, so --edition adds nothing but the choice of folder.
      test::CommandRun edition = run(by_edition);
      test::CommandRun named = run(by_folder);
      EXPECT_EQ(edition.status, named.status) << mode[0];
      EXPECT_TRUE(test::same_bytes(named.out, edition.out)) << mode[0];
      EXPECT_EQ(edition.err, named.err) << mode[0];
    }
    test::CommandRun all = run({"--edition"});
    EXPECT_EQ(all.status, 0);
    EXPECT_NE(all.out.find("  2012  " + folder_name + "\n"), std::string::npos) << all.out;
    // A year that is neither installed nor imported. The command stops before its lookup, so
    // standard output stays empty and only the hint is written.
    test::CommandRun missing = run({"--edition", "1983", "--show", "1.1"});
    EXPECT_EQ(missing.status, 2);
    EXPECT_EQ(missing.out, "");
    EXPECT_NE(missing.err.find("install the package ada-reference-manual-1983"), std::string::npos);
  }
}

TEST(EditionOption, TheSaveFileStaysInTheFolderStartedIn) {
  test::TempFolder manual = test::write_data_set(test::tiny_data_set());
  test::TempFolder started;
  // The folder for the save file is passed separately from the manual folder, so the program can
  // run inside one and save in the other.
  std::string save_dir = started.path().string();
  std::ostringstream out;
  std::ostringstream err;
  {
    // Makes the manual the current folder during the run, so a save file written by its bare name
    // would end up there and fail the check below.
    test::WorkingDirectory in_manual(manual);
    std::istringstream in("\n\n1\nS\nE\n7\n");
    EXPECT_EQ(run_program(in, stream_sink(out), err, manual.path().string(), save_dir), 0);
  }
  EXPECT_TRUE(fs::is_regular_file(started / "saved.txt"));
  EXPECT_FALSE(fs::exists(manual / "saved.txt"));
  // The message gives the full path, because the user's own folder is not the one the program is
  // working in.
  EXPECT_EQ(err.str(), "pendrel: what was read after S is saved in " + (started / "saved.txt").string() + "\n");

  // Nothing saved, nothing said.
  std::ostringstream quiet;
  {
    test::WorkingDirectory in_manual(manual);
    std::istringstream in("\n\n7\n");
    std::ostringstream screen;
    // The file saved by the first run is still in the folder, so the silence depends on what this
    // run saved and not on whether a file exists.
    EXPECT_EQ(run_program(in, stream_sink(screen), quiet, manual.path().string(), save_dir), 0);
  }
  EXPECT_EQ(quiet.str(), "");
}

}  // namespace
}  // namespace pendrel
