#include "viewer/screen_history.h"

namespace pendrel {

void forget_screens(ScreenHistory& history) {
  history.starts.clear();
  history.current = 0;
}

const ScreenStart& record_screen(ScreenHistory& history, const ScreenStart& start) {
  std::size_t next = history.starts.empty() ? 0 : history.current + 1;
  if (next < history.starts.size() && history.starts[next].line == start.line) {
    history.current = next;
    return history.starts[next];
  }
  history.starts.resize(next);
  history.starts.push_back(start);
  history.current = next;
  return history.starts[next];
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
