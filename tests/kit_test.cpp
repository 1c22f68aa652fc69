// The kit around the reader: the man pages render without a warning and hold
// the usual sections; `cmake --install` and `cpack -G DEB` put the programs,
// the man pages, the sample manual, shell completion and editor files in
// place; the installed checker finds the installed sample clean; the package
// is what Debian asks (lintian, where installed, finds nothing); every
// program, man page and the package give one version.
#include <sys/stat.h>

#include <algorithm>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "support/sample_copy.h"
#include "support/screens.h"
#include "support/session.h"
#include "support/shell_run.h"

namespace pendrel::test {
namespace {
namespace fs = std::filesystem;

const fs::path man_dir = PENDREL_MAN_DIR;

struct Output {
  int status;
  std::string text;  // standard output and error output together
};

Output run_command(const std::string& command) {
  test::ShellRun shell = test::run_shell(command + " 2>&1");
  return Output{shell.status, std::move(shell.output)};
}

std::string quoted(const fs::path& path) { return std::string("'").append(path.string()).append("'"); }

bool have(const std::string& program) {
  return std::system(("command -v " + program + " >/dev/null 2>&1").c_str()) == 0;
}

class ManPage : public ::testing::TestWithParam<std::string> {};

TEST_P(ManPage, RendersWithoutWarnings) {
  fs::path page = man_dir / GetParam();
  if (!have("groff") && !have("man")) GTEST_SKIP() << "neither groff nor man is installed";
  if (have("groff")) {
    Output groff = run_command("groff -ww -z -man " + quoted(page));
    EXPECT_EQ(0, groff.status);
    EXPECT_EQ("", groff.text);
  }
  if (have("man")) {
    Output man = run_command("MANWIDTH=80 man --warnings -l " + quoted(page) + " >/dev/null");
    EXPECT_EQ(0, man.status);
    EXPECT_EQ("", man.text);
  }
}

TEST_P(ManPage, HoldsTheUsualSections) {
  std::string text = read_file(man_dir / GetParam());
  for (const char* section : {".SH NAME\n", ".SH SYNOPSIS\n", ".SH DESCRIPTION\n", ".SH FILES\n", ".SH EXIT STATUS\n",
                              ".SH EXAMPLES\n", ".SH SEE ALSO\n"}) {
    EXPECT_NE(std::string::npos, text.find(section)) << GetParam() << " has no " << section;
  }
}

INSTANTIATE_TEST_SUITE_P(Kit, ManPage, ::testing::Values("pendrel.1", "pendrel-check.1", "pendrel-index.1"),
                         [](const auto& info) {
                           std::string name = info.param;
                           for (char& c : name) {
                             if (c == '.' || c == '-') c = '_';
                           }
                           return name;
                         });

bool is_executable(const fs::path& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && (info.st_mode & S_IXUSR);
}

const fs::path sample_dir = PENDREL_SAMPLE_DIR;

std::vector<std::string> files_under(const fs::path& root) {
  std::vector<std::string> names;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (!entry.is_directory()) names.push_back(fs::relative(entry.path(), root).generic_string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// `copy` holds exactly the sample's own files, each with its bytes in sample/.
void expect_same_sample(const fs::path& copy) {
  EXPECT_EQ(sample_file_names(), files_under(copy)) << "in " << copy;
  for (const std::string& name : sample_file_names()) {
    EXPECT_EQ(read_file(sample_dir / name), read_file(copy / name)) << name;
  }
}

// The build's install script with the sample read from `sample_copy` in
// place of sample/: every other file is installed from where the build has it.
std::string install_script_reading(const fs::path& sample_copy) {
  std::string script = read_file(fs::path(PENDREL_BUILD_DIR) / "cmake_install.cmake");
  const std::string from = (sample_dir / "").string();
  const std::string to = (sample_copy / "").string();
  std::string moved;
  for (std::size_t at = 0;;) {
    std::size_t hit = script.find(from, at);
    moved.append(script, at, hit == std::string::npos ? std::string::npos : hit - at);
    if (hit == std::string::npos) break;
    moved += to;
    at = hit + from.size();
  }
  return moved;
}

TEST(Kit, InstallPutsProgramsManPagesAndSampleInPlace) {
  // The sample is installed from a copy that also holds files a user might
  // leave beside it (the save file of a run started there, an editor's
  // backup): they are not shipped, only the sample's own files are.
  TempFolder work;
  TempFolder sample_copy = copy_sample_to_temp();
  write_file(sample_copy / "saved.txt", "the user's own text\r\n");
  write_file(sample_copy / "docs/chap03.doc~", "the user's own text\r\n");
  std::string script = install_script_reading(sample_copy);
  ASSERT_NE(std::string::npos, script.find((sample_copy / "REVuruv").string())) << "no sample in the install script";
  write_file(work / "install.cmake", script);
  const fs::path prefix = work / "prefix";
  Output install = run_command(std::string("'") + PENDREL_CMAKE_COMMAND + "' -DCMAKE_INSTALL_PREFIX=" + quoted(prefix) +
                               " -P " + quoted(work / "install.cmake"));
  ASSERT_EQ(0, install.status) << install.text;
  EXPECT_TRUE(is_executable(prefix / "bin/pendrel"));
  EXPECT_TRUE(is_executable(prefix / "bin/pendrel-check"));
  EXPECT_EQ(read_file(man_dir / "pendrel.1"), read_file(prefix / "share/man/man1/pendrel.1"));
  EXPECT_EQ(read_file(man_dir / "pendrel-check.1"), read_file(prefix / "share/man/man1/pendrel-check.1"));
  EXPECT_TRUE(is_executable(prefix / "bin/pendrel-index"));
  EXPECT_EQ(read_file(man_dir / "pendrel-index.1"), read_file(prefix / "share/man/man1/pendrel-index.1"));
  expect_same_sample(prefix / "share/pendrel/sample");

  Output check = run_command(quoted(prefix / "bin/pendrel-check") + " " + quoted(prefix / "share/pendrel/sample"));
  EXPECT_EQ(0, check.status);
  EXPECT_EQ("0 errors, 0 warnings, 2392 of 2392 keys listed\n", check.text);
  Output version = run_command(quoted(prefix / "bin/pendrel-check") + " --version");
  EXPECT_EQ("pendrel-check (Pendrel) 1.0.0\n" + licence_lines, version.text);

  const fs::path source = fs::path(PENDREL_TEST_DIR) / "..";
  const fs::path completions = prefix / "share/bash-completion/completions";
  EXPECT_EQ(read_file(source / "completion/pendrel.bash"), read_file(completions / "pendrel"));
  for (const char* program : {"pendrel-check", "pendrel-index"}) {
    EXPECT_EQ("pendrel", fs::read_symlink(completions / program).string()) << program;
  }
  EXPECT_EQ(read_file(source / "completion/_pendrel"), read_file(prefix / "share/zsh/site-functions/_pendrel"));
  for (const char* editor : {"pendrel.vim", "pendrel.el"}) {
    EXPECT_EQ(read_file(source / "editors" / editor), read_file(prefix / "share/pendrel/editors" / editor)) << editor;
  }
}

/// The paths of every file and link under `root`, and of nothing else, sorted.
std::vector<std::string> paths_under(const fs::path& root) {
  std::vector<std::string> names;
  for (auto entry = fs::recursive_directory_iterator(root); entry != fs::recursive_directory_iterator(); ++entry) {
    if (!entry->is_directory() || entry->is_symlink()) names.push_back(fs::relative(entry->path(), root).generic_string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// The package is built in a folder of the test's own from the build's install
// rules; the sources are not written to.
struct DebianPackage {
  TempFolder out;
  Output pack;
  fs::path deb;

  DebianPackage() {
    pack = run_command("cd '" + std::string(PENDREL_BUILD_DIR) + "' && '" + PENDREL_CPACK_COMMAND + "' -G DEB -B " +
                       quoted(out));
    for (const auto& entry : fs::directory_iterator(out.path())) {
      if (entry.path().extension() == ".deb") deb = entry.path();
    }
  }
};

TEST(Kit, DebianPackageHoldsWhatTheInstallDoesAsDebianAsks) {
  if (!have("dpkg-deb")) GTEST_SKIP() << "dpkg-deb is not installed";
  DebianPackage package;
  ASSERT_EQ(0, package.pack.status) << package.pack.text;
  ASSERT_FALSE(package.deb.empty()) << package.pack.text;
  EXPECT_EQ("pendrel_" + std::string(PENDREL_PROJECT_VERSION) + "-1_amd64.deb", package.deb.filename().string());
  const fs::path& deb = package.deb;
  EXPECT_EQ("pendrel\n", run_command("dpkg-deb -f " + quoted(deb) + " Package").text);
  EXPECT_EQ("text\n", run_command("dpkg-deb -f " + quoted(deb) + " Section").text);
  EXPECT_EQ("optional\n", run_command("dpkg-deb -f " + quoted(deb) + " Priority").text);
  EXPECT_EQ(std::string(PENDREL_PROJECT_VERSION) + "-1\n", run_command("dpkg-deb -f " + quoted(deb) + " Version").text);
  fs::path root = package.out / "root";
  ASSERT_EQ(0, run_command("dpkg-deb -x " + quoted(deb) + " " + quoted(root)).status);

  // Whatever the install puts in place is in the package, the manual pages
  // compressed and the zsh completion where Debian's zsh looks; beside it
  // only the package's own documentation and lintian overrides.
  TempFolder prefix;
  Output install = run_command(std::string("'") + PENDREL_CMAKE_COMMAND + "' --install '" + PENDREL_BUILD_DIR +
                               "' --prefix " + quoted(prefix / "usr"));
  ASSERT_EQ(0, install.status) << install.text;
  std::vector<std::string> expected = {"usr/share/doc/pendrel/changelog.Debian.gz", "usr/share/doc/pendrel/copyright",
                                       "usr/share/lintian/overrides/pendrel"};
  for (std::string path : paths_under(prefix)) {
    if (path.starts_with("usr/share/man/")) path += ".gz";
    if (path == "usr/share/zsh/site-functions/_pendrel") path = "usr/share/zsh/vendor-completions/_pendrel";
    expected.push_back(path);
  }
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(expected, paths_under(root));
  for (const char* must : {"usr/bin/pendrel", "usr/bin/pendrel-check", "usr/bin/pendrel-index",
                                  "usr/share/bash-completion/completions/pendrel",
                                  "usr/share/bash-completion/completions/pendrel-check",
                                  "usr/share/pendrel/editors/pendrel.vim", "usr/share/pendrel/editors/pendrel.el"}) {
    EXPECT_TRUE(fs::exists(root / must)) << must;
  }
  for (const auto& page : fs::directory_iterator(man_dir)) {
    std::string name = page.path().filename().string();
    if (!name.ends_with(".1")) continue;
    fs::path packed = root / "usr/share/man/man1" / (name + ".gz");
    EXPECT_EQ(read_file(page.path()), run_command("gzip -dc " + quoted(packed)).text) << name;
  }
  expect_same_sample(root / "usr/share/pendrel/sample");

  // The programs carry no debug information and no symbol table.
  for (const auto& program : fs::directory_iterator(root / "usr/bin")) {
    EXPECT_TRUE(is_executable(program.path()));
    if (!have("readelf")) continue;
    std::string sections = run_command("readelf -S -W " + quoted(program.path())).text;
    EXPECT_EQ(std::string::npos, sections.find(".debug_")) << program.path();
    EXPECT_EQ(std::string::npos, sections.find(".symtab")) << program.path();
  }
  std::string changelog = run_command("gzip -dc " + quoted(root / "usr/share/doc/pendrel/changelog.Debian.gz")).text;
  EXPECT_TRUE(changelog.starts_with("pendrel (" + std::string(PENDREL_PROJECT_VERSION) + "-1) ")) << changelog;
  std::string copyright = read_file(root / "usr/share/doc/pendrel/copyright");
  EXPECT_TRUE(copyright.starts_with("Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"));
  EXPECT_NE(std::string::npos, copyright.find("Files: usr/share/pendrel/sample/*\n"));
  EXPECT_NE(std::string::npos, copyright.find(" It holds none of the manual's own words.\n"));
  // The licence is the LICENSE file's, word for word, as the format writes a text.
  EXPECT_NE(std::string::npos, copyright.find("Files: *\nCopyright: 2026 The Pendrel developers\nLicense: Expat\n"));
  std::string licence = read_file(fs::path(PENDREL_TEST_DIR) / "../LICENSE");
  ASSERT_TRUE(licence.starts_with("MIT License\n\nCopyright (c) 2026 The Pendrel developers\n\n")) << licence;
  std::string as_written = "\nLicense: Expat\n";
  for (std::size_t at = licence.find("Permission is hereby granted"); at < licence.size();) {
    std::size_t end = licence.find('\n', at);
    std::string line = licence.substr(at, end - at);
    as_written += line.empty() ? " .\n" : " " + line + "\n";
    at = end == std::string::npos ? licence.size() : end + 1;
  }
  EXPECT_TRUE(copyright.ends_with(as_written)) << copyright;

  if (!have("lintian")) GTEST_SKIP() << "lintian is not installed: the package was not checked by it";
  // lintian warns on standard error when it runs as root; its findings go to standard output.
  Output lint = run_command("(lintian " + quoted(deb) + " 2>/dev/null)");
  EXPECT_EQ(0, lint.status) << lint.text;
  EXPECT_EQ("", lint.text);
}

// A package built from the tree as a release tarball holds it (git archive:
// files 0664, folders 0775), under a umask that leaves the group's write bit,
// has Debian's modes all the same: 0755 for the programs and every folder,
// 0644 for every other file.
TEST(Kit, APackageBuiltFromAGitArchiveHasDebiansModes) {
  if (!have("dpkg-deb")) GTEST_SKIP() << "dpkg-deb is not installed";
  const fs::path source = fs::path(PENDREL_TEST_DIR) / "..";
  if (run_command("git -C " + quoted(source) + " rev-parse --git-dir").status != 0) {
    GTEST_SKIP() << "the sources are not a git checkout: no archive of them was packaged";
  }
  TempFolder work;
  const fs::path tree = work / "tree";
  fs::create_directories(tree);
  // The tracked files as they are now, changed ones and those added to the index included.
  Output archive =
      run_command("cd " + quoted(source) + " && commit=$(git stash create) && git archive ${commit:-HEAD} " +
                  "| tar -x -p -C " + quoted(tree));
  ASSERT_EQ(0, archive.status) << archive.text;
  ASSERT_EQ(0664u, static_cast<unsigned>(fs::status(tree / "README.md").permissions()));
  const std::string cmake = std::string("'") + PENDREL_CMAKE_COMMAND + "'";
  Output pack = run_command("umask 002 && cd " + quoted(tree) + " && " + cmake +
                            " -S . -B build -DCMAKE_BUILD_TYPE=Debug -DPENDREL_TESTS=OFF >/dev/null && " + cmake +
                            " --build build -j 4 >/dev/null && cd build && '" + PENDREL_CPACK_COMMAND + "' -G DEB");
  ASSERT_EQ(0, pack.status) << pack.text;
  const fs::path deb = tree / "build" / ("pendrel_" + std::string(PENDREL_PROJECT_VERSION) + "-1_amd64.deb");
  ASSERT_TRUE(fs::exists(deb)) << pack.text;

  // dpkg-deb -c: the mode, the owner, the size, the date, the time, the path (and a link's target).
  Output listing = run_command("dpkg-deb -c " + quoted(deb));
  ASSERT_EQ(0, listing.status) << listing.text;
  int entries = 0;
  for (std::size_t at = 0; at < listing.text.size();) {
    std::size_t end = listing.text.find('\n', at);
    std::string line = listing.text.substr(at, end - at);
    at = end == std::string::npos ? listing.text.size() : end + 1;
    std::string mode = line.substr(0, line.find(' '));
    std::size_t path_at = line.find(" ./");
    ASSERT_NE(std::string::npos, path_at) << line;
    std::string path = line.substr(path_at + 1);
    path = path.substr(0, path.find(' '));
    ++entries;
    std::string expected = mode.starts_with('l')            ? "lrwxrwxrwx"
                           : mode.starts_with('d')          ? "drwxr-xr-x"
                           : path.starts_with("./usr/bin/") ? "-rwxr-xr-x"
                                                            : "-rw-r--r--";
    EXPECT_EQ(expected, mode) << path;
  }
  EXPECT_GT(entries, 40);

  if (!have("lintian")) GTEST_SKIP() << "lintian is not installed: the package was not checked by it";
  Output lint = run_command("(lintian " + quoted(deb) + " 2>/dev/null)");
  EXPECT_EQ(0, lint.status) << lint.text;
  EXPECT_EQ("", lint.text);
}

TEST(Kit, EveryProgramManPageAndThePackageGiveOneVersion) {
  const std::string version = PENDREL_PROJECT_VERSION;
  EXPECT_EQ("pendrel (Pendrel) " + version + "\n" + licence_lines,
            run_command(quoted(PENDREL_BINARY) + " --version").text);
  EXPECT_EQ("pendrel-check (Pendrel) " + version + "\n" + licence_lines,
            run_command(quoted(PENDREL_CHECK_BINARY) + " --version").text);
  fs::path indexer = fs::path(PENDREL_CHECK_BINARY).parent_path() / "pendrel-index";
  if (fs::exists(indexer)) {
    EXPECT_EQ("pendrel-index (Pendrel) " + version + "\n" + licence_lines,
              run_command(quoted(indexer) + " --version").text);
  }
  int pages = 0;
  for (const auto& page : fs::directory_iterator(man_dir)) {
    if (page.path().extension() != ".1") continue;
    ++pages;
    std::string text = read_file(page.path());
    std::string title = text.substr(0, text.find('\n'));
    EXPECT_NE(std::string::npos, title.find(" \"Pendrel " + version + "\" ")) << page.path() << ": " << title;
  }
  EXPECT_GE(pages, 2);  // the package's version: DebianPackageHoldsWhatTheInstallDoesAsDebianAsks
}

/// What git says has changed in sample/, untracked and ignored files
/// included; nullopt when the sources are not a git checkout.
std::optional<std::string> git_status_of_sample() {
  Output status = run_command("git -C " + quoted(sample_dir) + " status --porcelain --untracked-files=all --ignored .");
  if (status.status != 0) return std::nullopt;
  return status.text;
}

// `make run` runs the reader in a scratch copy that this rule makes: a session
// that saves writes its save file there, and sample/ stays as it was.
TEST(Kit, MakeRunSavesIntoAScratchCopyOfTheSample) {
  std::optional<std::string> before = git_status_of_sample();
  bool had_save_file = fs::exists(sample_dir / "saved.txt");
  TempFolder parent;
  const fs::path scratch = parent / "sample-run";
  write_file(scratch / "saved.txt", "from an earlier run\r\n");
  const fs::path rule = fs::path(PENDREL_TEST_DIR) / "../cmake/scratch_sample.cmake";
  Output copy = run_command(std::string("'") + PENDREL_CMAKE_COMMAND + "' -DSAMPLE_DIR=" + quoted(sample_dir) +
                            " -DSCRATCH_DIR=" + quoted(scratch) + " -P " + quoted(rule));
  ASSERT_EQ(0, copy.status) << copy.text;
  expect_same_sample(scratch);  // made afresh: the older save file is gone

  // Pass the notices, read the foreword, save it, leave it and the reader.
  SessionResult session = run_session_in(scratch, "\n\n\n\n1\ns\ne\n7\n");
  EXPECT_EQ(0, session.status) << visible(session.output);
  std::string saved = read_file(scratch / "saved.txt");
  EXPECT_TRUE(saved.starts_with("Reference from Ada Language Reference Manual:\r\nForeword")) << visible(saved);
  EXPECT_EQ(had_save_file, fs::exists(sample_dir / "saved.txt"));
  if (before) {
    EXPECT_EQ(*before, git_status_of_sample().value_or("(no git)")) << "the session changed sample/";
  }
  if (!before) GTEST_SKIP() << "the sources are not a git checkout: only the save file's place was checked";
}

}  // namespace
}  // namespace pendrel::test
