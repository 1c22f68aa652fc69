// B all the way back through a document of 50,000 screens: every screen B
// shows is byte for byte the one shown there on the way forward. The
// screens are not held (they come to some 85 MB each way): the terminal's
// bytes are cut into answers as they are written, each ending with its
// command line, and each is kept as a hash; on a mismatch the run is made
// again to show the two whole.
#include "viewer/document_pager.h"

#include <algorithm>
#include <cstddef>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "console/concat.h"
#include "console/console.h"
#include "support/screen_bytes.h"
#include "support/screens.h"
#include "support/session.h"
#include "support/temp_folder.h"
#include "viewer/save_file.h"

namespace pendrel::test {
namespace {

/// Lines of every kind a screen can be made of, drawn at random: runs of
/// empty lines (some across screen ends), lines of one row, of two rows
/// (79 and 80 characters) and of more than one piece (100 characters), so
/// that screens hold different numbers of lines; some lines ended by CR LF,
/// some followed by a form feed (which a line end takes with it: a screen
/// that starts after one must know that it follows a line end); "needle" a
/// quarter of the way in.
std::string document_of(std::size_t lines) {
  std::mt19937 random(5150);
  std::uniform_int_distribution<int> kind(0, 17);
  std::string doc;
  for (std::size_t i = 0; i < lines; ++i) {
    std::string text = concat("L", std::to_string(i));
    switch (kind(random)) {
      case 0:
      case 1:
      case 2: text.clear(); break;
      case 3: text += std::string(79 - text.size(), 'x'); break;
      case 4: text += std::string(80 - text.size(), 'y'); break;
      case 5: text += std::string(100 - text.size(), 'z'); break;
      default: break;
    }
    if (i == lines / 4 + 7) text = "a needle in the text";
    int end = kind(random);
    doc += concat(text, end == 0 ? "\n\f" : end == 1 ? "\r\n" : "\n");
  }
  return doc;
}

/// What a run wrote for each answer, up to and with the command line after
/// it: hashed, and whole for the answers asked for; whether it drew a screen.
struct Screens {
  std::vector<std::size_t> hashes;
  std::vector<bool> drawn;
  std::map<std::size_t, std::string> whole;
};

/// Where the first command line in `bytes` at or after `from` ends, or npos.
std::size_t command_line_end(std::string_view bytes, std::size_t from) {
  const std::string_view both = "     E[xit]   ";  // how either command line begins
  for (std::size_t at = bytes.find(both, from); at != std::string_view::npos; at = bytes.find(both, at + 1)) {
    if (bytes.substr(at).starts_with(full_cmd)) return at + full_cmd.size();
    if (bytes.substr(at).starts_with(short_cmd)) return at + short_cmd.size();
  }
  return std::string_view::npos;
}

/// Pages `document` as the main menu would with `keys` (then E), cutting
/// what the terminal is given into answers as it comes.
Screens page(const DataSet& data, const std::string& keys, const std::set<std::size_t>& wanted = {}) {
  Screens screens;
  std::string pending;  // the bytes of the answer being written
  auto finish = [&](std::string_view answer) {
    if (wanted.contains(screens.hashes.size())) screens.whole[screens.hashes.size()] = std::string(answer);
    screens.hashes.push_back(std::hash<std::string_view>{}(answer));
    screens.drawn.push_back(answer.find(clear) != std::string_view::npos);
  };
  WriteSink cut = [&](const char* bytes, std::size_t size) -> long {
    std::size_t from = pending.size() < full_cmd.size() ? 0 : pending.size() - full_cmd.size();
    pending.append(bytes, size);
    std::size_t done = 0;
    for (std::size_t end = command_line_end(pending, from); end != std::string::npos;
         end = command_line_end(pending, end)) {
      finish(std::string_view(pending).substr(done, end - done));
      done = end;
    }
    pending.erase(0, done);
    return static_cast<long>(size);
  };
  TempFolder dir = write_data_set(data);
  WorkingDirectory inside(dir);
  std::istringstream typed(keys + "e\n");
  Console console = make_console(typed, cut, 30);
  SaveFile save;
  save.name = "saved.txt";
  set_before_wait(console, [&save] { flush_if_open(save.file); });
  show_document(console, "foreward.doc", "Foreword         ", save);
  flush_console(console);
  close_save_file(save);
  if (!pending.empty()) finish(pending);
  return screens;
}

std::string repeated(const std::string& key, std::size_t times) {
  std::string keys;
  for (std::size_t i = 0; i < times; ++i) keys += key;
  return keys;
}

// Forward to the end with C (a search jumping ahead on the way), then B
// back to the first screen and once more: each screen as it was first shown.
TEST(PagerBackThroughAVeryLongDocument, EachOf50000ScreensAsShownOnTheWayForward) {
  const DataSet data{{{"foreward.doc", document_of(900'000)}}};
  const std::string to_jump = repeated("c\n", 10'000) + "/needle\n";
  // How many screens the way forward shows: C past the end draws none.
  Screens ahead = page(data, to_jump + repeated("c\n", 45'000), {10'001});
  std::size_t count =
      static_cast<std::size_t>(std::find(ahead.drawn.begin(), ahead.drawn.end(), false) - ahead.drawn.begin());
  ASSERT_GE(count, 50'000u);
  ASSERT_LT(count, ahead.drawn.size()) << "the end is reached";
  ASSERT_TRUE(ahead.whole[10'001].starts_with(clear + "a needle")) << "the search jumps to its line";
  const std::string forward = to_jump + repeated("c\n", count - 10'002);
  const std::string keys = forward + repeated("b\n", count);
  Screens both = page(data, keys);
  ASSERT_EQ(2 * count, both.hashes.size());
  for (std::size_t k = 0; k < count; ++k) {
    std::size_t back = count + k;
    std::size_t shown = k + 1 < count ? count - 2 - k : 0;  // the last B, at the first screen, shows it again
    if (both.hashes[back] == both.hashes[shown]) continue;
    Screens whole = page(data, keys, {shown, back});
    ASSERT_TRUE(same_bytes(whole.whole[shown], whole.whole[back]))
        << "B " << k + 1 << " shows screen " << back << ", not screen " << shown;
  }
}

}  // namespace
}  // namespace pendrel::test
