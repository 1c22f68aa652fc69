// The kit around the reader: the man pages render without a warning and hold
// the usual sections; `cmake --install` and `cpack -G DEB` put the programs,
// the man pages and the sample manual in place; the installed checker finds
// the installed sample clean.
#include <sys/stat.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "support/session.h"

namespace pendrel::test {
namespace {
namespace fs = std::filesystem;

const fs::path man_dir = PENDREL_MAN_DIR;

struct Output {
  int status;
  std::string text;  // standard output and error output together
};

Output run_command(const std::string& command) {
  Output result{-1, {}};
  if (FILE* pipe = popen((command + " 2>&1").c_str(), "r")) {
    std::array<char, 4096> chunk;
    while (std::size_t n = fread(chunk.data(), 1, chunk.size(), pipe)) result.text.append(chunk.data(), n);
    int status = pclose(pipe);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  return result;
}

std::string quoted(const fs::path& path) { return "'" + path.string() + "'"; }

bool have(const std::string& program) { return std::system(("command -v " + program + " >/dev/null 2>&1").c_str()) == 0; }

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
  for (const char* section : {".SH NAME\n", ".SH SYNOPSIS\n", ".SH DESCRIPTION\n", ".SH FILES\n",
                              ".SH EXIT STATUS\n", ".SH EXAMPLES\n", ".SH SEE ALSO\n"}) {
    EXPECT_NE(std::string::npos, text.find(section)) << GetParam() << " has no " << section;
  }
}

INSTANTIATE_TEST_SUITE_P(Kit, ManPage, ::testing::Values("pendrel.1", "pendrel-check.1"),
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

// Every file of the sample folder, with its bytes, is under `installed`.
void expect_same_sample(const fs::path& installed) {
  const fs::path sample = PENDREL_SAMPLE_DIR;
  int files = 0;
  for (const auto& entry : fs::recursive_directory_iterator(sample)) {
    if (!entry.is_regular_file()) continue;
    ++files;
    fs::path copy = installed / fs::relative(entry.path(), sample);
    ASSERT_TRUE(fs::exists(copy)) << copy;
    EXPECT_EQ(read_file(entry.path()), read_file(copy)) << copy;
  }
  EXPECT_EQ(31, files);
}

TEST(Kit, InstallPutsProgramsManPagesAndSampleInPlace) {
  fs::path prefix = make_temp_dir();
  Output install = run_command(std::string("'") + PENDREL_CMAKE_COMMAND + "' --install '" + PENDREL_BUILD_DIR +
                               "' --prefix " + quoted(prefix));
  ASSERT_EQ(0, install.status) << install.text;
  EXPECT_TRUE(is_executable(prefix / "bin/pendrel"));
  EXPECT_TRUE(is_executable(prefix / "bin/pendrel-check"));
  EXPECT_EQ(read_file(man_dir / "pendrel.1"), read_file(prefix / "share/man/man1/pendrel.1"));
  EXPECT_EQ(read_file(man_dir / "pendrel-check.1"), read_file(prefix / "share/man/man1/pendrel-check.1"));
  expect_same_sample(prefix / "share/pendrel/sample");

  Output check = run_command(quoted(prefix / "bin/pendrel-check") + " " + quoted(prefix / "share/pendrel/sample"));
  EXPECT_EQ(0, check.status);
  EXPECT_EQ("0 errors, 0 warnings, 2392 of 2392 keys listed\n", check.text);
  Output version = run_command(quoted(prefix / "bin/pendrel-check") + " --version");
  EXPECT_EQ("pendrel-check (Pendrel) 1.0.0\n", version.text);
  fs::remove_all(prefix);
}

TEST(Kit, DebianPackageHoldsTheSameFiles) {
  if (!have("dpkg-deb")) GTEST_SKIP() << "dpkg-deb is not installed";
  fs::path out = make_temp_dir();
  Output pack = run_command("cd '" + std::string(PENDREL_BUILD_DIR) + "' && '" + PENDREL_CPACK_COMMAND +
                            "' -G DEB -B " + quoted(out));
  ASSERT_EQ(0, pack.status) << pack.text;
  fs::path deb = out / "pendrel_1.0.0_amd64.deb";
  for (const auto& entry : fs::directory_iterator(out)) {
    if (entry.path().extension() == ".deb") deb = entry.path();
  }
  ASSERT_TRUE(fs::exists(deb)) << pack.text;
  EXPECT_EQ("pendrel\n", run_command("dpkg-deb -f " + quoted(deb) + " Package").text);
  fs::path root = out / "root";
  ASSERT_EQ(0, run_command("dpkg-deb -x " + quoted(deb) + " " + quoted(root)).status);
  EXPECT_TRUE(is_executable(root / "usr/bin/pendrel"));
  EXPECT_TRUE(is_executable(root / "usr/bin/pendrel-check"));
  EXPECT_TRUE(fs::exists(root / "usr/share/man/man1/pendrel.1"));
  EXPECT_TRUE(fs::exists(root / "usr/share/man/man1/pendrel-check.1"));
  expect_same_sample(root / "usr/share/pendrel/sample");
  fs::remove_all(out);
}

}  // namespace
}  // namespace pendrel::test
