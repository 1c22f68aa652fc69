// The screen history over a made-up text whose screens hold different
// numbers of lines: B finds every start again from the kept ones, however
// many screens were shown, while the starts kept stay few.
#include "viewer/screen_history.h"

#include <cstdint>
#include <optional>
#include <vector>

#include <gtest/gtest.h>


namespace pendrel {
namespace {

// A screen of the made-up text holds 15 to 21 lines, by where it begins.
ScreenStart after(const ScreenStart& start) {
  long long lines = 15 + start.line % 7;
  ScreenStart next;
  next.line = start.line + lines;
  next.position.offset = static_cast<std::uint64_t>(next.line) * 10;
  next.empty_run.length = next.line % 3;
  return next;
}

bool same_start(const ScreenStart& a, const ScreenStart& b) {
  return same_position(a.position, b.position) && a.line == b.line && a.empty_run.length == b.empty_run.length &&
         a.short_line == b.short_line;
}

std::size_t spaced_starts(const ScreenHistory& history) {
  std::size_t n = 0;
  for (const KeptStart& k : history.kept) n += k.jump ? 0 : 1;
  return n;
}

// 10,000 screens forward (one a search jump, some under the short command
// line), then B back to the first: each start as it was recorded, each
// filled again from at most `spacing` - 1 screens before it.
TEST(ScreenHistory, BackToTheFirstOfManyScreensFindsEveryStart) {
  ScreenHistory history;
  std::vector<ScreenStart> recorded;
  ScreenStart start;
  for (int i = 0; i < 10000; ++i) {
    long long after_current = start.line;
    if (i == 5000) start = ScreenStart{{123457, true}, start.line + 1000, {}, false};  // a search hit further on
    start.short_line = (i >= 3000 && i < 3100) || i % 997 == 0;
    ScreenStart got = record_screen(history, start, after_current);
    ASSERT_TRUE(same_start(start, got));
    recorded.push_back(start);
    start = after(start);
  }
  EXPECT_LE(spaced_starts(history), most_spaced_starts);
  EXPECT_EQ(1u, history.kept.size() - spaced_starts(history));
  int filled = 0;
  ScreenAfter counted = [&filled](const ScreenStart& s) {
    ++filled;
    return after(s);
  };
  for (std::size_t i = recorded.size() - 1; i-- > 0;) {
    filled = 0;
    std::optional<ScreenStart> back = step_back(history, counted);
    ASSERT_TRUE(back.has_value());
    ASSERT_TRUE(same_start(recorded[i], *back)) << "screen " << i;
    ASSERT_LT(static_cast<std::size_t>(filled), history.spacing) << "screen " << i;
  }
  std::optional<ScreenStart> first = step_back(history, counted);
  ASSERT_TRUE(first.has_value());
  EXPECT_TRUE(same_start(recorded[0], *first));
}

// After B, C on is the screen that follows, as first recorded (its command
// line included); a screen that does not follow forgets the ones after.
TEST(ScreenHistory, OnAfterBackKeepsTheScreensAJumpForgetsThem) {
  ScreenHistory history;
  std::vector<ScreenStart> recorded;
  ScreenStart start;
  for (int i = 0; i < 40; ++i) {
    start.short_line = i == 20;
    record_screen(history, start, start.line);
    recorded.push_back(start);
    start = after(start);
  }
  for (int i = 0; i < 30; ++i) step_back(history, after);
  ASSERT_EQ(9u, history.current);
  for (std::size_t i = 10; i < 25; ++i) {
    ScreenStart again = recorded[i];
    again.short_line = false;  // a screen shown again gets the command line it first had
    ASSERT_TRUE(same_start(recorded[i], record_screen(history, again, again.line))) << "screen " << i;
  }
  EXPECT_EQ(40u, history.count);
  // A jump from screen 24: the screens after it are forgotten, B comes back to 24.
  ScreenStart hit{{99991, false}, recorded[30].line + 3, {}, false};
  record_screen(history, hit, recorded[25].line);
  EXPECT_EQ(26u, history.count);
  std::optional<ScreenStart> back = step_back(history, after);
  ASSERT_TRUE(back.has_value());
  EXPECT_TRUE(same_start(recorded[24], *back));
  // C from 24 is no longer the jump: it is recorded anew.
  ScreenStart on = recorded[25];
  EXPECT_TRUE(same_start(on, record_screen(history, on, on.line)));
  EXPECT_EQ(26u, history.count);
  forget_screens(history);
  EXPECT_FALSE(current_screen(history).has_value());
  EXPECT_FALSE(step_back(history, after).has_value());
}

}  // namespace
}  // namespace pendrel
