// Places as the search names them: the forms read and written back, and the
// run of non-empty lines printed for a line, counted as the search counts
// (a long line once, CR and Ctrl-Z as nothing, an FF ending a line).
#include "lookup/passage_place.h"

#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "catalogue/first_edition.h"
#include "console/concat.h"
#include "support/temp_folder.h"

namespace pendrel {
namespace {

TEST(LinePlace, TheFormsTheSearchWrites) {
  struct {
    const char* text;
    int chapter;
    char annex;
    long long line;
  } good[] = {
      {"Annex B line 18", 0, 'B', 18},    {"Chapter 3 line 7", 3, 0, 7},  {"annex f LINE 1", 0, 'F', 1},
      {"Chapter  14  line  2", 14, 0, 2}, {"Chapter 03 line 7", 3, 0, 7},
  };
  for (const auto& c : good) {
    SCOPED_TRACE(c.text);
    std::optional<LinePlace> place = parse_line_place(c.text, first_edition());
    ASSERT_TRUE(place);
    EXPECT_EQ(place->chapter, c.chapter);
    EXPECT_EQ(place->annex, c.annex);
    EXPECT_EQ(place->line, c.line);
  }
  for (const char* bad : {"Annex G line 1", "Chapter 15 line 1", "Chapter 0 line 1", "Annex B line 0", "Annex B line",
                          "Annex B 18", "AnnexB line 18", "Annex B line 18x", "Annex B line -1", "Chapter 3",
                          "Annex BB line 1", "Annex B line 1234567890123456", ""}) {
    EXPECT_FALSE(parse_line_place(bad, first_edition())) << bad;
  }
  EXPECT_EQ(line_place_text({0, 'B', 18}), "Annex B line 18");
  EXPECT_EQ(line_place_text({3, 0, 7}), "Chapter 3 line 7");
}

const std::string footer = std::string(30, ' ').append("12");

// File lines: 1 "Title", 2 empty, 3..6 a run (4 a footer, 5 a long line),
// 7 empty, 8 "a" and 9 "b" (an FF ends line 8), 10 empty, 11 "last" without a line end.
const std::string file_bytes = std::string("Title\r\n\r\n")
                                   .append("first of the run\r\n")
                                   .append(footer)
                                   .append("\r\n")
                                   .append(200, 'x')
                                   .append("\r\nend \x1A of\r the run\r\n")
                                   .append("\r\na\fb\n\r\nlast");

struct File {
  test::TempFolder folder;
  std::string name = folder.name("chapb.doc");
  File() { std::ofstream(name, std::ios::binary) << file_bytes; }
};

std::pair<LineRun, std::string> run_at(const File& file, bool chapter, long long line) {
  InputFile in;
  open_for_reading(in, file.name);
  std::string text;
  LineRun run = put_line_run(in, chapter, line, [&](std::string_view piece) { text += piece; });
  return {run, text};
}

TEST(LinePlace, TheRunOfNonEmptyLinesThatHoldsTheLine) {
  File file;
  const std::string run = concat("first of the run\n", footer, "\n", std::string(200, 'x'), "\nend  of the run\n");
  for (long long line : {3, 4, 5, 6}) {
    SCOPED_TRACE(line);
    EXPECT_EQ(run_at(file, false, line), std::pair(LineRun::put, run));  // an annex shows its footers
  }
  const std::string in_chapter = concat("first of the run\n", std::string(200, 'x'), "\nend  of the run\n");
  EXPECT_EQ(run_at(file, true, 5), std::pair(LineRun::put, in_chapter));  // a chapter leaves them out
  EXPECT_EQ(run_at(file, false, 1), std::pair(LineRun::put, std::string("Title\n")));
  EXPECT_EQ(run_at(file, false, 9), std::pair(LineRun::put, std::string("a\nb\n")));
  EXPECT_EQ(run_at(file, false, 11), std::pair(LineRun::put, std::string("last\n")));
  EXPECT_EQ(run_at(file, false, 2).first, LineRun::empty_line);
  EXPECT_EQ(run_at(file, false, 10).first, LineRun::empty_line);
  EXPECT_EQ(run_at(file, false, 12).first, LineRun::beyond_end);
}

}  // namespace
}  // namespace pendrel
