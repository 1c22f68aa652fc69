// The scan of a chapter file that takes the usual lines straight from the
// read buffer against the same scan reading every line through the line
// reader, on random chapter texts (headings, paragraphs, footers, empty and
// blank lines, tabs, lone CRs, form feeds, Ctrl-Z, lines about a piece long,
// LF and CR LF line ends) read through buffers of random sizes, so that lines
// straddle every buffer edge: everything found, at every line, agrees.
#include <fstream>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "catalogue/first_edition.h"
#include "console/input_file.h"
#include "indexer/manual_index.h"
#include "support/temp_folder.h"

namespace pendrel::indexer {
namespace {

std::string random_line(std::mt19937& random) {
  auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  std::string number = std::to_string(1 + pick(12));
  switch (pick(16)) {
    case 0: return "";
    case 1: return std::string(static_cast<std::size_t>(pick(4)), ' ');
    case 2: return "3  Heading of the chapter";
    case 3: return "  Chapter 3";
    case 4: return "3." + number + "  Section heading";
    case 5: return "3." + std::to_string(1 + pick(3)) + "." + number + " Subsection";
    case 6: return number + "   A numbered paragraph";
    case 7: return number + "/2 An amended paragraph";
    case 8: return "7.1/3 An inserted paragraph";
    case 9: return std::string(30, ' ') + number;
    case 10: return (pick(2) ? number : std::string("x")) + std::string(150 + static_cast<std::size_t>(pick(12)), 'y');
    case 11: return "\tA tab, " + number + "\tand one more";
    case 12: return pick(2) ? "a lone\rCR" : "form\ffeed";
    case 13: return pick(2) ? "ctrl\x1Az" : "\f" + number + "   after a form feed";
    default: return "Other text of the chapter, " + number;
  }
}

std::string random_chapter(std::mt19937& random) {
  std::string text;
  int lines = static_cast<int>(random() % 300);
  for (int i = 0; i < lines; ++i) {
    text += random_line(random);
    switch (random() % 8) {
      case 0: text += "\n"; break;
      case 1: text += "\r\r\n"; break;
      case 2: text += "\r\n\f"; break;
      default: text += "\r\n"; break;
    }
  }
  if (random() % 4 == 0 && !text.empty()) text.pop_back();  // no final line end
  return text;
}

void expect_same(const IndexFindings& fast, const IndexFindings& plain) {
  EXPECT_EQ(fast.start_line, plain.start_line);
  EXPECT_EQ(fast.extras, plain.extras);
  ASSERT_EQ(fast.first_extras.size(), plain.first_extras.size());
  for (std::size_t i = 0; i < fast.first_extras.size(); ++i) {
    EXPECT_EQ(fast.first_extras[i].line, plain.first_extras[i].line);
    EXPECT_EQ(fast.first_extras[i].reference, plain.first_extras[i].reference);
  }
  EXPECT_EQ(fast.heading_problem_count, plain.heading_problem_count);
  ASSERT_EQ(fast.heading_problems.size(), plain.heading_problems.size());
  for (std::size_t i = 0; i < fast.heading_problems.size(); ++i) {
    EXPECT_EQ(fast.heading_problems[i].line, plain.heading_problems[i].line);
    EXPECT_EQ(fast.heading_problems[i].position, plain.heading_problems[i].position);
    EXPECT_EQ(fast.heading_problems[i].first_line, plain.heading_problems[i].first_line);
  }
  EXPECT_EQ(fast.beyond_limit.size(), plain.beyond_limit.size());
}

IndexFindings scanned(const std::string& name, std::size_t chunk, bool line_by_line) {
  IndexFindings findings;
  findings.catalogue = &first_edition();
  findings.start_line.assign(static_cast<std::size_t>(first_edition().size), 0);
  InputFile file;
  open_for_reading(file, name);
  file.input.chunk = chunk;
  if (line_by_line) {
    scan_chapter_line_by_line(file, 3, findings);
  } else {
    scan_chapter(file, 3, findings);
  }
  close_file(file);
  return findings;
}

TEST(ManualIndex, TheBufferedScanFindsWhatTheLineReaderFinds) {
  std::mt19937 random(20270101);
  test::TempFolder folder;
  std::string name = (folder.path() / "chap03.doc").string();
  for (int round = 0; round < 300; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    std::string text = random_chapter(random);
    std::ofstream(name, std::ios::binary | std::ios::trunc) << text;
    std::size_t chunk = round % 3 == 0 ? 65536 : 1 + random() % 400;
    IndexFindings fast = scanned(name, chunk, false);
    IndexFindings plain = scanned(name, chunk, true);
    expect_same(fast, plain);
    if (HasFailure()) break;
  }
}

}  // namespace
}  // namespace pendrel::indexer
