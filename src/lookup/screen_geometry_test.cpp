// The screens laid out by the console's screen size: on a screen of other
// rows and columns than the specified 24 by 80, a document's page, the
// text width, the note of a failed search and the pages of a notice follow
// it, and a passage still starts where the index line counts it, in pieces
// of 156 characters whatever the width.
#include <string>

#include <gtest/gtest.h>

#include "console/concat.h"
#include "console/screen_size.h"
#include "lookup/reference_display.h"
#include "support/screens.h"
#include "support/session.h"
#include "support/viewer_run.h"
#include "viewer/document_pager.h"
#include "viewer/notice_screens.h"

namespace pendrel::test {
namespace {

struct Geometry {
  const char* name;
  ScreenSize size;
  int width;  // the text width: two columns fewer
  int page;   // the rows of a document's page: three fewer
};

const Geometry geometries[] = {
    {"specified 24x80", {24, 80}, 78, 21},
    {"30x100", {30, 100}, 98, 27},
    {"40x120", {40, 120}, 118, 37},
};

std::string padded(const std::string& text, int width) {
  return text + chars(static_cast<std::size_t>(width) - text.size(), ' ') + crlf;
}

std::string move_to(int row) { return "\x1b[" + std::to_string(row) + ";1H"; }

// A line of 79 characters (two rows at 80 columns, one wider), then L2 ..:
// the page is full at its rows, the command line follows the text (the
// console's line number is past the page's rows by then), and the failed
// search's note is on the row above the bottom one, as wide as the text.
TEST(ScreenGeometry, ADocumentsPageAndTheNoteOfASearchFollowTheScreenSize) {
  const std::string long_line = chars(79, 'x');
  std::string document = long_line + "\n";
  for (int i = 2; i <= 60; ++i) document += concat("L", std::to_string(i), "\n");
  DataSet data{{{"doc.txt", document}}};
  for (const Geometry& g : geometries) {
    SCOPED_TRACE(g.name);
    ViewerRun run(data, "/zebra\nE\n", 1);
    run.console.screen = g.size;
    show_document(run.console, "doc.txt", "Foreword         ", run.save);

    std::string page = clear;
    int rows = 0;
    if (g.width < 79) {
      page += line(long_line.substr(0, static_cast<std::size_t>(g.width))) + line(long_line.substr(g.width));
      rows = 2;
    } else {
      page += padded(long_line, g.width);
      rows = 1;
    }
    for (int i = 2; rows < g.page; ++i, ++rows) page += padded(concat("L", std::to_string(i)), g.width);
    std::string note = move_to(g.size.rows - 1) + padded("Not found: zebra", g.width);
    EXPECT_TRUE(same_bytes(page + full_cmd + note + full_cmd, run.screen.written()));
  }
}

// A notice's pages hold all its lines but two each; the pause is on the bottom row.
TEST(ScreenGeometry, ANoticesPagesAndItsPauseFollowTheScreenSize) {
  std::string notice;
  for (int i = 1; i <= 45; ++i) notice += concat("N", std::to_string(i), "\n");
  DataSet data{{{"paged.doc", notice}}};
  for (const Geometry& g : geometries) {
    SCOPED_TRACE(g.name);
    ViewerRun run(data, "\n\n\n", 1);
    run.console.screen = g.size;
    show_notice_pages(run.console, "paged.doc");
    std::string shown;
    const int per_page = g.size.rows - 2;
    for (int first = 1; first <= 45; first += per_page) {
      shown += clear;
      for (int i = first; i < first + per_page && i <= 45; ++i) shown += line(concat("N", std::to_string(i)));
      shown += move_to(g.size.rows) + paged_pause;
    }
    EXPECT_TRUE(same_bytes(shown, run.screen.written()));
  }
}

// Line 1 of 200 characters counts as two lines, pieces of 156 and 44, on
// any screen: start line 3 is "target".
TEST(ScreenGeometry, APassageStartsAtTheSameLineOnAWiderScreen) {
  DataSet data{{{"chap09.doc", chars(200, 'w') + "\r\ntarget\r\nafter\r\n"}}};
  const Passage passage{"C9         ", true, 0, 3, "chap09.doc"};
  for (const ScreenSize size : {ScreenSize{24, 80}, ScreenSize{30, 240}}) {
    SCOPED_TRACE(size.columns);
    ViewerRun run(data, "e\n", 17);
    run.console.screen = size;
    show_reference_passage(run.console, passage, run.save);
    EXPECT_TRUE(
        same_bytes(clear + line("target") + line("after") + move_to(size.rows) + short_cmd, run.screen.written()));
  }
}

}  // namespace
}  // namespace pendrel::test
