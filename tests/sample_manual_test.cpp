// The bundled sample manual: it is what the generator makes, every reference
// starts on the empty line just before its own heading or numbered paragraph,
// its files keep the shapes that the reader's screens need, and a looked-up
// passage and every document's last screen show as they should.
#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "catalogue/catalogue.h"
#include "catalogue/configuration.h"
#include "catalogue/documents.h"
#include "catalogue/reference_index.h"
#include "console/concat.h"
#include "console/input_file.h"
#include "console/line_input.h"
#include "lookup/passage_lines.h"
#include "lookup/reference_key.h"
#include "support/first_edition_keys.h"
#include "support/sample_copy.h"
#include "support/screen_bytes.h"
#include "support/session.h"
#include "support/shell_run.h"
#include "viewer/document_pager.h"

namespace pendrel::test {
namespace {
namespace fs = std::filesystem;

const fs::path sample_dir = PENDREL_SAMPLE_DIR;

std::map<std::string, std::string> files_under(const fs::path& root) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (entry.is_regular_file()) files[fs::relative(entry.path(), root).generic_string()] = read_file(entry.path());
  }
  return files;
}

/// The sample's own files with their bytes; anything else a user left in sample/ is not looked at.
std::map<std::string, std::string> sample_files() {
  std::map<std::string, std::string> files;
  for (const std::string& name : sample_file_names()) {
    if (fs::exists(sample_dir / name)) files[name] = read_file(sample_dir / name);
  }
  return files;
}

/// The files of sample/ that git tracks, or nullopt outside a git checkout.
std::optional<std::vector<std::string>> tracked_sample_files() {
  std::string command = "git -C '" + sample_dir.string() + "' ls-files 2>/dev/null";
  test::ShellRun git = test::run_shell(command);
  if (git.status != 0 || git.output.empty()) return std::nullopt;
  const std::string& text = git.output;
  std::vector<std::string> names;
  for (std::size_t at = 0; at < text.size();) {
    std::size_t end = text.find('\n', at);
    std::string line = text.substr(at, end - at);
    at = end == std::string::npos ? text.size() : end + 1;
    names.push_back(line);
  }
  std::sort(names.begin(), names.end());
  return names;
}

/// The lines of a text as the reader's line input splits them (LF and FF end
/// a line, CR is dropped), each read whole.
std::vector<std::string> raw_lines(const std::string& bytes) {
  LineInput in = text_input(bytes);
  std::vector<char> buffer(1 << 16);
  std::vector<std::string> lines;
  for (std::size_t n; (n = take_line(in, buffer)) != no_line_left;) lines.emplace_back(buffer.data(), n);
  return lines;
}

/// The lines that a listing or a pager reads from a text: up to the point
/// where the file counts as ended (its last line end ends the file).
std::vector<std::string> lines_listed(const std::string& bytes) {
  TempFolder dir;
  write_file(dir / "text", bytes);
  InputFile file;
  open_for_reading(file, dir.name("text"));
  std::vector<std::string> lines;
  std::array<char, 1 << 12> buffer;
  while (!at_file_end(file)) lines.emplace_back(buffer.data(), read_line(file, buffer));
  close_file(file);
  return lines;
}

/// Runs `body` with the sample folder as the current folder, as the reader runs.
template <typename Body>
void in_sample_dir(Body body) {
  WorkingDirectory inside(sample_dir);
  body();
}

TEST(SampleManual, IsWhatTheGeneratorMakes) {
  TempFolder dir;
  std::string command = std::string("\"") + PENDREL_MAKE_SAMPLE + "\" \"" + dir.path().string() + "\"";
  ASSERT_EQ(0, std::system(command.c_str()));
  auto made = files_under(dir);
  auto committed = sample_files();
  for (const auto& [name, bytes] : made) {
    ASSERT_TRUE(committed.count(name)) << name << " is made but not in sample/: run the `sample` target";
    EXPECT_TRUE(same_bytes(bytes, committed[name])) << name << " differs from what the generator makes";
  }
  // What git holds of sample/ is exactly what the generator makes; untracked
  // files (a user's save file) are not part of the sample.
  if (auto tracked = tracked_sample_files()) {
    EXPECT_EQ(sample_file_names(), *tracked);
  }
}

// Each listed reference starts on an empty line that follows a line of text
// (the first line of a chapter file excepted), and the line after it is that
// reference's heading ("3.5.4  ...") or its numbered paragraph ("9   Paragraph
// 9 of subsection 3.5.4, ..."). Lines are read the way the reference display
// reads them. The empty line is the row that placing the command line scrolls
// away, and the empty line where the next passage starts is the last one read.
TEST(SampleManual, EveryReferenceStartsOnTheEmptyLineBeforeItsHeadingOrParagraph) {
  in_sample_dir([] {
    Settings settings = read_configuration(configuration_file_name);
    ReferenceIndex index = load_reference_index(settings, first_edition());
    std::array<InputFile, 15> chapters;
    for (int c = 1; c <= 14; ++c) open_for_reading(chapters[c], chapter_file_name(settings.document_directory, c));
    for (int position = 0; position < catalogue_size; ++position) {
      KeyNumbers k = key_numbers(position);
      int start = index.start_line[static_cast<std::size_t>(position)];
      ASSERT_GT(start, 0) << key_text(position) << " is not listed";
      std::string number = std::to_string(k.chapter);
      if (k.section) number += concat(".", std::to_string(k.section));
      if (k.subsection) number += concat(".", std::to_string(k.subsection));
      std::string expected;
      if (k.paragraph == 0) {
        expected = number + (k.section ? "  " : ".  ");
      } else {
        std::string kind = k.section == 0 ? "chapter" : (k.subsection == 0 ? "section" : "subsection");
        expected = std::to_string(k.paragraph);
        expected.resize(4, ' ');
        expected += "Paragraph " + std::to_string(k.paragraph) + " of " + kind + " " + number + ",";
      }
      InputFile& chapter = chapters[k.chapter];
      std::array<char, passage_buffer_size> line;
      auto text_of = [&](std::size_t n) { return std::string(line.data(), n); };
      if (start > 1) {
        skip_to_start_line(chapter, start - 1);
        EXPECT_NE("", text_of(read_line(chapter, line)))
            << key_text(position) << ": line " << start - 1 << " is empty, so D would drop the passage's first line";
      } else {
        skip_to_start_line(chapter, start);
      }
      EXPECT_EQ("", text_of(read_line(chapter, line))) << key_text(position) << " at line " << start;
      std::string text = text_of(read_line(chapter, line));
      EXPECT_EQ(expected, text.substr(0, expected.size())) << key_text(position) << " at line " << start + 1;
    }
  });
}

TEST(SampleManual, KeepsTheShapesTheScreensNeed) {
  auto files = sample_files();
  // Every screen is written from row 1, and placing a prompt on row 24
  // scrolls the first row away: the texts of those screens begin with an
  // empty line. Main menu: listed below two line ends, the prompt on row 24.
  // Annex menu: five line ends after it. Chapter menu: an empty row and
  // three questions below it, asked again below those, the report from row 22.
  auto main_menu = lines_listed(files["main.mnu"]);
  auto annex_menu = lines_listed(files["annex.mnu"]);
  auto chapter_menu = lines_listed(files["chapter.mnu"]);
  EXPECT_LE(main_menu.size(), 20u);
  EXPECT_LE(annex_menu.size(), 17u);
  EXPECT_LE(chapter_menu.size(), 14u);
  EXPECT_EQ("", main_menu.front());
  EXPECT_EQ("", annex_menu.front());
  EXPECT_EQ("", chapter_menu.back()) << "the questions stand right below the menu text";
  // Screen notice: every line short, so that each skip drops one whole line;
  // the shown ones (2nd, 4th, ...) begin with an empty one and fit above the prompt.
  auto screen = raw_lines(files["screen.doc"]);
  for (const auto& line : screen) EXPECT_LT(line.size(), 80u) << line;
  EXPECT_LE(screen.size() / 2, 23u);
  ASSERT_GT(screen.size(), 1u);
  EXPECT_EQ("", screen[1]) << "the first shown line is scrolled away";
  for (std::size_t i = 2; i < screen.size(); i += 2) EXPECT_EQ("", screen[i]) << "line " << i + 1 << " is never shown";
  // Paged notice: two full pages, each read whole; the first is scrolled by
  // one when its pause is placed.
  auto paged = lines_listed(files["paged.doc"]);
  EXPECT_EQ(44u, paged.size()) << "two full pages of 22 lines";
  EXPECT_EQ("", paged.front());

  // Chapter files: page footers of 30 blanks and a page number, form feeds,
  // lines wider than the screen and longer than 156, runs of empty lines.
  int footers = 0, wide = 0, longer = 0, runs = 0, form_feeds = 0;
  for (int c = 1; c <= 14; ++c) {
    std::string name = chapter_file_name("docs/", c);
    const std::string& bytes = files[name];
    form_feeds += static_cast<int>(std::count(bytes.begin(), bytes.end(), '\f'));
    int empty_run = 0;
    bool chapter_has_longer = false;
    for (const auto& line : raw_lines(bytes)) {
      if (line.rfind(std::string(30, ' '), 0) == 0) {
        ++footers;
        EXPECT_LE(line.size(), 41u) << name;
      }
      if (line.size() > 78) ++wide;
      if (line.size() > 156) chapter_has_longer = true, ++longer;
      EXPECT_NE(156u, line.size()) << name << ": a line of exactly 156 reads as two";
      empty_run = line.empty() ? empty_run + 1 : 0;
      if (empty_run == 3) ++runs;
    }
    EXPECT_TRUE(chapter_has_longer) << name;
  }
  EXPECT_GT(footers, 100);
  EXPECT_GT(form_feeds, 100);
  EXPECT_GT(wide, longer);
  EXPECT_GT(runs, 100);
}

// The first line of a numbered paragraph of chapter 3:
// "<n> <blanks>Paragraph <n> of section|subsection 3.<node>,".
struct NumberedLine {
  int paragraph = 0;
  std::string node;  // "5" or "5.4"
};

std::optional<NumberedLine> numbered_line(const std::string& line) {
  std::size_t i = 0;
  while (i < line.size() && std::isdigit(static_cast<unsigned char>(line[i]))) ++i;
  if (i == 0 || i > 3) return std::nullopt;
  NumberedLine numbered{std::stoi(line.substr(0, i)), {}};
  std::size_t blanks = i;
  while (i < line.size() && line[i] == ' ') ++i;
  if (i == blanks || line.compare(i, 10, "Paragraph ") != 0) return std::nullopt;
  i += 10;
  std::size_t digits = i;
  while (i < line.size() && std::isdigit(static_cast<unsigned char>(line[i]))) ++i;
  if (i == digits) return std::nullopt;
  for (std::string_view kind : {" of section 3.", " of subsection 3."}) {
    if (line.compare(i, kind.size(), kind) != 0) continue;
    std::size_t start = i + kind.size(), end = start;
    while (end < line.size() && (std::isdigit(static_cast<unsigned char>(line[end])) || line[end] == '.')) ++end;
    if (end == start || end >= line.size() || line[end] != ',') return std::nullopt;
    numbered.node = line.substr(start, end - start);
    return numbered;
  }
  return std::nullopt;
}

// A paragraph whose page footer falls inside its passage: the footer is
// hidden, and the passage ends on the empty line before the next paragraph.
TEST(SampleManual, ShowsALookedUpPassageWithItsFooterHidden) {
  TempFolder dir = copy_sample_to_temp();
  std::vector<std::string> chapter = raw_lines(read_file(dir / "docs/chap03.doc"));
  auto is_footer = [](const std::string& l) { return l.rfind(std::string(30, ' '), 0) == 0 && l.size() <= 41; };
  // The first footer that stands between two numbered lines of one node.
  std::size_t from = 0, to = 0;
  for (std::size_t f = 0; f < chapter.size() && to == 0; ++f) {
    if (!is_footer(chapter[f])) continue;
    std::size_t a = f, b = f;
    while (a > 0 && !numbered_line(chapter[a])) --a;
    while (b + 1 < chapter.size() && !numbered_line(chapter[b])) ++b;
    auto first = numbered_line(chapter[a]);
    auto next = numbered_line(chapter[b]);
    bool same_node =
        a > 0 && b > f && first && next && first->node == next->node && next->paragraph == first->paragraph + 1;
    if (same_node) from = a, to = b;
  }
  ASSERT_NE(0u, to) << "chap03.doc has no page footer inside a paragraph";
  std::string section = numbered_line(chapter[from])->node;
  std::string paragraph = std::to_string(numbered_line(chapter[from])->paragraph);

  // From the empty line before the number line through the one before the next.
  ASSERT_EQ("", chapter[from - 1]);
  ASSERT_EQ("", chapter[to - 1]);
  // Footers are hidden, and the third empty line of a run is not shown.
  std::string screen = clear;
  int empty_run = 0;
  for (std::size_t line = from - 1; line < to; ++line) {
    empty_run = chapter[line].empty() ? empty_run + 1 : 0;
    if (!is_footer(chapter[line]) && empty_run < 3) screen += chapter[line] + "\r\n";
  }
  screen += prompt_row;
  screen += short_command_line;

  SessionResult result = run_session_in(dir, "\n\n\n3\n3\n" + section + "\n" + paragraph + "\ne\ny\n7\n");
  EXPECT_EQ(0, result.status);
  std::size_t at = result.output.find(screen.substr(0, 40));
  ASSERT_NE(std::string::npos, at) << visible(result.output);
  EXPECT_TRUE(same_bytes(screen, result.output.substr(at, screen.size())));
}

// The last screen of every document holds text, not a page footer alone or
// nothing: the document is read with RETURN to its end in the reader itself.
TEST(SampleManual, EveryDocumentEndsOnAScreenWithText) {
  struct Case {
    const char* document;
    std::string keys;   // main-menu answers that open it
    std::string leave;  // answers after E that lead back to the main menu
  };
  const Case cases[] = {{"foreword", "1\n", ""},      {"table of contents", "2\n", ""}, {"postscripts", "5\n", ""},
                        {"credits", "6\n", ""},       {"annex A", "4\na\n", "q\n"},     {"annex B", "4\nb\n", "q\n"},
                        {"annex C", "4\nc\n", "q\n"}, {"annex D", "4\nd\n", "q\n"},     {"annex E", "4\ne\n", "q\n"},
                        {"annex F", "4\nf\n", "q\n"}};
  TempFolder dir = copy_sample_to_temp();
  auto is_footer = [](const std::string& row) { return row.rfind(std::string(30, ' '), 0) == 0 && row.size() <= 41; };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.document);
    SessionResult result = run_session_in(dir, "\n\n\n" + c.keys + std::string(40, '\n') + "e\n" + c.leave + "7\n");
    ASSERT_EQ(0, result.status);
    std::size_t end = result.output.find(short_command_line);
    ASSERT_NE(std::string::npos, end) << "never reached its end";
    std::size_t start = result.output.rfind(clear, end);
    ASSERT_NE(std::string::npos, start);
    std::string screen = result.output.substr(start + clear.size(), end - start - clear.size());
    bool has_text = false;
    for (std::string row : raw_lines(screen)) {
      row.erase(row.find_last_not_of(' ') + 1);  // the pager pads every row to 78 columns
      if (!row.empty() && !is_footer(row)) has_text = true;
    }
    EXPECT_TRUE(has_text) << visible(screen);
  }
}

}  // namespace
}  // namespace pendrel::test
