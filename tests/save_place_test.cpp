// The built reader and pendrel-check on save files that must not be written:
// one of the manual's own files (by its own name, by another name, through a
// link), a file that another reader is writing, and places where the first
// S[ave] cannot create its file (a FIFO, links that lead nowhere or round, a
// folder, a device that refuses writes). The reader refuses at its first S
// with nothing created or emptied; pendrel-check, which changes nothing
// either, reports each of them beforehand.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "support/fake_file_system.h"
#include "support/reader_process.h"
#include "support/sample_copy.h"
#include "support/screens.h"
#include "support/session.h"
#include "support/temp_folder.h"

namespace pendrel::test {
namespace {
namespace fs = std::filesystem;

const std::string& pager_command = full_cmd;
constexpr std::string_view refused_report = "Exception never handled: file_refused\r\n\r\n";
// The notices, then the foreword saved on its first screen, then leave.
constexpr std::string_view save_foreword = "\n\n\n1\ns\ne\n7\n";

// Puts `name` on line 5 of the folder's REVuruv.
void set_save_file(const fs::path& dir, std::string_view name) {
  std::string config = read_file(dir / "REVuruv");
  std::size_t at = 0;
  for (int line = 1; line < 5; ++line) at = config.find("\r\n", at) + 2;
  config.replace(at, config.find("\r\n", at) - at, name);
  write_file(dir / "REVuruv", config);
}

using Ran = FinishedRun;

Ran run(const fs::path& dir, std::string_view typed, std::vector<std::string> arguments = {},
        const char* program = PENDREL_BINARY) {
  return run_to_end(dir, std::move(arguments), typed, StandardOutput::pipe, program);
}

Ran check(const fs::path& dir) { return run(dir, "", {"."}, PENDREL_CHECK_BINARY); }

// Every entry under `dir` with its type (links not followed) and, for a file, its bytes.
std::map<std::string, std::string> everything_under(const fs::path& dir) {
  std::map<std::string, std::string> entries;
  for (auto it = fs::recursive_directory_iterator(dir); it != fs::recursive_directory_iterator(); ++it) {
    std::string name = it->path().lexically_relative(dir).generic_string();
    auto type = it->symlink_status().type();
    entries[name] = type == fs::file_type::regular ? read_file(it->path()) : "type " + std::to_string(int(type));
  }
  return entries;
}

TEST(SavePlace, TheManualsOwnFilesAreNeverTheSaveFile) {
  struct Case {
    std::string save;  // line 5 of REVuruv
    std::string link;  // when set, the save file is made a symbolic link to this file ("=" + name: a hard link)
    std::string is;    // what the stderr line says it is
  };
  const Case cases[] = {
      {"index.doc", "", "the index file index.doc"},
      {"REVuruv", "", "the configuration file REVuruv"},
      {"main.mnu", "", "the main menu main.mnu"},
      {"paged.doc", "", "the paged notice paged.doc"},
      {"docs/chap03.doc", "", "the chapter 3 file docs/chap03.doc"},
      {"./docs/chapb.doc", "", "the annex B file docs/chapb.doc"},
      {"notes.txt", "docs/foreward.doc", "the foreword docs/foreward.doc"},
      {"copy.txt", "=screen.doc", "the screen notice screen.doc"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.save);
    TempFolder dir = copy_sample_to_temp();
    set_save_file(dir, c.save);
    if (c.link.starts_with("=")) {
      fs::create_hard_link(dir / c.link.substr(1), dir / c.save);
    } else if (!c.link.empty()) {
      fs::create_symlink(c.link, dir / c.save);
    }
    auto before = everything_under(dir);

    Ran checked = check(dir);
    EXPECT_EQ(checked.status, 1);
    std::string role = c.is.substr(0, c.is.rfind(' '));
    std::string file = c.is.substr(c.is.rfind(' ') + 1);
    EXPECT_EQ(checked.output, "REVuruv:5: error: save file \"" + c.save + "\" is " + role + " \"" + file +
                                  "\": the reader never saves over the manual's own files (file_refused at the first "
                                  "S[ave])\n1 error, 0 warnings, 2392 of 2392 keys listed\n");

    Ran reader = run(dir, save_foreword);
    EXPECT_EQ(reader.status, 1);
    EXPECT_TRUE(reader.output.ends_with(refused_report)) << visible(reader.output);
    EXPECT_EQ(reader.errors, "pendrel: the save file " + c.save + " is " + c.is + "; nothing was written\n");
    EXPECT_EQ(everything_under(dir), before) << "a file of the manual was changed";
  }
}

// A manual file that is not there yet is the manual's all the same: a save
// file named as it, by whatever way, would be read as that document later.
TEST(SavePlace, AManualFileNotThereYetIsNeverTheSaveFile) {
  struct Case {
    std::string save;     // line 5 of REVuruv
    std::string missing;  // the manual's file removed before the run
    std::string link;     // when set, "NAME>TARGET": a symbolic link made before the run
    std::string is;       // what the stderr line says it is
  };
  const Case cases[] = {
      {"docs/chapf.doc", "docs/chapf.doc", "", "the annex F file docs/chapf.doc"},
      {"./docs/../docs/chapf.doc", "docs/chapf.doc", "", "the annex F file docs/chapf.doc"},
      {"pages/chap07.doc", "docs/chap07.doc", "pages>docs", "the chapter 7 file docs/chap07.doc"},
      {"new.txt", "docs/toc.doc", "docs/toc.doc>../new.txt", "the table of contents docs/toc.doc"},
      {"credits.doc", "credits.doc", "", "the credits file credits.doc"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.save);
    TempFolder dir = copy_sample_to_temp();
    set_save_file(dir, c.save);
    fs::remove(dir / c.missing);
    if (!c.link.empty()) {
      std::size_t to = c.link.find('>');
      fs::create_symlink(c.link.substr(to + 1), dir / c.link.substr(0, to));
    }
    auto before = everything_under(dir);

    Ran checked = check(dir);
    EXPECT_EQ(checked.status, 1);
    std::string role = c.is.substr(0, c.is.rfind(' '));
    std::string file = c.is.substr(c.is.rfind(' ') + 1);
    EXPECT_NE(checked.output.find("REVuruv:5: error: save file \"" + c.save + "\" is " + role + " \"" + file +
                                  "\": the reader never saves over the manual's own files"),
              std::string::npos)
        << checked.output;

    Ran reader = run(dir, save_foreword);
    EXPECT_EQ(reader.status, 1);
    EXPECT_TRUE(reader.output.ends_with(refused_report)) << visible(reader.output);
    EXPECT_EQ(reader.errors, "pendrel: the save file " + c.save + " is " + c.is + "; nothing was written\n");
    EXPECT_EQ(everything_under(dir), before) << "the save file was made";
  }
}

// The first S of a run still empties an ordinary older file of the save file's name.
TEST(SavePlace, AnOrdinaryOlderSaveFileIsEmptied) {
  TempFolder dir = copy_sample_to_temp();
  write_file(dir / "saved.txt", "an older piece, longer than the new one will be" + std::string(20000, '.'));
  EXPECT_EQ(check(dir).status, 0);
  Ran reader = run(dir, save_foreword);
  EXPECT_EQ(reader.status, 0);
  EXPECT_TRUE(read_file(dir / "saved.txt").starts_with("Reference from Ada Language Reference Manual:\r\n"));
  EXPECT_EQ(read_file(dir / "saved.txt").find("older"), std::string::npos);
}

// Reader A saves and keeps reading; reader B in the same folder is refused at
// its first S and leaves A's file as it is; once A has gone, a save works.
TEST(SavePlace, TwoReadersNeverWriteOneSaveFileAtOnce) {
  const std::string a_keys = "\n\n\n1\ns\nc\ne\n7\n";
  std::string a_alone;
  {
    TempFolder alone = copy_sample_to_temp();
    ASSERT_EQ(run(alone, a_keys).status, 0);
    a_alone = read_file(alone / "saved.txt");
  }
  TempFolder dir = copy_sample_to_temp();
  ReaderProcess a(dir);
  a.send("\n\n\n1\n");
  ASSERT_TRUE(a.read_until(pager_command));
  a.send("s\n");
  ASSERT_TRUE(a.read_until(pager_command, 2));  // S taken: the file is made, and A waits
  std::string a_so_far = read_file(dir / "saved.txt");

  Ran b = run(dir, "\n\n\n2\ns\ne\n7\n");
  EXPECT_EQ(b.status, 1);
  EXPECT_TRUE(b.output.ends_with(refused_report)) << visible(b.output);
  EXPECT_EQ(b.errors, "pendrel: saved.txt is being written by another reader (pid " + std::to_string(a.pid()) +
                          "); nothing was written\n");
  EXPECT_TRUE(same_bytes(a_so_far, read_file(dir / "saved.txt")));

  Ran checked = check(dir);
  EXPECT_EQ(checked.status, 0);
  EXPECT_EQ(checked.output, "REVuruv:5: warning: save file \"saved.txt\" is being written by a reader now (pid " +
                                std::to_string(a.pid()) +
                                "): the first S[ave] of another reader is refused while it runs (file_refused)\n"
                                "0 errors, 1 warning, 2392 of 2392 keys listed\n");

  a.offer("c\ne\n7\n");
  EXPECT_EQ(a.finish(), 0);
  EXPECT_TRUE(same_bytes(a_alone, read_file(dir / "saved.txt")));

  Ran later = run(dir, "\n\n\n2\ns\ne\n7\n");
  EXPECT_EQ(later.status, 0);
  EXPECT_TRUE(read_file(dir / "saved.txt").starts_with("Reference from Ada Language Reference Manual:\r\nTable"));
}

// Reader A saves; then a document of the manual becomes a link to A's save
// file, and A reads it, opening and closing its save file by another name.
// A keeps its lock all the same: reader B, in a manual folder of its own with
// A's save file as its own, is refused at its S, and A's file stays.
TEST(SavePlace, AReaderKeepsItsLockWhenItReadsItsSaveFileByAnotherName) {
  const std::string a_keys = "\n\n\n1\ns\ne\n4\nf\ne\nq\n7\n";
  std::string a_alone;
  {
    TempFolder alone = copy_sample_to_temp();
    ASSERT_EQ(run(alone, a_keys).status, 0);
    a_alone = read_file(alone / "saved.txt");
  }
  TempFolder dir = copy_sample_to_temp();
  ReaderProcess a(dir);
  a.send("\n\n\n1\ns\ne\n");
  ASSERT_TRUE(a.read_until(menu_prompt, 2));
  fs::remove(dir / "docs/chapf.doc");
  fs::create_symlink("../saved.txt", dir / "docs/chapf.doc");
  a.send("4\nf\ne\n");
  ASSERT_TRUE(a.read_until(annex_prompt, 2));  // A has read its save file as annex F, and left it
  std::string a_so_far = read_file(dir / "saved.txt");

  TempFolder other = copy_sample_to_temp();
  fs::copy(other, dir / "b", fs::copy_options::recursive);
  set_save_file(dir / "b", "../saved.txt");
  Ran b = run(dir / "b", "\n\n\n2\ns\ne\n7\n");
  EXPECT_EQ(b.status, 1);
  EXPECT_TRUE(b.output.ends_with(refused_report)) << visible(b.output);
  EXPECT_EQ(b.errors, "pendrel: ../saved.txt is being written by another reader; nothing was written\n");
  EXPECT_TRUE(same_bytes(a_so_far, read_file(dir / "saved.txt")));

  a.offer("q\n7\n");
  EXPECT_EQ(a.finish(), 0);
  EXPECT_TRUE(same_bytes(a_alone, read_file(dir / "saved.txt")));
}

// What the reader's create would meet, pendrel-check reports, and creates,
// empties and waits on nothing while it looks.
TEST(SavePlace, TheCheckerSeesEverySavePlaceTheReaderRefuses) {
  struct Case {
    std::string name;
    std::function<void(const fs::path&)> make;  // makes saved.txt
    std::string what;                           // the check's words after "save file \"saved.txt\""
    std::string reader_kind;
  };
  const Case cases[] = {
      {"a FIFO", [](const fs::path& p) { ASSERT_EQ(mkfifo(p.c_str(), 0644), 0); },
       " is a FIFO, not a file (file_refused at the first S[ave])", "file_refused"},
      {"a link that leads nowhere", [](const fs::path& p) { fs::create_symlink("nowhere/saved.txt", p); },
       " (a symbolic link to \"nowhere/saved.txt\") cannot be made: its folder does not exist (missing_file at the "
       "first S[ave])",
       "missing_file"},
      {"a link round in a loop", [](const fs::path& p) { fs::create_symlink("saved.txt", p); },
       " (a symbolic link to \"saved.txt\") cannot be written: Too many levels of symbolic links (file_refused at "
       "the first S[ave])",
       "file_refused"},
      {"a folder", [](const fs::path& p) { fs::create_directory(p); },
       " is a folder (file_refused at the first S[ave])", "file_refused"},
      {"a link to /dev/full", [](const fs::path& p) { fs::create_symlink("/dev/full", p); },
       " (a symbolic link to \"/dev/full\") cannot be written: No space left on device (file_refused at the first "
       "S[ave])",
       "file_refused"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder dir = copy_sample_to_temp();
    fs::remove(dir / "saved.txt");
    c.make(dir / "saved.txt");
    auto before = everything_under(dir);
    Ran checked = check(dir);
    EXPECT_EQ(checked.status, 1);
    EXPECT_EQ(checked.output, "REVuruv:5: error: save file \"saved.txt\"" + c.what +
                                  "\n1 error, 0 warnings, 2392 of 2392 keys listed\n");
    EXPECT_EQ(everything_under(dir), before) << "the check changed the folder";

    Ran reader = run(dir, save_foreword);
    EXPECT_EQ(reader.status, 1);
    EXPECT_TRUE(reader.output.ends_with("Exception never handled: " + c.reader_kind + "\r\n\r\n"))
        << visible(reader.output);
  }
}

}  // namespace
}  // namespace pendrel::test
