// The position a terminal's command line shows, and the reference of a key
// field as the manual writes it; the searched words' places in a line.
#include "viewer/viewer_position.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "viewer/viewer_search.h"
#include "viewer/viewer_rules.h"

namespace pendrel {
namespace {

// The labels come both padded and bare, since trailing blanks must go before the two separating
// blanks are added. 9 of 7 stands for a count that has run past its total, which reads as END too.
TEST(ViewerPosition, SaysHowFarThroughAndEndOnlyAtTheEnd) {
  struct Case {
    std::string label;
    ViewerProgress progress;
    std::string shown;
  };
  for (const Case& c : std::vector<Case>{
           {"Foreword         ", {40, 100}, "Foreword  40%"},
           {"3.10.2", {0, 7}, "3.10.2  0%"},
           {"3.10.2", {999, 1000}, "3.10.2  99%"},  // not at the end: never 100%
           {"3.10.2", {7, 7}, "3.10.2  END"},
           {"A.18", {9, 7}, "A.18  END"},
           {"", {0, 0}, "END"},  // an empty text
       }) {
    EXPECT_EQ(c.shown, position_text(c.label, c.progress)) << c.label << " " << c.progress.done;
  }
}

// The keys are padded to 11 characters, so each case also checks that reading stops at the first
// blank. Both cases of the v, a letter in place of a chapter number, a P straight after the
// chapter and a point inside a P part are covered.
TEST(ViewerPosition, AKeyFieldAsTheManualWritesTheReference) {
  struct Case {
    std::string key;
    std::string written;
  };
  for (const Case& c : std::vector<Case>{{"C3S10v2P4  ", "3.10.2(4)"},
                                         {"C3S5V4P9   ", "3.5.4(9)"},
                                         {"CAS18V2    ", "A.18.2"},
                                         {"C3S5       ", "3.5"},
                                         {"C12        ", "12"},
                                         {"C3P7       ", "3(7)"},
                                         {"C13S8P2.1  ", "13.8(2.1)"},
                                         {"           ", ""}}) {
    EXPECT_EQ(c.written, manual_form(c.key)) << c.key;
  }
}

TEST(SearchMarks, EveryMatchByTheWordRuleAndPhrasesWithTheirBlanks) {
  struct Case {
    std::string typed;
    std::string line;
    // Each pair is the first character of a match and the one just past its last: "Task" in the
    // first line is 2 to 6.
    std::vector<std::pair<std::size_t, std::size_t>> marks;
  };
  // "tasks", "task_type" and "subtask" give no mark, as a letter or an underscore touching the
  // word makes it part of a longer one. The three blanks in "task   force" lie inside its mark, 4
  // to 16.
  for (const Case& c : std::vector<Case>{
           {"task", "a Task, tasks and TASK", {{2, 6}, {18, 22}}},
           {"task", "task_type subtask", {}},
           {"task force", "the task   force and task force", {{4, 16}, {21, 31}}},
           {"zebra", "no such word", {}},
       }) {
    // The search is built through search_of from an answer, as a typed one would be, with
    // words_cut left false so that matching is not switched off.
    ViewerAnswer answer;
    answer.key = ViewerKey::search;
    answer.words = c.typed;
    LastSearch search = search_of(answer);
    std::vector<std::pair<std::size_t, std::size_t>> got;
    for (const Marked& m : search_marks(c.line, search)) got.emplace_back(m.begin, m.end);
    EXPECT_EQ(c.marks, got) << c.typed << " in " << c.line;
  }
}

}  // namespace
}  // namespace pendrel
