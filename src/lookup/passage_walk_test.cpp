// The passage walk: every piece with its line number, its line end and what
// the screen makes of it, the same through a line table as without one; a
// place taken and gone back to; D's restart under the same run of empty lines.
#include "lookup/passage_walk.h"

#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "console/failure.h"
#include "lookup/line_table.h"
#include "support/temp_folder.h"

namespace pendrel {
namespace {

const std::string footer = std::string(30, ' ').append("1-2");

// Lines 1..14 as the walk counts them: the long line is lines 5 and 6.
// (Appended: GCC 12 -Wrestrict at -O3 on operator+.)
const std::string chapter_bytes = std::string("Title\r\n")     // 1
                                      .append("\r\n\r\n\r\n")  // 2, 3, 4
                                      .append(200, 'x')
                                      .append("\r\n")  // 5, 6
                                      .append(footer)
                                      .append("\r\n")      // 7
                                      .append("a\fb\r\n")  // 8, 9: an FF ends a line
                                      .append(1, '\x1A')
                                      .append("c\rd\r\n")      // 10: Ctrl-Z and CR are nothing
                                      .append("\r\n\r\n\r\n")  // 11, 12, 13
                                      .append("end");          // 14, without a line end

struct Seen {
  std::string text;
  long long line;
  bool shown;
  bool footer;
  bool ends_line;
  bool operator==(const Seen&) const = default;
};

std::vector<Seen> walk_all(PassageWalk& walk) {
  std::vector<Seen> seen;
  while (walk_goes_on(walk)) {
    PassagePiece p = next_piece(walk);
    seen.push_back({std::string(p.text), p.line, p.shown, p.footer, p.ends_line});
  }
  return seen;
}

struct Chapter {
  test::TempFolder folder;
  std::string name = folder.name("chap01.doc");
  Chapter() { std::ofstream(name, std::ios::binary) << chapter_bytes; }
};

Passage passage_of(const std::string& name, int start, int end, bool open) {
  Passage p;
  p.key_field = "C1P1       ";
  p.start_line = start;
  p.end_line = end;
  p.open_ended = open;
  p.chapter_file = name;
  return p;
}

TEST(PassageWalk, ReadsEveryPieceWithWhatTheScreenMakesOfIt) {
  Chapter file;
  const std::vector<Seen> bounded = {
      {"Title", 1, true, false, true},
      {"", 2, true, false, true},
      {"", 3, true, false, true},
      {"", 4, false, false, true},  // the third empty line of a run
      {std::string(156, 'x'), 5, true, false, false},
      {std::string(44, 'x'), 6, true, false, true},
      {footer, 7, false, true, true},  // hidden in a bounded passage
      {"a", 8, true, false, true},
      {"b", 9, true, false, true},
      {"cd", 10, true, false, true},
      {"", 11, true, false, true},
      {"", 12, true, false, true},
      {"", 13, false, false, true},
      {"end", 14, true, false, false},
  };
  LineTable table;
  for (LineTable* with : {static_cast<LineTable*>(nullptr), &table, &table}) {  // none, built, then reused
    SCOPED_TRACE(with ? "with a line table" : "without one");
    InputFile chapter;
    open_for_reading(chapter, file.name);
    Passage passage = passage_of(file.name, 1, 14, false);
    passage.line_table = with;
    PassageWalk walk(chapter, passage);
    start_walk(walk);
    EXPECT_EQ(walk_all(walk), bounded);

    Passage open = passage_of(file.name, 6, 0, true);
    open.line_table = with;
    PassageWalk rest(chapter, open);
    start_walk(rest);
    std::vector<Seen> tail = walk_all(rest);
    ASSERT_EQ(tail.size(), 9u);
    EXPECT_EQ(tail[0], bounded[5]);
    EXPECT_EQ(tail[1], (Seen{footer, 7, true, true, true}));  // an open-ended passage shows its footers
    EXPECT_EQ(tail.back(), bounded.back());
  }
}

TEST(PassageWalk, APlaceTakenIsComeBackTo) {
  Chapter file;
  InputFile chapter;
  open_for_reading(chapter, file.name);
  Passage passage = passage_of(file.name, 2, 14, false);
  PassageWalk walk(chapter, passage);
  start_walk(walk);
  next_piece(walk);
  next_piece(walk);
  WalkPlace place = walk_place(walk);  // after lines 2 and 3: a run of two empty lines
  std::vector<Seen> first = walk_all(walk);
  return_to_place(walk, place);
  EXPECT_EQ(walk_all(walk), first);
  EXPECT_FALSE(first.front().shown);  // line 4 is the run's third empty line
}

TEST(PassageWalk, DisplayAgainKeepsTheRunOfEmptyLines) {
  Chapter file;
  InputFile chapter;
  open_for_reading(chapter, file.name);
  Passage passage = passage_of(file.name, 2, 3, false);
  PassageWalk walk(chapter, passage);
  start_walk(walk);
  EXPECT_EQ(walk_all(walk).size(), 2u);
  restart_walk(walk);
  // Deliberate, as on screen: after D the run goes on, so line 2 is its third empty line.
  std::vector<Seen> again = walk_all(walk);
  ASSERT_EQ(again.size(), 2u);
  EXPECT_FALSE(again[0].shown);
  EXPECT_EQ(again[0].line, 2);
}

TEST(PassageWalk, FailuresOfTheStartLine) {
  Chapter file;
  auto kind_of = [&](int start, int end) {
    InputFile chapter;
    open_for_reading(chapter, file.name);
    Passage passage = passage_of(file.name, start, end, false);
    PassageWalk walk(chapter, passage);
    try {
      start_walk(walk);
      walk_all(walk);
    } catch (const Failure& failure) {
      return std::string(failure_name(failure.kind));
    }
    return std::string("none");
  };
  EXPECT_EQ(kind_of(0, 5), "out_of_range");
  EXPECT_EQ(kind_of(20, 21), "input_ended");
  EXPECT_EQ(kind_of(10, 15), "input_ended");  // the passage runs past the end of the file
  EXPECT_EQ(kind_of(14, 14), "none");
}

}  // namespace
}  // namespace pendrel
