// The reader's fast paths change nothing a user sees: the same random
// sessions run through the index load and the chapter dialog once with every
// index line fully checked and every chapter line read, once with plain index
// lines read at a glance and passages reached through the line tables, and
// give the same output, the same report and the same save file. Chapter files
// hold long lines (156 and 157 characters), CR, FF and Ctrl-Z, page footers,
// and may be truncated, empty or missing; index lines take every form; the
// answers look up references anywhere, invalid ones too, and use C, D, S, E.
#include <algorithm>
#include <array>
#include <cctype>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "catalogue/catalogue.h"
#include "catalogue/configuration.h"
#include "catalogue/reference_index.h"
#include "console/failure.h"
#include "lookup/chapter_dialog.h"
#include "lookup/line_table.h"
#include "support/first_edition_keys.h"
#include "support/session.h"
#include "support/string_console.h"
#include "support/temp_folder.h"
#include "viewer/save_file.h"

namespace pendrel::test {
namespace {
namespace fs = std::filesystem;

struct Random {
  std::uint32_t state;
  std::uint32_t next(std::uint32_t bound) {
    state = state * 1664525u + 1013904223u;
    return (state >> 8) % bound;
  }
  bool chance(std::uint32_t in) { return next(in) == 0; }
};

// ---- A random data set -----------------------------------------------------

constexpr int chapters = 3;  // chapter 3 is sometimes missing

std::string random_line(Random& r) {
  static const std::size_t lengths[] = {0,   0,   1,   5,   20,  41,  60,  78,  79, 100,
                                        155, 156, 156, 156, 157, 200, 312, 312, 313};
  std::size_t length = lengths[r.next(std::size(lengths))];
  std::string line;
  if (r.chance(8)) line = std::string(30, ' ') + std::to_string(r.next(1000));  // a page footer
  while (line.size() < length) line += static_cast<char>('a' + r.next(26));
  // Now and then a CR, Ctrl-Z, FF or blank somewhere inside.
  static const char inside[] = {'\r', '\x1a', '\f', ' '};
  for (int i = r.chance(3) ? 1 + static_cast<int>(r.next(3)) : 0; i > 0; --i) {
    line.insert(line.begin() + r.next(static_cast<std::uint32_t>(line.size()) + 1), inside[r.next(4)]);
  }
  static const std::string_view ends[] = {"\r\n", "\r\n", "\n", "\f", "\f", "\r\n\f", "\n\f\f", "\r\n\x1a", "\r\f"};
  return line + std::string(ends[r.next(std::size(ends))]);
}

std::string random_chapter(Random& r) {
  if (r.chance(15)) return "";
  std::string text;
  int lines = 1 + static_cast<int>(r.next(120));
  for (int i = 0; i < lines; ++i) text += random_line(r);
  if (r.chance(4)) text.resize(text.size() - std::min<std::size_t>(text.size(), r.next(200)));  // truncated
  return text;
}

std::vector<int> positions_of(int chapter) {
  std::vector<int> positions;
  for (int p = 0; p < catalogue_size; ++p) {
    if (key_numbers(p).chapter == chapter) positions.push_back(p);
  }
  return positions;
}

// An index line for a key in one of the forms index files use; now and then
// a form that only the full checks read, or one that ends start-up.
std::string index_line(Random& r, int position, int start_line) {
  std::string key = key_text(position);
  if (r.chance(5)) {
    for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  std::string value = std::to_string(start_line);
  switch (r.next(12)) {
    case 0: return key + " A title between 2 words " + value + "\r\n";
    case 1: return key + "    000" + value + "\r\n";
    case 2: return key + " +" + value + "\r\n";
    case 3: return key + ": " + value + " end\r\n";
    case 4: return key + "\t" + value + "\r\n";  // no blank before the value: fails at start-up
    default: return key + std::string(12 - key.size(), ' ') + value + "\r\n";
  }
}

struct RandomManual {
  std::array<std::string, chapters> chapter_text;
  std::array<bool, chapters> present{};
  std::string index;
  std::array<bool, catalogue_size> listed{};
};

RandomManual random_manual(Random& r) {
  RandomManual data;
  for (int c = 0; c < chapters; ++c) {
    data.chapter_text[static_cast<std::size_t>(c)] = random_chapter(r);
    data.present[static_cast<std::size_t>(c)] = c < 2 || !r.chance(6);
  }
  bool break_start_up = r.chance(20);
  for (int c = 1; c <= chapters; ++c) {
    // Start lines in the file's own count and now and then beyond it.
    const std::string& text = data.chapter_text[static_cast<std::size_t>(c - 1)];
    auto lines = static_cast<std::uint32_t>(std::count(text.begin(), text.end(), '\n') + 1);
    for (int position : positions_of(c)) {
      if (r.chance(20)) continue;  // not listed: start line 0
      data.listed[static_cast<std::size_t>(position)] = true;
      int start_line = 1 + static_cast<int>(r.chance(40) ? lines + r.next(5) : r.next(lines));
      std::string line = index_line(r, position, start_line);
      if (!break_start_up && line.find('\t') != std::string::npos) line[line.find('\t')] = ' ';
      data.index += line;
    }
  }
  if (break_start_up && r.chance(2)) data.index += "C1P1 -5\r\n";
  return data;
}

// The files of a random manual that these sessions read; a missing chapter has no file.
DataSet data_set_of(const RandomManual& manual) {
  DataSet data{{{"index.doc", manual.index}, {"chapter.mnu", "Chapter menu\r\n"}}};
  for (int c = 0; c < chapters; ++c) {
    if (manual.present[static_cast<std::size_t>(c)])
      data.files["docs/chap0" + std::to_string(c + 1) + ".doc"] = manual.chapter_text[static_cast<std::size_t>(c)];
  }
  return data;
}

// A chapter file written anew after a first look at it: a later modification time, as an edit would give.
void rewrite_chapter(const fs::path& dir, int chapter, const std::string& text) {
  fs::path name = dir / ("docs/chap0" + std::to_string(chapter) + ".doc");
  if (!fs::exists(name)) return;
  auto time = fs::last_write_time(name);
  write_file(name, text);
  fs::last_write_time(name, time + std::chrono::seconds(1));
}

// ---- Random answers ----------------------------------------------------------

std::string random_lookup(Random& r, const RandomManual& data) {
  std::string answers;
  if (r.chance(6)) {
    // A chapter outside 1..14 asks the questions again; the others get the report and its pause.
    static const std::string_view invalid[] = {"15\n\n\n1\n99\n\n", "1\n99\n\n", "2\n1\nx\n", "x\n\n\n", "1\n1.99\n\n"};
    return std::string(invalid[r.next(std::size(invalid))]) + "\n";
  }
  std::vector<int> positions = positions_of(1 + static_cast<int>(r.next(chapters)));
  int position = positions[r.next(static_cast<std::uint32_t>(positions.size()))];
  KeyNumbers k = key_numbers(position);
  answers = std::to_string(k.chapter) + "\n";
  if (k.section) answers += std::to_string(k.section) + (k.subsection ? "." + std::to_string(k.subsection) : "");
  answers += "\n";
  if (k.paragraph) answers += std::to_string(k.paragraph);
  answers += "\n";
  if (!data.listed[static_cast<std::size_t>(position)]) return answers + "\n";  // the report's pause
  static const std::string_view commands[] = {"c\n", "\n", "C\n", "d\n", "s\n", "S\n", "xyz\n", "0123456789ab\n"};
  int count = static_cast<int>(r.next(6));
  for (int i = 0; i < count; ++i) answers += commands[r.next(std::size(commands))];
  return answers + "e\n";
}

std::string random_dialog(Random& r, const RandomManual& data) {
  std::string answers;
  int lookups = 1 + static_cast<int>(r.next(5));
  for (int i = 0; i < lookups; ++i) {
    if (i > 0) answers += "n\n";
    answers += random_lookup(r, data);
  }
  return answers + "y\n";
}

// ---- Running a session both ways ---------------------------------------------

struct Outcome {
  std::string output;
  std::string report;  // the unhandled failure's two lines; empty when none
  std::optional<std::string> saved;
};

enum class Paths { read_everything, fast };

// Start-up's index load, then two chapter dialogs; between them the chapter
// 1 file may be written anew.
Outcome run(const fs::path& dir, const RandomManual& data, const std::optional<std::string>& changed_chapter,
            const std::string& typed, Paths paths) {
  write_data_set_into(dir, data_set_of(data));
  fs::remove(dir / "saved.txt");
  Settings settings;
  settings.index_file = (dir / "index.doc").string();
  settings.document_directory = (dir / "docs").string() + "/";
  settings.chapter_menu_file = (dir / "chapter.mnu").string();
  settings.save_file = (dir / "saved.txt").string();
  StringConsole terminal(typed);
  SaveFile save;
  save.name = settings.save_file;
  set_before_wait(terminal.console, [&save] { flush_if_open(save.file); });
  ChapterLineTables tables;
  ChapterLineTables* in_use = paths == Paths::fast ? &tables : nullptr;
  Outcome outcome;
  try {
    ReferenceIndex index = load_reference_index(
        settings, first_edition(), paths == Paths::fast ? IndexReading::fast : IndexReading::fully_checked);
    run_chapter_dialog(terminal.console, settings, index, save, in_use);
    if (changed_chapter) rewrite_chapter(dir, 1, *changed_chapter);
    run_chapter_dialog(terminal.console, settings, index, save, in_use);
  } catch (const Failure& failure) {
    outcome.report = std::string(failure_name(failure.kind)) + "\n" + report_second_line(failure);
  }
  close_save_file(save);
  flush_console(terminal.console);
  outcome.output = terminal.written();
  if (fs::exists(dir / "saved.txt")) outcome.saved = read_file(dir / "saved.txt");
  return outcome;
}

TEST(FastPaths, RandomSessionsGiveTheSameOutputReportAndSaveFile) {
  int ended_by_failure = 0;
  int saved = 0;
  for (std::uint32_t seed = 1; seed <= 300; ++seed) {
    Random r{seed};
    RandomManual data = random_manual(r);
    std::optional<std::string> changed;
    if (r.chance(3)) changed = random_chapter(r);
    std::string typed = random_dialog(r, data) + random_dialog(r, data);
    TempFolder dir;
    Outcome read = run(dir, data, changed, typed, Paths::read_everything);
    Outcome fast = run(dir, data, changed, typed, Paths::fast);
    ASSERT_TRUE(same_bytes(read.output, fast.output)) << "seed " << seed;
    ASSERT_EQ(read.report, fast.report) << "seed " << seed;
    ASSERT_EQ(read.saved, fast.saved) << "seed " << seed;
    ended_by_failure += !read.report.empty();
    saved += read.saved.has_value();
  }
  // The sessions reach both ends: some end with a report, most do not; some save.
  EXPECT_GT(ended_by_failure, 10);
  EXPECT_LT(ended_by_failure, 200);
  EXPECT_GT(saved, 10);
}

// A chapter file changed between two lookups of one run: the second lookup
// shows the new text, from the new place of its start line.
TEST(FastPaths, AChapterFileChangedBetweenTwoLookupsIsReadAfresh) {
  RandomManual data;
  data.chapter_text[0] = "C1 heading\r\nold first\r\nold second\r\nold third\r\n";
  data.present = {true, false, false};
  data.index = "C1 1\r\nC1P1 3\r\nC1P2 4\r\n";
  // Same size, lines ending in other places.
  const std::string changed = "C1 heading\r\nnew\r\nnew second one\r\nnew third 3\r\n";
  ASSERT_EQ(changed.size(), data.chapter_text[0].size());
  const std::string typed = "1\n\n1\ne\ny\n1\n\n1\ne\ny\n";
  TempFolder dir;
  Outcome read = run(dir, data, changed, typed, Paths::read_everything);
  Outcome fast = run(dir, data, changed, typed, Paths::fast);
  EXPECT_TRUE(same_bytes(read.output, fast.output));
  EXPECT_EQ(read.report, "");
  EXPECT_NE(fast.output.find("old second"), std::string::npos);
  EXPECT_NE(fast.output.find("new second one"), std::string::npos);
}

}  // namespace
}  // namespace pendrel::test
