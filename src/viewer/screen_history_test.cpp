// The screen history over a made-up text whose screens hold different
// numbers of lines: B finds every start again from the kept ones, however
// many screens were shown, filling few screens a B, while the starts kept
// stay bounded.
#include "viewer/screen_history.h"

#include <cstdint>
#include <optional>
#include <string>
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

// 10,000 screens forward (one a search jump, some under the short command
// line), then B back to the first: each start as it was recorded, each
// filled again from at most `spacing` - 1 screens before it, and the whole
// way back filling each screen at most once.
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
  EXPECT_LE(history.spaced.size(), most_kept_starts);
  EXPECT_EQ(first_screen_spacing, history.spacing);
  EXPECT_EQ(1u, history.jumps.size());
  int filled = 0;
  std::size_t all_filled = 0;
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
    all_filled += static_cast<std::size_t>(filled);
  }
  EXPECT_LT(all_filled, recorded.size());
  std::optional<ScreenStart> first = step_back(history, counted);
  ASSERT_TRUE(first.has_value());
  EXPECT_TRUE(same_start(recorded[0], *first));
}

// Past most_kept_starts kept starts they are kept twice as far apart: the
// array stays bounded, and B still finds every start, from the last screen
// back to the first, filling fewer screens a B than the spacing.
TEST(ScreenHistory, StartsKeptFurtherApartPastTheMostStillGiveEveryStart) {
  ScreenHistory history;
  std::vector<long long> lines;  // the first line of each screen: its start follows from it
  ScreenStart start;
  const std::size_t screens = most_kept_starts * first_screen_spacing + 1000;
  for (std::size_t i = 0; i < screens; ++i) {
    record_screen(history, start, start.line);
    lines.push_back(start.line);
    start = after(start);
  }
  EXPECT_EQ(2 * first_screen_spacing, history.spacing);
  EXPECT_LE(history.spaced.size(), most_kept_starts);
  std::size_t all_filled = 0;
  ScreenAfter counted = [&all_filled](const ScreenStart& s) {
    ++all_filled;
    return after(s);
  };
  for (std::size_t i = screens - 1; i-- > 0;) {
    std::size_t before = all_filled;
    std::optional<ScreenStart> back = step_back(history, counted);
    ASSERT_TRUE(back.has_value());
    ScreenStart expected = i == 0 ? ScreenStart{} : after(ScreenStart{{}, lines[i - 1], {}, false});
    ASSERT_TRUE(same_start(expected, *back)) << "screen " << i;
    ASSERT_LT(all_filled - before, history.spacing) << "screen " << i;
  }
  EXPECT_LT(all_filled, screens);
}

// Every field of a start comes back from the compact array as it went in:
// offsets past 4 GiB, line counts past 2^32, either line-end flag; a run of
// empty lines longer than the array holds comes back as a run that still
// hides the next empty line.
TEST(ScreenHistory, AStartComesBackWholeFromTheCompactArray) {
  auto far_after = [](const ScreenStart& s) {
    constexpr long long step = 1'000'000'000'000LL;
    ScreenStart next;
    next.line = s.line + step;
    next.position = {static_cast<std::uint64_t>(next.line) * 1000 + 3, next.line / step % 3 == 1};
    next.empty_run.length =
        std::vector<long long>{0, 1, 2, 40000, 32767}[static_cast<std::size_t>(next.line / step % 5)];
    return next;
  };
  ScreenHistory history;
  std::vector<ScreenStart> recorded;
  ScreenStart start;
  for (int i = 0; i < 3 * static_cast<int>(first_screen_spacing) + 5; ++i) {
    record_screen(history, start, start.line);
    recorded.push_back(start);
    start = far_after(start);
  }
  for (std::size_t i = recorded.size() - 1; i-- > 0;) {
    ScreenStart back = *step_back(history, far_after);
    SCOPED_TRACE("screen " + std::to_string(i));
    ASSERT_TRUE(same_position(recorded[i].position, back.position));
    ASSERT_EQ(recorded[i].line, back.line);
    EmptyRun want = recorded[i].empty_run, got = back.empty_run;
    if (got.length != want.length) {
      ASSERT_EQ(32767, got.length) << "of " << want.length;
    }
    ASSERT_EQ(counts_as_shown(want, true), counts_as_shown(got, true));
  }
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

// B fills a run of screens and holds their starts; a search jump from one
// of them forgets those after it, so that B over the new screens finds
// them, not the ones held.
TEST(ScreenHistory, AJumpAfterGoingBackForgetsTheStartsHeldForB) {
  ScreenHistory history;
  ScreenStart start;
  for (int i = 0; i < 40; ++i) {
    record_screen(history, start, start.line);
    start = after(start);
  }
  for (int i = 0; i < 9; ++i) step_back(history, after);  // to screen 30: 16 to 30 are held
  for (int i = 0; i < 6; ++i) step_back(history, after);  // to screen 24
  ASSERT_EQ(24u, history.current);
  std::vector<ScreenStart> again{*current_screen(history)};
  ScreenStart hit{{77777, true}, again.back().line + 5000, {}, false};
  record_screen(history, hit, after(again.back()).line);
  again.push_back(hit);
  for (int i = 0; i < 3; ++i) {
    ScreenStart on = after(again.back());
    record_screen(history, on, on.line);
    again.push_back(on);
  }
  ASSERT_EQ(29u, history.count);
  for (std::size_t i = again.size() - 1; i-- > 0;) {
    ASSERT_TRUE(same_start(again[i], *step_back(history, after))) << "screen " << 24 + i;
  }
}

// A resize: the screen shown keeps its start, B finds the screens before
// it at the size they were shown at (20 screens, past a kept start), and a
// screen gone back to across the resize is shown at the size now, so the
// screens after it follow it at that size.
TEST(ScreenHistory, AfterAResizeTheScreensBeforeAreFoundAtTheirOwnSize) {
  ScreenHistory history;
  const ScreenSize small{24, 80};
  const ScreenSize tall{40, 80};
  ScreenSize now = small;
  // A screen holds its size's page of lines: 21 at 24 rows, 37 at 40.
  ScreenAfter fill = [&history, &now](const ScreenStart& s) {
    ScreenStart next;
    next.line = s.line + history.filling.value_or(now).rows - 3;
    next.position.offset = static_cast<std::uint64_t>(next.line) * 10;
    return next;
  };
  ScreenStart start;
  auto forward = [&] {
    long long after_current = start.line;
    record_screen(history, start, after_current);
    history.filling.reset();
    start = fill(start);
  };
  for (int i = 0; i < 20; ++i) forward();  // screens 0 to 19 at 24 rows; the last begins at 19 * 21
  resize_screens(history, small, tall);
  now = tall;
  EXPECT_EQ(20u, history.count);
  for (long long screen = 18; screen >= 17; --screen) {
    std::optional<ScreenStart> back = step_back(history, fill);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(screen * 21, back->line);
  }
  // Screen 17 is shown at 40 rows now: the next begins 37 lines on.
  EXPECT_EQ(18u, history.count);
  start = ScreenStart{};
  start.line = 17 * 21 + 37;
  start.position.offset = static_cast<std::uint64_t>(start.line) * 10;
  forward();
  EXPECT_EQ(19u, history.count);
  std::optional<ScreenStart> back = step_back(history, fill);
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(17 * 21, back->line);
  back = step_back(history, fill);
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(16 * 21, back->line);
}

}  // namespace
}  // namespace pendrel
