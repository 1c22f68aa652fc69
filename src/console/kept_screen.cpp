#include "console/kept_screen.h"

#include <string>

#include "console/console.h"

namespace pendrel {
namespace {

// A screen that asks is a menu, a notice or a list: far less than this. One
// written past it is not drawn again, rather than held without bound.
constexpr std::size_t kept_limit = std::size_t{1} << 18;

std::string row_move(const ScreenSize& screen, ScreenRow row) {
  return "\x1b[" + std::to_string(row(screen)) + ";1H";
}

// The kept screen at the console's size, written as it was first written
// but for its moves to rows, which are made at this size.
bool draw_kept(Console& console, KeptScreen& kept) {
  if (!kept.whole) return false;
  if (console.follow_size) console.screen = console.follow_size();
  console.kept = nullptr;
  std::string_view bytes = kept.bytes;
  std::size_t from = 0;
  for (const KeptMove& move : kept.moves) {
    write_text(console, bytes.substr(from, move.at - from));
    write_text(console, row_move(console.screen, move.row));
    from = move.at;
  }
  write_text(console, bytes.substr(from));
  console.kept = &kept;
  return true;
}

}  // namespace

KeepingScreen::KeepingScreen(Console& console)
    : console(console), kept_before(console.kept), draw_before(console.draw_again) {
  if (!console.at_terminal || !reads_single_keys(console)) return;
  console.kept = &kept;
  console.draw_again = [this] { return draw_kept(this->console, kept); };
}

KeepingScreen::~KeepingScreen() {
  console.kept = kept_before;
  console.draw_again = std::move(draw_before);
}

DrawingAgain::DrawingAgain(Console& console, std::function<bool()> draw)
    : console(console), kept_before(console.kept), draw_before(console.draw_again) {
  console.kept = nullptr;
  console.draw_again = std::move(draw);
}

DrawingAgain::~DrawingAgain() {
  console.kept = kept_before;
  console.draw_again = std::move(draw_before);
}

void keep_written(Console& console, std::string_view bytes) {
  KeptScreen& kept = *console.kept;
  if (!kept.whole) return;
  if (kept.bytes.size() + bytes.size() > kept_limit) {
    kept = KeptScreen{};
    kept.whole = false;
    return;
  }
  kept.bytes.append(bytes);
}

void forget_kept_screen(Console& console) {
  if (console.kept) *console.kept = KeptScreen{};
}

void move_to_row(Console& console, ScreenRow row) {
  KeptScreen* kept = console.kept;
  console.kept = nullptr;
  write_text(console, row_move(console.screen, row));
  console.kept = kept;
  if (kept && kept->whole) kept->moves.push_back(KeptMove{kept->bytes.size(), row});
}

void keep_typed_answer(Console& console, std::string_view answer, std::string_view end) {
  if (!console.kept) return;
  keep_written(console, answer);
  keep_written(console, end);
}

bool draw_screen_again(Console& console) {
  if (!console.draw_again || !console.draw_again()) return false;
  flush_console(console);
  return true;
}

}  // namespace pendrel
