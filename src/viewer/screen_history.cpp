#include "viewer/screen_history.h"

#include <algorithm>

namespace pendrel {
namespace {

constexpr std::uint64_t run_bits = 15;
constexpr std::uint64_t longest_run = (std::uint64_t{1} << run_bits) - 1;
constexpr std::uint64_t line_end_bit = std::uint64_t{1} << run_bits;

// Kept starts before the array takes room for all it may hold at once, so
// that it is never copied while large.
constexpr std::size_t starts_before_reserve = 4096;

PackedStart pack(const ScreenStart& start) {
  auto run = static_cast<std::uint64_t>(std::max(start.empty_run.length, 0LL));
  return {start.position.offset, static_cast<std::uint64_t>(start.line) << (run_bits + 1) |
                                     (start.position.after_line_end ? line_end_bit : 0) | std::min(run, longest_run)};
}

ScreenStart unpack(const PackedStart& packed) {
  ScreenStart start;
  start.position = {packed.offset, (packed.line_and_run & line_end_bit) != 0};
  start.line = static_cast<long long>(packed.line_and_run >> (run_bits + 1));
  start.empty_run.length = static_cast<long long>(packed.line_and_run & longest_run);
  return start;
}

// Whether screen `screen` had the short command line.
bool had_short_line(const ScreenHistory& history, std::size_t screen) {
  const auto& changes = history.short_changes;
  auto upto = std::upper_bound(changes.begin(), changes.end(), screen);
  return (upto - changes.begin()) % 2 == 1;
}

// The jump at screen `screen`, or nullptr.
const JumpStart* jump_at(const ScreenHistory& history, std::size_t screen) {
  auto at = std::lower_bound(history.jumps.begin(), history.jumps.end(), screen,
                             [](const JumpStart& j, std::size_t s) { return j.screen < s; });
  return at != history.jumps.end() && at->screen == screen ? &*at : nullptr;
}

// The last jump at or before screen `screen`, or nullptr.
const JumpStart* jump_before(const ScreenHistory& history, std::size_t screen) {
  auto after = std::upper_bound(history.jumps.begin(), history.jumps.end(), screen,
                                [](std::size_t s, const JumpStart& j) { return s < j.screen; });
  return after == history.jumps.begin() ? nullptr : &*(after - 1);
}

// Keeps every other kept start once too many are kept: twice as far apart.
void thin_out(ScreenHistory& history) {
  auto& spaced = history.spaced;
  if (spaced.size() <= most_kept_starts) return;
  std::size_t kept = 0;
  for (std::size_t i = 0; i < spaced.size(); i += 2) spaced[kept++] = spaced[i];
  spaced.resize(kept);
  history.spacing *= 2;
}

// The size screen `screen` was shown at; nullopt: the size the screen has now.
std::optional<ScreenSize> size_of(const ScreenHistory& history, std::size_t screen) {
  const auto& sizes = history.sizes;
  auto after = std::upper_bound(sizes.begin(), sizes.end(), screen,
                                [](std::size_t s, const SizeChange& c) { return s < c.from; });
  if (after == sizes.begin()) return std::nullopt;
  return (after - 1)->size;
}

// Where screen `screen` began: found by the last fill, or filled again from
// the kept start at or before it, each start on the way held for the next B.
// Every screen after a kept one up to the next kept one followed the screen
// before it.
ScreenStart start_of(ScreenHistory& history, std::size_t screen, const ScreenAfter& screen_after) {
  if (screen < history.filled_from || screen - history.filled_from >= history.filled.size()) {
    std::size_t from = screen / history.spacing * history.spacing;  // screen 0 is always kept
    ScreenStart start = unpack(history.spaced[screen / history.spacing]);
    if (const JumpStart* jump = jump_before(history, screen); jump && jump->screen > from) {
      from = jump->screen;
      start = unpack(jump->start);
    }
    history.filled.clear();
    history.filled_from = from;
    history.filled.push_back(start);
    for (std::size_t s = from; s < screen; ++s) {
      history.filling = size_of(history, s);
      history.filled.push_back(start = screen_after(start));
    }
    history.filling.reset();
  }
  ScreenStart start = history.filled[screen - history.filled_from];
  start.short_line = had_short_line(history, screen);
  return start;
}

// Forgets screen `next` and every one after it.
void forget_from(ScreenHistory& history, std::size_t next) {
  history.spaced.resize((next + history.spacing - 1) / history.spacing);
  auto& jumps = history.jumps;
  jumps.erase(std::lower_bound(jumps.begin(), jumps.end(), next,
                               [](const JumpStart& j, std::size_t s) { return j.screen < s; }),
              jumps.end());
  auto& changes = history.short_changes;
  changes.erase(std::lower_bound(changes.begin(), changes.end(), next), changes.end());
  auto& filled = history.filled;
  filled.resize(history.filled_from < next ? std::min(filled.size(), next - history.filled_from) : 0);
}

}  // namespace

void forget_screens(ScreenHistory& history) { history = ScreenHistory{}; }

ScreenStart record_screen(ScreenHistory& history, const ScreenStart& start, long long after_current) {
  std::size_t next = history.count == 0 ? 0 : history.current + 1;
  if (next < history.count) {
    const JumpStart* jump = jump_at(history, next);
    if ((jump ? unpack(jump->start).line : after_current) == start.line) {
      history.current = next;
      history.shown = jump ? unpack(jump->start) : start;
      history.shown.short_line = had_short_line(history, next);
      return history.shown;
    }
    forget_from(history, next);  // the screens after the one now shown
  }
  if (next > 0 && start.line != after_current) history.jumps.push_back({next, pack(start)});
  if (next % history.spacing == 0) {
    if (history.spaced.size() == starts_before_reserve) history.spaced.reserve(most_kept_starts + 1);
    history.spaced.push_back(pack(start));
    thin_out(history);
  }
  if (start.short_line != (next > 0 && had_short_line(history, next - 1))) history.short_changes.push_back(next);
  history.count = next + 1;
  history.current = next;
  history.shown = start;
  return history.shown;
}

void resize_screens(ScreenHistory& history, const ScreenSize& before, const ScreenSize& now) {
  if (history.count == 0 || before == now) return;
  forget_from(history, history.current + 1);
  history.count = history.current + 1;
  auto& sizes = history.sizes;
  if (sizes.empty()) sizes.push_back({0, before});
  while (!sizes.empty() && sizes.back().from >= history.current) sizes.pop_back();
  sizes.push_back({history.current, now});
}

std::optional<ScreenStart> current_screen(const ScreenHistory& history) {
  if (history.count == 0) return std::nullopt;
  return history.shown;
}

std::optional<ScreenStart> step_back(ScreenHistory& history, const ScreenAfter& screen_after) {
  if (history.count == 0) return std::nullopt;
  if (history.current > 0) {
    --history.current;
    history.shown = start_of(history, history.current, screen_after);
    // A screen shown at a size the screen no longer has is shown at the size
    // now: the screens after it no longer follow it.
    if (!history.sizes.empty()) {
      ScreenSize now = history.sizes.back().size;
      if (std::optional<ScreenSize> was = size_of(history, history.current); was && !(*was == now)) {
        resize_screens(history, *was, now);
      }
    }
  }
  return history.shown;
}

}  // namespace pendrel
