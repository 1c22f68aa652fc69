// Text files for reading and writing: how an open fails, what a closed handle
// refuses, rewinding, and what reaches the disk of a file being written.
#include "console/input_file.h"

#include <unistd.h>

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "console/failure.h"
#include "console/output_file.h"
#include "support/failures.h"
#include "support/session.h"

namespace pendrel {
namespace {
namespace fs = std::filesystem;

// Runs action, which has to fail, and compares the kinds through failure_name. An empty second
// line of the report is required too, so each use checks that as well.
template <typename Action>
void expect_failure(FailureKind kind, Action action) {
  Failure failure = test::caught(action);
  EXPECT_EQ(failure_name(failure.kind), failure_name(kind));
  EXPECT_EQ(report_second_line(failure), "") << "file failures carry neither detail nor place";
}

// Google Test builds a new fixture for each test, so no test sees files that another left in dir.
class TextFiles : public ::testing::Test {
 protected:
  test::TempFolder dir;
};

TEST_F(TextFiles, OpeningForReadingFails) {
  test::write_file(dir / "plain", "x\n");
  InputFile file;
  expect_failure(FailureKind::missing_file, [&] { open_for_reading(file, (dir / "absent").string()); });
  expect_failure(FailureKind::missing_file, [&] { open_for_reading(file, (dir / "no-folder" / "x").string()); });
  // Here a plain file stands where a folder is needed. The system reports that with an error of
  // its own (ENOTDIR, not ENOENT), and it has to count as missing all the same.
  expect_failure(FailureKind::missing_file, [&] { open_for_reading(file, (dir / "plain" / "x").string()); });
  expect_failure(FailureKind::missing_file, [&] { open_for_reading(file, ""); });
  expect_failure(FailureKind::file_refused, [&] { open_for_reading(file, dir.path().string()); });
  EXPECT_FALSE(file_is_open(file));
}

TEST_F(TextFiles, OpeningWithoutPermissionIsRefused) {
  if (geteuid() == 0) GTEST_SKIP() << "permissions do not bind the superuser";
  test::write_file(dir / "secret", "x\n");
  fs::permissions(dir / "secret", fs::perms::none);
  InputFile file;
  expect_failure(FailureKind::file_refused, [&] { open_for_reading(file, (dir / "secret").string()); });
  OutputFile out;
  // The folder can still be listed and entered but takes no new names, so creating a file in it is
  // what gets refused.
  fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
  expect_failure(FailureKind::file_refused, [&] { create_for_writing(out, (dir / "new").string()); });
}

// Files read one after another share a buffer: a file opened while another
// is open reads through its own, and one opened after a closed one reads
// its own bytes, none of the other's.
TEST_F(TextFiles, FilesOpenTogetherOrInTurnReadTheirOwnLines) {
  test::write_file(dir / "a", "a1\r\na2 is the longer line\r\n");
  test::write_file(dir / "b", "b1\r\nb2\r\n");
  test::write_file(dir / "c", "c\r\n");
  std::string line(80, ' ');
  // Copies the view into a string at once, since the next read may overwrite both the file's
  // buffer and line, which the files here share as scratch.
  auto next = [&line](InputFile& file) { return std::string(read_line_view(file, line)); };
  InputFile b;
  {
    InputFile a;
    open_for_reading(a, (dir / "a").string());
    EXPECT_EQ(next(a), "a1");
    open_for_reading(b, (dir / "b").string());
    EXPECT_EQ(next(b), "b1");
    EXPECT_EQ(next(a), "a2 is the longer line");
  }
  // a has gone out of scope and given its buffer back, so c may be handed it with a's bytes still
  // inside. Reading just "c" and then the end shows that none of them come through, while b, half
  // read, keeps its place.
  InputFile c;
  open_for_reading(c, (dir / "c").string());
  EXPECT_EQ(next(c), "c");
  EXPECT_TRUE(at_file_end(c));
  EXPECT_EQ(next(b), "b2");
  EXPECT_TRUE(at_file_end(b));
  InputFile a_again;
  open_for_reading(a_again, (dir / "a").string());
  EXPECT_EQ(next(a_again), "a1");
}

TEST_F(TextFiles, ClosedHandlesRefuseEveryUse) {
  InputFile file;
  std::string buffer(4, ' ');
  expect_failure(FailureKind::file_state, [&] { read_line(file, buffer); });
  expect_failure(FailureKind::file_state, [&] { at_file_end(file); });
  expect_failure(FailureKind::file_state, [&] { skip_rest_of_line(file); });
  expect_failure(FailureKind::file_state, [&] { rewind_for_reading(file); });
  test::write_file(dir / "a", "ab\n");
  open_for_reading(file, (dir / "a").string());
  EXPECT_TRUE(file_is_open(file));
  close_file(file);
  EXPECT_FALSE(file_is_open(file));
  expect_failure(FailureKind::file_state, [&] { read_line(file, buffer); });

  OutputFile out;
  expect_failure(FailureKind::file_state, [&] { write_text(out, "x"); });
  expect_failure(FailureKind::file_state, [&] { write_line(out, "x"); });
  expect_failure(FailureKind::file_state, [&] { write_line_ends(out, 1); });
  expect_failure(FailureKind::file_state, [&] { flush_file(out); });
  close_file(out);  // closing a closed file does nothing
  EXPECT_FALSE(file_is_open(out));
}

TEST_F(TextFiles, RewindGoesBackToTheFirstLine) {
  test::write_file(dir / "a", "one\ntwo\n");
  InputFile file;
  open_for_reading(file, (dir / "a").string());
  std::string buffer(8, ' ');
  ASSERT_EQ(read_line(file, buffer), 3u);
  ASSERT_EQ(read_line(file, buffer), 3u);
  EXPECT_TRUE(at_file_end(file));
  // at_file_end asked for more bytes, which emptied the buffer and set source_ended. The buffer's
  // window now starts at offset 8, so going back to 0 has to seek the descriptor and clear
  // source_ended; otherwise the file would still look ended.
  rewind_for_reading(file);
  EXPECT_FALSE(at_file_end(file));
  ASSERT_EQ(read_line(file, buffer), 3u);
  EXPECT_EQ(buffer.substr(0, 3), "one");
}

TEST_F(TextFiles, ReopeningAHandleStartsTheNewFileFromItsStart) {
  test::write_file(dir / "a", "aaa\n");
  test::write_file(dir / "b", "\fbbb\n");
  InputFile file;
  open_for_reading(file, (dir / "a").string());
  std::string buffer(8, ' ');
  read_line(file, buffer);
  open_for_reading(file, (dir / "b").string());
  // Reading "aaa" left after_line_end true. If reset_input did not clear it, the FF would be
  // skipped as part of that line end and this read would return 3, for "bbb", instead of 0.
  EXPECT_EQ(read_line(file, buffer), 0u) << "the FF at the start of the new file ends an empty line";
  EXPECT_EQ(read_line(file, buffer), 3u);
}

TEST_F(TextFiles, WrittenLinesEndWithCrLfAndReachTheDiskWhenFlushed) {
  fs::path name = dir / "saved.txt";
  test::write_file(name, "an older file of that name\n");
  OutputFile out;
  create_for_writing(out, name.string());
  EXPECT_TRUE(file_is_open(out));
  EXPECT_EQ(test::read_file(name), "") << "creating empties an older file";
  write_line(out, "heading");
  write_line_ends(out, 2);
  write_text(out, "text");
  flush_file(out);
  // Read back while out is still open, so the text is there without the help of close_file; the
  // unfinished last line has no line end yet.
  EXPECT_EQ(test::read_file(name), "heading\r\n\r\n\r\ntext");
  write_line(out, "");
  close_file(out);
  EXPECT_FALSE(file_is_open(out));
  EXPECT_EQ(test::read_file(name), "heading\r\n\r\n\r\ntext\r\n");
}

TEST_F(TextFiles, ClosingOnDestructionKeepsWhatWasWritten) {
  fs::path name = dir / "saved.txt";
  {
    OutputFile out;
    create_for_writing(out, name.string());
    // Nothing flushes or closes out in this block, so the destructor at its end has to see to it.
    write_line(out, "kept");
  }
  EXPECT_EQ(test::read_file(name), "kept\r\n");
}

TEST_F(TextFiles, CreatingForWritingFails) {
  OutputFile out;
  expect_failure(FailureKind::missing_file, [&] { create_for_writing(out, (dir / "no-folder" / "x").string()); });
  expect_failure(FailureKind::file_refused, [&] { create_for_writing(out, dir.path().string()); });
  EXPECT_FALSE(file_is_open(out));
}

TEST_F(TextFiles, AWriteTheSystemRefusesIsReported) {
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  OutputFile out;
  create_for_writing(out, "/dev/full");
  // Outside expect_failure: the device /dev/full refuses writes with ENOSPC, but that has to
  // surface at the flush, not here.
  write_line(out, "no room for this");
  expect_failure(FailureKind::file_refused, [&] { flush_file(out); });
  // The failed flush leaves the handle open and usable, so the next refusal is met by close_file.
  write_line(out, "nor for this");
  expect_failure(FailureKind::file_refused, [&] { close_file(out); });
  EXPECT_FALSE(file_is_open(out)) << "the file is closed all the same";
}

}  // namespace
}  // namespace pendrel
