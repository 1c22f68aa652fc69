#include "viewer/screen_history.h"

namespace pendrel {

void forget_screens(ScreenHistory& history) {
  history.starts.clear();
  history.current = 0;
}

void record_screen(ScreenHistory& history, const ScreenStart& start) {
  if (history.starts.empty()) {
    history.starts.push_back(start);
    history.current = 0;
    return;
  }
  std::size_t next = history.current + 1;
  if (next < history.starts.size() && history.starts[next].line == start.line) {
    history.current = next;
    return;
  }
  history.starts.resize(next);
  history.starts.push_back(start);
  history.current = next;
}

std::optional<ScreenStart> current_screen(const ScreenHistory& history) {
  if (history.starts.empty()) return std::nullopt;
  return history.starts[history.current];
}

std::optional<ScreenStart> step_back(ScreenHistory& history) {
  if (history.starts.empty()) return std::nullopt;
  if (history.current > 0) --history.current;
  return history.starts[history.current];
}

}  // namespace pendrel
