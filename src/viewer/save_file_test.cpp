// The save file: what a piece holds, the name it is created under, an older
// file that stays until the first save of a run empties it, and how saving
// fails when the file cannot be created or written, or when the input ends
// while a piece is being saved. The failures are met as the pager meets
// them, called directly with S as its first answer.
#include "viewer/save_file.h"

#include <cerrno>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/failures.h"
#include "support/fake_file_system.h"
#include "support/screens.h"
#include "support/session.h"
#include "support/string_console.h"
#include "support/viewer_run.h"
#include "viewer/document_pager.h"

namespace pendrel::test {
namespace {
namespace fs = std::filesystem;

const std::string foreword_title = "Foreword         ";
// The document of these runs: two rows, so the line number is 17 after them.
const std::string two_lines = "One\nTwo\n";
const std::string one_two = clear + row("One") + row("Two");

/// The console line number when the main menu calls the pager on the tiny data set.
constexpr int line_at_call = 15;

/// True when the system refuses to create `path` (false when running with
/// privileges that override file modes); the probe leaves nothing behind.
bool creation_is_refused(const fs::path& path) {
  std::FILE* probe = std::fopen(path.c_str(), "ab");
  if (!probe) return true;
  std::fclose(probe);
  return false;
}

struct RefusedSaveCase {
  std::string name;
  std::string save_file;  // configuration line 5
  // Prepares the folder; returns an empty text when the refusal can be shown
  // here, otherwise why the case is skipped.
  std::function<std::string(const fs::path&)> prepare;
  std::string shown;  // console bytes of the pager up to the failure
  FailureKind kind;
};

void PrintTo(const RefusedSaveCase& c, std::ostream* out) { *out << c.name; }

std::string nothing_to_prepare(const fs::path&) { return {}; }

std::vector<RefusedSaveCase> refused_save_cases() {
  return {
      {"FolderDoesNotExist", "nowhere/saved.txt", nothing_to_prepare,
       // the create at S fails at once: no further command line
       one_two + bottom + short_cmd, FailureKind::missing_file},
      {"NameIsAFolder", "docs",
       [](const fs::path& dir) {
         fs::create_directory(dir / "docs");
         return std::string();
       },
       one_two + bottom + short_cmd, FailureKind::file_refused},
      {"DiskIsFull", "/dev/full",
       [](const fs::path&) { return fs::exists("/dev/full") ? std::string() : std::string("no /dev/full here"); },
       // the piece is created and written; writing it out before the next
       // console read fails, after the command line was written
       one_two + bottom + short_cmd + bottom + short_cmd, FailureKind::file_refused},
      {"FolderIsReadOnly", "locked/saved.txt",
       [](const fs::path& dir) {
         fs::create_directory(dir / "locked");
         fs::permissions(dir / "locked", fs::perms::owner_read | fs::perms::owner_exec);
         return creation_is_refused(dir / "locked" / "probe")
                    ? std::string()
                    : std::string("file modes are not enforced for this user");
       },
       one_two + bottom + short_cmd, FailureKind::file_refused},
      {"FileIsReadOnly", "saved.txt",
       [](const fs::path& dir) {
         write_file(dir / "saved.txt", "older\r\n");
         fs::permissions(dir / "saved.txt", fs::perms::owner_read);
         return creation_is_refused(dir / "saved.txt") ? std::string()
                                                       : std::string("file modes are not enforced for this user");
       },
       one_two + bottom + short_cmd, FailureKind::file_refused},
  };
}

class RefusedSave : public ::testing::TestWithParam<RefusedSaveCase> {};

TEST_P(RefusedSave, FailsAtTheFirstSave) {
  const RefusedSaveCase& c = GetParam();
  ViewerRun run({{{"foreward.doc", two_lines}}}, "s\ne\n", line_at_call);
  std::string skip = c.prepare(run.dir);
  if (!skip.empty()) GTEST_SKIP() << skip;
  run.save.name = c.save_file;
  Failure failure = caught([&] { show_document(run.console, "foreward.doc", foreword_title, run.save); });
  EXPECT_EQ(c.kind, failure.kind);
  EXPECT_TRUE(same_bytes(c.shown, run.screen.written()));
  EXPECT_FALSE(fs::exists(run.dir / "nowhere"));
  if (fs::exists(run.dir / "saved.txt")) {
    EXPECT_EQ("older\r\n", read_file(run.dir / "saved.txt"));
  }
}

INSTANTIATE_TEST_SUITE_P(SaveFile, RefusedSave, ::testing::ValuesIn(refused_save_cases()),
                         [](const auto& info) { return info.param.name; });

// A refusal that only file modes bring about cannot be shown on disk when the
// tests run with privileges that override them; in the file system held in
// memory the name is refused as the system would refuse it, and the older
// file stays as it was.
TEST(SaveFileRefused, ANameWithoutWritePermissionFailsAtTheFirstSave) {
  for (const std::string save_file : {"locked/saved.txt", "saved.txt"}) {
    SCOPED_TRACE(save_file);
    FakeFileSystem fake;
    fake.files = {{"foreward.doc", two_lines}, {"saved.txt", "older\r\n"}};
    fake.refused[save_file] = EACCES;
    FileSystemSwap swap(fake.interface());
    StringConsole screen("s\ne\n", line_at_call);
    SaveFile save;
    save.name = save_file;
    set_before_wait(screen.console, [&save] { flush_if_open(save.file); });
    EXPECT_EQ(FailureKind::file_refused,
              caught([&] { show_document(screen.console, "foreward.doc", foreword_title, save); }).kind);
    EXPECT_TRUE(same_bytes(one_two + bottom + short_cmd, screen.written()));
    EXPECT_EQ("older\r\n", fake.files["saved.txt"]);
    EXPECT_EQ(2u, fake.files.size());
  }
}

// Input that ends while a piece is being saved: the piece keeps what was
// written, without its closing line ends, and the pieces before it stay whole.
TEST(SaveFileInputEnds, PieceInProgressKeepsWhatWasWritten) {
  ViewerRun run({{{"foreward.doc", two_lines}}}, "s\n", line_at_call);
  EXPECT_EQ(FailureKind::input_ended,
            caught([&] { show_document(run.console, "foreward.doc", foreword_title, run.save); }).kind);
  EXPECT_TRUE(same_bytes(one_two + bottom + short_cmd + bottom + short_cmd, run.screen.written()));
  expect_saved(piece_start(foreword_title) + saved_lines({"One", "Two"}), run.saved());
}

TEST(SaveFileInputEnds, EarlierPiecesStayWhole) {
  ViewerRun run({{{"foreward.doc", two_lines}, {"toc.doc", numbered_file("Line ", 1, 30)}}}, "s\ne\ns\nc\n",
                line_at_call);
  show_document(run.console, "foreward.doc", foreword_title, run.save);
  EXPECT_EQ(FailureKind::input_ended,
            caught([&] { show_document(run.console, "toc.doc", "Table of Contents", run.save); }).kind);
  EXPECT_TRUE(same_bytes(one_two + bottom + short_cmd + bottom + short_cmd + clear + numbered_rows("Line ", 1, 21) +
                             full_cmd + full_cmd + clear + numbered_rows("Line ", 22, 30) + short_cmd,
                         run.screen.written()));
  expect_saved(piece_start(foreword_title) + saved_lines({"One", "Two"}) + piece_end +
                   piece_start("Table of Contents") + numbered_saved("Line ", 1, 30),
               run.saved());
}

// An older file of the save file's name stays as it is while nothing is
// saved; the first piece of a run empties it, later pieces add to it.
TEST(SaveFileRuns, OnlyTheFirstPieceOfARunReplacesAnOlderFile) {
  TempFolder dir;
  const std::string older = "older text\r\nof an earlier run\r\n";
  write_file(dir / "saved.txt", older);
  {
    SaveFile unsaved;  // a run without S
    unsaved.name = dir.name("saved.txt");
    close_save_file(unsaved);
  }
  EXPECT_EQ(older, read_file(dir / "saved.txt"));
  SaveFile save;
  save.name = dir.name("saved.txt");
  begin_saved_piece(save, document_heading, foreword_title, SubjectEnd::line);
  end_saved_piece(save);
  begin_saved_piece(save, document_heading, "Table of Contents", SubjectEnd::line);
  end_saved_piece(save);
  close_save_file(save);
  EXPECT_TRUE(same_bytes(piece_start(foreword_title) + piece_end + piece_start("Table of Contents") + piece_end,
                         read_file(dir / "saved.txt")));
}

// A save file that no lock guards is said once on standard error, however
// many pieces follow; the pieces are saved as ever.
TEST(SaveFileUnguarded, SaidOnceOnStandardError) {
  TempFolder dir;
  FileSystem no_locks = real_file_system();
  no_locks.lock_open_file = [](int) { return -ENOLCK; };
  no_locks.create_new_file = [](const std::string&) { return -EROFS; };
  FileSystemSwap swap(no_locks);
  SaveFile save;
  save.name = dir.name("saved.txt");
  std::string said;
  save.hints = [&said](const char* data, std::size_t size) {
    said.append(data, size);
    return static_cast<long>(size);
  };
  for (const std::string title : {"Foreword         ", "Annex F          "}) {
    begin_saved_piece(save, document_heading, title, SubjectEnd::line);
    end_saved_piece(save);
  }
  close_save_file(save);
  EXPECT_EQ(said, "pendrel: saving into " + save.name +
                      " is not protected against another reader: its file system takes no locks, and the lock file " +
                      save.name + ".lock cannot be made: Read-only file system\n");
  EXPECT_TRUE(same_bytes(piece_start("Foreword         ") + piece_end + piece_start("Annex F          ") + piece_end,
                         read_file(dir / "saved.txt")));
}

// The save file is created under its name exactly: trailing blanks belong to
// it, a zero character ends it.
TEST(SaveFileName, UsedExactly) {
  struct Case {
    std::string name;
    std::string created;
  };
  const std::vector<Case> cases = {
      {"saved.txt  ", "saved.txt  "},
      {std::string("out.txt\0\0\0", 10), "out.txt"},
      {"pieces/saved.txt", "pieces/saved.txt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.created);
    TempFolder dir;
    fs::create_directory(dir / "pieces");
    SaveFile save;
    save.name = dir.name(c.name);
    begin_saved_piece(save, document_heading, foreword_title, SubjectEnd::line);
    save_line(save, "One");
    end_saved_piece(save);
    close_save_file(save);
    EXPECT_TRUE(same_bytes(piece_start(foreword_title) + saved_lines({"One"}) + piece_end, read_file(dir / c.created)));
    if (c.created != "saved.txt") {
      EXPECT_FALSE(fs::exists(dir / "saved.txt"));
    }
  }
}

// The reference display's piece writes the spelled-out reference without a
// line end of its own: one empty line follows it, not two.
TEST(SavedPiece, SubjectWithoutLineEndIsFollowedByOneEmptyLine) {
  TempFolder dir;
  SaveFile save;
  save.name = (dir / "saved.txt").string();
  begin_saved_piece(save, reference_heading, "Chapter 3 Section 5.4 Paragraph 9", SubjectEnd::none);
  save_line(save, "text");
  end_saved_piece(save);
  begin_saved_piece(save, document_heading, "Annex F          ", SubjectEnd::line);
  end_saved_piece(save);
  close_save_file(save);
  close_save_file(save);  // a second close does nothing
  EXPECT_TRUE(same_bytes(
      "Chapter reference from Ada Language Reference Manual:\r\nChapter 3 Section 5.4 Paragraph 9\r\n\r\ntext\r\n"
      "\r\n\r\n\r\n" +
          piece_start("Annex F          ") + piece_end,
      read_file(dir / "saved.txt")));
}

}  // namespace
}  // namespace pendrel::test
