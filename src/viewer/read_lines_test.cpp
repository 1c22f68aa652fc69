// The lines read, as runs: after any order of marks (forward, back, jumps
// and overlaps) the runs are the stretches of lines read, none touching
// another, each with the position its first line is read at.
#include "viewer/read_lines.h"

#include <random>
#include <vector>

#include <gtest/gtest.h>

namespace pendrel {
namespace {

// Where line `line` is read, in these tests.
InputPosition place_of(long long line) { return InputPosition{static_cast<std::uint64_t>(line) * 10, true}; }

TEST(ReadLines, RunsAreTheStretchesOfLinesRead) {
  std::mt19937 random(7);
  std::uniform_int_distribution<int> kind(0, 3), length(1, 30);
  std::uniform_int_distribution<long long> anywhere(0, 400);
  for (int round = 0; round < 500; ++round) {
    ReadLines read;
    std::vector<bool> model(2000, false);  // 40 marks of at most 30 lines from at most line 430
    long long at = 0;
    for (int mark = 0; mark < 40; ++mark) {
      // Mostly on from where the last mark ended, as paging goes; else back, or anywhere.
      long long first = kind(random) != 0   ? at
                        : kind(random) == 0 ? std::max(0LL, at - length(random))
                                            : anywhere(random);
      long long end = first + length(random);
      mark_read(read, first, end, place_of(first));
      for (long long l = first; l < end; ++l) model[static_cast<std::size_t>(l)] = true;
      at = end;
    }
    std::vector<ReadRun> expected;
    for (long long l = 0; l < static_cast<long long>(model.size()); ++l) {
      if (!model[static_cast<std::size_t>(l)]) continue;
      if (expected.empty() || expected.back().end != l) expected.push_back({l, l, place_of(l)});
      expected.back().end = l + 1;
    }
    ASSERT_EQ(expected.size(), read.runs.size()) << "round " << round;
    for (std::size_t i = 0; i < expected.size(); ++i) {
      EXPECT_EQ(expected[i].first, read.runs[i].first) << "round " << round << ", run " << i;
      EXPECT_EQ(expected[i].end, read.runs[i].end) << "round " << round << ", run " << i;
      EXPECT_EQ(expected[i].position.offset, read.runs[i].position.offset) << "round " << round << ", run " << i;
    }
  }
}

}  // namespace
}  // namespace pendrel
