// The save file: what a run leaves in it (or leaves alone), and how a run ends
// when the file cannot be created or written, or when the input ends while a
// piece is being saved. Whole sessions on the tiny data set.
#include <sys/stat.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/session.h"
#include "viewer/save_file.h"
#include "support/screens.h"

namespace pendrel::test {
namespace {
namespace fs = std::filesystem;

const std::string foreword_title = "Foreword         ";
// The foreword of these sessions: two rows, so the line number is 17 after them.
const std::string two_lines = "One\nTwo\n";
const std::string one_two = clear + row("One") + row("Two");

std::string configuration_with_save_file(std::string_view name) {
  return "index.doc\r\ncredits.doc\r\npaged.doc\r\ndocs/\r\n" + std::string(name) +
         "\r\nmain.mnu\r\nannex.mnu\r\nchapter.mnu\r\nscreen.doc\r\n";
}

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
  std::string shown;  // console bytes from the first pager screen to the report
  std::string kind;
};

void PrintTo(const RefusedSaveCase& c, std::ostream* out) { *out << c.name; }

std::string nothing_to_prepare(const fs::path&) { return {}; }

std::vector<RefusedSaveCase> refused_save_cases() {
  return {
      {"FolderDoesNotExist", "nowhere/saved.txt", nothing_to_prepare,
       // the create at S fails at once: no further command line
       one_two + bottom + short_cmd + report("missing_file"), "missing_file"},
      {"NameIsAFolder", "docs", nothing_to_prepare, one_two + bottom + short_cmd + report("file_refused"),
       "file_refused"},
      {"DiskIsFull", "/dev/full",
       [](const fs::path&) { return fs::exists("/dev/full") ? std::string() : std::string("no /dev/full here"); },
       // the piece is created and written; writing it out before the next
       // console read fails, after the command line was written
       one_two + bottom + short_cmd + bottom + short_cmd + report("file_refused"), "file_refused"},
      {"FolderIsReadOnly", "locked/saved.txt",
       [](const fs::path& dir) {
         fs::create_directory(dir / "locked");
         fs::permissions(dir / "locked", fs::perms::owner_read | fs::perms::owner_exec);
         return creation_is_refused(dir / "locked" / "probe") ? std::string()
                                                                : std::string("file modes are not enforced for this user");
       },
       one_two + bottom + short_cmd + report("file_refused"), "file_refused"},
      {"FileIsReadOnly", "saved.txt",
       [](const fs::path& dir) {
         write_file(dir / "saved.txt", "older\r\n");
         fs::permissions(dir / "saved.txt", fs::perms::owner_read);
         return creation_is_refused(dir / "saved.txt") ? std::string()
                                                         : std::string("file modes are not enforced for this user");
       },
       one_two + bottom + short_cmd + report("file_refused"), "file_refused"},
  };
}

class RefusedSave : public ::testing::TestWithParam<RefusedSaveCase> {};

TEST_P(RefusedSave, EndsTheRunWithTheReport) {
  const RefusedSaveCase& c = GetParam();
  DataSet data = tiny_data_set();
  data.files["REVuruv"] = configuration_with_save_file(c.save_file);
  data.files["docs/foreward.doc"] = two_lines;
  TempFolder dir = write_data_set(data);
  std::string skip = c.prepare(dir);
  if (!skip.empty()) {
    fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add);
    GTEST_SKIP() << skip;
  }
  SessionResult result = run_session_in(dir, "\n\n1\ns\ne\n7\n");
  EXPECT_TRUE(same_bytes(tiny_startup() + tiny_main_menu() + c.shown, result.output));
  EXPECT_EQ(1, result.status);
  EXPECT_FALSE(fs::exists(dir / "nowhere"));
  if (fs::exists(dir / "saved.txt")) {
    EXPECT_EQ("older\r\n", read_file(dir / "saved.txt"));
  }
  for (const auto& entry : fs::recursive_directory_iterator(dir)) {
    fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add);
  }
}

INSTANTIATE_TEST_SUITE_P(SaveFile, RefusedSave, ::testing::ValuesIn(refused_save_cases()),
                         [](const auto& info) { return info.param.name; });

// Input that ends while a piece is being saved ends the run with input_ended;
// the piece keeps what was written, without its closing line ends, and the
// pieces before it stay whole.
TEST(SaveFileInputEnds, PieceInProgressKeepsWhatWasWritten) {
  DataSet data = tiny_data_set();
  data.files["docs/foreward.doc"] = two_lines;
  TempFolder dir = write_data_set(data);
  SessionResult result = run_session_in(dir, "\n\n1\ns\n");
  EXPECT_TRUE(same_bytes(tiny_startup() + tiny_main_menu() + one_two + bottom + short_cmd + bottom + short_cmd +
                             report("input_ended"),
                         result.output));
  EXPECT_EQ(1, result.status);
  EXPECT_TRUE(same_bytes(piece_start(foreword_title) + saved_lines({"One", "Two"}), read_file(dir / "saved.txt")));
}

TEST(SaveFileInputEnds, EarlierPiecesStayWhole) {
  DataSet data = tiny_data_set();
  data.files["docs/foreward.doc"] = two_lines;
  data.files["docs/toc.doc"] = numbered_file("Line ", 1, 30);
  TempFolder dir = write_data_set(data);
  SessionResult result = run_session_in(dir, "\n\n1\ns\ne\n2\ns\nc\n");
  EXPECT_TRUE(same_bytes(tiny_startup() + tiny_main_menu() + one_two + bottom + short_cmd + bottom + short_cmd +
                             tiny_main_menu() + clear + numbered_rows("Line ", 1, 21) + full_cmd + full_cmd + clear +
                             numbered_rows("Line ", 22, 30) + short_cmd + report("input_ended"),
                         result.output));
  EXPECT_EQ(1, result.status);
  EXPECT_TRUE(same_bytes(piece_start(foreword_title) + saved_lines({"One", "Two"}) + piece_end +
                             piece_start("Table of Contents") + numbered_saved("Line ", 1, 30),
                         read_file(dir / "saved.txt")));
}

// Across runs in one folder: a run without S leaves an older save file as it
// was; the first S of a later run empties it.
TEST(SaveFileRuns, OnlyTheFirstSaveOfARunReplacesAnOlderFile) {
  DataSet data = tiny_data_set();
  data.files["docs/foreward.doc"] = two_lines;
  data.files["docs/toc.doc"] = "Contents\n";
  data.files["saved.txt"] = "older text\r\nof an earlier run\r\n";
  TempFolder dir = write_data_set(data);
  const std::string read_foreword = "\n\n1\ne\n7\n";
  const std::string after_foreword =
      tiny_startup() + tiny_main_menu() + one_two + bottom + short_cmd + tiny_main_menu() + farewell();

  SessionResult unsaved = run_session_in(dir, read_foreword);
  EXPECT_TRUE(same_bytes(after_foreword, unsaved.output));
  EXPECT_EQ("older text\r\nof an earlier run\r\n", read_file(dir / "saved.txt"));

  SessionResult saved = run_session_in(dir, "\n\n1\ns\ne\n7\n");
  EXPECT_EQ(0, saved.status);
  EXPECT_TRUE(same_bytes(piece_start(foreword_title) + saved_lines({"One", "Two"}) + piece_end,
                         read_file(dir / "saved.txt")));

  SessionResult again = run_session_in(dir, "\n\n2\ns\ne\n7\n");
  EXPECT_EQ(0, again.status);
  EXPECT_TRUE(same_bytes(piece_start("Table of Contents") + piece_end, read_file(dir / "saved.txt")));

  SessionResult unsaved_again = run_session_in(dir, read_foreword);
  EXPECT_TRUE(same_bytes(after_foreword, unsaved_again.output));
  EXPECT_TRUE(same_bytes(piece_start("Table of Contents") + piece_end, read_file(dir / "saved.txt")));
}

// The save file is created under its configured name exactly: trailing blanks
// belong to it, a zero character ends it.
TEST(SaveFileName, UsedExactlyAsConfigured) {
  struct Case {
    std::string configured;
    std::string created;
  };
  const std::vector<Case> cases = {
      {"saved.txt  ", "saved.txt  "},
      {std::string("out.txt\0\0\0", 10), "out.txt"},
      {"pieces/saved.txt", "pieces/saved.txt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.created);
    DataSet data = tiny_data_set();
    data.files["REVuruv"] = configuration_with_save_file(c.configured);
    data.files["docs/foreward.doc"] = two_lines;
    data.files["pieces/.keep"] = "";
    TempFolder dir = write_data_set(data);
    SessionResult result = run_session_in(dir, "\n\n1\ns\ne\n7\n");
    EXPECT_EQ(0, result.status) << visible(result.output);
    EXPECT_TRUE(same_bytes(piece_start(foreword_title) + saved_lines({"One", "Two"}) + piece_end,
                           read_file(dir / c.created)));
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
      "\r\n\r\n\r\n" + piece_start("Annex F          ") + piece_end,
      read_file(dir / "saved.txt")));
}

}  // namespace
}  // namespace pendrel::test
