// A passage as plain text: the display's rules for which lines are shown
// (page footers of bounded passages, runs of empty lines), long lines kept
// whole, the bounds as given, and the failures of a short or missing file.
#include "lookup/passage_text.h"

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "console/concat.h"
#include "console/failure.h"
#include "support/session.h"
#include "support/temp_folder.h"

namespace pendrel {
namespace {
namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

// A chapter file in a folder of its own, removed at the end.
struct ChapterFile {
  test::TempFolder folder;
  std::string name = folder.name("chap01.doc");

  explicit ChapterFile(const std::string& bytes) : folder(test::write_data_set({{{"chap01.doc", bytes}}})) {}
};


const std::string footer = std::string(30, ' ') + "1-2";
// 200 characters: two pieces of the file
const std::string long_line = concat("L", std::string(198, 'x'), "Z");

const Lines chapter = {
    "1.  Title",        // 1
    "",                 // 2
    "1   First line",   // 3
    footer,             // 4
    "",                 // 5
    "",                 // 6
    "",                 // 7
    "",                 // 8
    "",                 // 9
    "2   After a run",  // 10
    long_line,          // 11 and 12
    "3   Last line",    // 13
};

// The passage's text as --show puts it, cut back into its lines.
Lines passage_text(const Passage& passage) {
  InputFile chapter;
  open_for_reading(chapter, passage.chapter_file);
  PassageWalk walk(chapter, passage);
  start_walk(walk);
  std::string text;
  put_passage_text(walk, [&](std::string_view piece) { text += piece; });
  Lines lines;
  for (std::size_t at = 0; at < text.size();) {
    std::size_t end = text.find('\n', at);
    EXPECT_NE(end, std::string::npos) << "the text ends without LF";
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(at, end - at));
    at = end + 1;
  }
  return lines;
}

Passage bounded(int start, int end, const std::string& file) { return {"C1P1       ", false, end, start, file}; }
Passage open_ended(int start, const std::string& file) { return {"C1         ", true, 0, start, file}; }

TEST(PassageText, ABoundedPassageLeavesOutFootersAndLongRunsOfEmptyLines) {
  ChapterFile file(test::crlf_lines(chapter));
  EXPECT_EQ(passage_text(bounded(3, 10, file.name)), (Lines{"1   First line", "", "", "2   After a run"}));
  // The end line is the last line read; start and end on one line give that line.
  EXPECT_EQ(passage_text(bounded(1, 1, file.name)), (Lines{"1.  Title"}));
  // An end line of 0 (the next key is not listed) or before the start shows nothing.
  EXPECT_EQ(passage_text(bounded(3, 0, file.name)), Lines{});
  EXPECT_EQ(passage_text(bounded(3, 2, file.name)), Lines{});
}

TEST(PassageText, AnOpenEndedPassageShowsFootersAndRunsToTheEnd) {
  ChapterFile file(test::crlf_lines(chapter));
  EXPECT_EQ(passage_text(open_ended(3, file.name)),
            (Lines{"1   First line", footer, "", "", "2   After a run", long_line, "3   Last line"}));
}

TEST(PassageText, ALongLineStaysOneLineThoughItCountsAsTwo) {
  ChapterFile file(test::crlf_lines(chapter));
  // Line 12 is the second piece of the long line; line 13 comes after it.
  EXPECT_EQ(passage_text(bounded(11, 13, file.name)), (Lines{long_line, "3   Last line"}));
  EXPECT_EQ(passage_text(bounded(13, 13, file.name)), (Lines{"3   Last line"}));
  // A line of exactly 156 characters is two lines, the second one empty; printed as one.
  std::string full(156, 'f');
  ChapterFile exact(test::crlf_lines({full, "next"}));
  EXPECT_EQ(passage_text(bounded(1, 3, exact.name)), (Lines{full, "next"}));
  EXPECT_EQ(passage_text(bounded(3, 3, exact.name)), (Lines{"next"}));
}

TEST(PassageText, FormFeedsAndCarriageReturnsAreReadAsTheReaderReadsThem) {
  // An FF right after a line end adds nothing; one inside a line ends it.
  ChapterFile file("one\r\n\ftwo\r\nthree\ffour\r\n");
  EXPECT_EQ(passage_text(open_ended(1, file.name)), (Lines{"one", "two", "three", "four"}));
}

TEST(PassageText, FailuresOfTheDataSet) {
  ChapterFile file(test::crlf_lines(chapter));
  auto kind_of = [](const Passage& passage) {
    try {
      passage_text(passage);
    } catch (const Failure& failure) {
      return failure_name(failure.kind);
    }
    return std::string_view("none");
  };
  EXPECT_EQ(kind_of(bounded(0, 5, file.name)), "out_of_range");  // the index does not list the key
  EXPECT_EQ(kind_of(open_ended(0, file.name)), "out_of_range");
  EXPECT_EQ(kind_of(bounded(12, 40, file.name)), "input_ended");  // the file is shorter than the index says
  EXPECT_EQ(kind_of(bounded(40, 41, file.name)), "input_ended");
  EXPECT_EQ(kind_of(bounded(3, 5, file.folder.name("chap02.doc"))), "missing_file");
}

}  // namespace
}  // namespace pendrel
