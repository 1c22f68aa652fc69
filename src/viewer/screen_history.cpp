#include "viewer/screen_history.h"

#include <algorithm>

namespace pendrel {
namespace {

// Whether screen `screen` had the short command line.
bool had_short_line(const ScreenHistory& history, std::size_t screen) {
  const auto& changes = history.short_changes;
  auto upto = std::upper_bound(changes.begin(), changes.end(), screen);
  return (upto - changes.begin()) % 2 == 1;
}

std::size_t count_spaced(const std::vector<KeptStart>& kept) {
  return static_cast<std::size_t>(std::count_if(kept.begin(), kept.end(), [](const KeptStart& k) { return !k.jump; }));
}

// Keeps starts twice as far apart once too many are kept; jumps stay.
void thin_out(ScreenHistory& history) {
  if (history.spaced <= most_spaced_starts) return;
  history.spacing *= 2;
  std::erase_if(history.kept, [&](const KeptStart& k) { return !k.jump && k.screen % history.spacing != 0; });
  history.spaced = count_spaced(history.kept);
}

// Where screen `screen` began: from the kept start at or before it, the
// screens between filled again. Every screen after a kept one up to the
// next kept one followed the screen before it.
ScreenStart start_of(const ScreenHistory& history, std::size_t screen, const ScreenAfter& screen_after) {
  auto after = std::upper_bound(history.kept.begin(), history.kept.end(), screen,
                                [](std::size_t s, const KeptStart& k) { return s < k.screen; });
  const KeptStart& from = *(after - 1);  // screen 0 is always kept
  ScreenStart start = from.start;
  for (std::size_t s = from.screen; s < screen; ++s) start = screen_after(start);
  start.short_line = had_short_line(history, screen);
  return start;
}

const KeptStart* kept_at(const ScreenHistory& history, std::size_t screen) {
  auto at = std::lower_bound(history.kept.begin(), history.kept.end(), screen,
                             [](const KeptStart& k, std::size_t s) { return k.screen < s; });
  return at != history.kept.end() && at->screen == screen ? &*at : nullptr;
}

}  // namespace

void forget_screens(ScreenHistory& history) { history = ScreenHistory{}; }

ScreenStart record_screen(ScreenHistory& history, const ScreenStart& start, long long after_current) {
  std::size_t next = history.count == 0 ? 0 : history.current + 1;
  if (next < history.count) {
    const KeptStart* kept = kept_at(history, next);
    bool jump = kept != nullptr && kept->jump;
    if ((jump ? kept->start.line : after_current) == start.line) {
      history.current = next;
      history.shown = kept != nullptr ? kept->start : start;
      history.shown.short_line = had_short_line(history, next);
      return history.shown;
    }
  }
  if (next < history.count) {
    // The screens after the one now shown are forgotten.
    auto& kept = history.kept;
    kept.erase(std::lower_bound(kept.begin(), kept.end(), next,
                                [](const KeptStart& k, std::size_t s) { return k.screen < s; }),
               kept.end());
    auto& changes = history.short_changes;
    changes.erase(std::lower_bound(changes.begin(), changes.end(), next), changes.end());
    history.spaced = count_spaced(kept);
  }
  bool jump = next > 0 && start.line != after_current;
  if (jump || next % history.spacing == 0) {
    history.kept.push_back({next, start, jump});
    if (!jump) ++history.spaced;
  }
  if (start.short_line != (next > 0 && had_short_line(history, next - 1))) history.short_changes.push_back(next);
  history.count = next + 1;
  history.current = next;
  history.shown = start;
  thin_out(history);
  return history.shown;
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
  }
  return history.shown;
}

}  // namespace pendrel
