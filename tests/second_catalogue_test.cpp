// A second catalogue, built in memory beside the first edition's: two
// chapters and an annex with clauses at two depths, an inserted paragraph,
// start lines beyond 32,767 and no index file. The chapter dialog, the
// passage walk, the search and the listing read it through the index they
// are given; a reference that only this catalogue has, at a line that only
// its index gives, shows that none of them reads the first edition instead.
#include <fstream>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "catalogue/catalogue_builder.h"
#include "catalogue/documents.h"
#include "catalogue/reference_index.h"
#include "console/concat.h"
#include "console/input_file.h"
#include "lookup/chapter_dialog.h"
#include "lookup/line_table.h"
#include "lookup/manual_search.h"
#include "lookup/passage_lookup.h"
#include "lookup/passage_text.h"
#include "lookup/passage_walk.h"
#include "lookup/word_search.h"
#include "shell/command_manual.h"
#include "shell/list_command.h"
#include "support/command_run.h"
#include "support/screens.h"
#include "support/session.h"
#include "support/temp_folder.h"
#include "support/viewer_run.h"

namespace pendrel::test {
namespace {

// Positions: 1 at 0, 1(1)-(4); 1.1 at 5, (1)-(2); 1.1.1 at 8, (1); 2 at 10,
// (1); 2.1 at 12, (1), (1.1), (2); 2.2 at 16, (1); A at 18, (1); A.18 at 20,
// (1); A.18.2 at 22, (1)-(2). 25 in all.
BuiltCatalogue small_catalogue() {
  CatalogueBuilder b;
  b.chapter(1);
  b.paragraphs(4);
  b.clause({1});
  b.paragraphs(2);
  b.clause({1, 1});
  b.paragraphs(1);
  b.chapter(2);
  b.paragraphs(1);
  b.clause({1});
  for (ParagraphNumber p : {ParagraphNumber{1, 0}, {1, 1}, {2, 0}}) b.paragraph(p);
  b.clause({2});
  b.paragraphs(1);
  b.annex('A');
  b.paragraphs(1);
  b.clause({18});
  b.paragraphs(1);
  b.clause({18, 2});
  b.paragraphs(2);
  return b.build();
}

// Where each division's first reference starts; each reference then takes
// three lines: the empty start line, its heading and its body.
int first_start(const CatalogueDivision& division) {
  if (division.annex) return 40001;
  return division.chapter == 1 ? 3 : 33001;
}

int start_of(const Catalogue& catalogue, int position) {
  const CatalogueNode& node = catalogue.node_at(position);
  const CatalogueDivision& division = catalogue.divisions[static_cast<std::size_t>(node.division)];
  return first_start(division) + 3 * (position - division.first_position);
}

std::string heading_of(const Catalogue& catalogue, int position) {
  return catalogue.manual_reference(position) + "  heading";
}

std::string body_of(const Catalogue& catalogue, int position) {
  std::string body = "body of " + catalogue.key_text(position);
  if (catalogue.paragraph_number(position).inserted) body += ", an inserted paragraph";
  return body;
}

// A division's file: filler lines up to its first start line, then its references.
std::string division_file(const Catalogue& catalogue, const CatalogueDivision& division) {
  std::string text;
  for (int line = 1; line < first_start(division); ++line) text += concat("filler line ", std::to_string(line), "\n");
  for (int p = division.first_position; p < division.first_position + division.size; ++p) {
    text += concat("\n", heading_of(catalogue, p), "\n", body_of(catalogue, p), "\n");
  }
  return text + "the end\n";
}

struct SecondManual {
  BuiltCatalogue built = small_catalogue();
  const Catalogue& catalogue = built.catalogue;
  DataSet data = tiny_data_set();
  ReferenceIndex index{catalogue};

  SecondManual() {
    // The first edition's chapter and annex files are gone: only these are read.
    for (auto it = data.files.begin(); it != data.files.end();) {
      it = it->first.starts_with("docs/chap") ? data.files.erase(it) : std::next(it);
    }
    data.files.erase("index.doc");
    for (const CatalogueDivision& division : catalogue.divisions) {
      data.files[division_file_name("docs/", division)] = division_file(catalogue, division);
    }
    for (int p = 0; p < catalogue.size; ++p) index.start_line[static_cast<std::size_t>(p)] = start_of(catalogue, p);
  }
};

TEST(SecondCatalogue, TheDialogLooksUpAnInsertedParagraphBeyondLine32767) {
  SecondManual manual;
  const Catalogue& c = manual.catalogue;
  // 2 / 1 / 1.1, saved, then E and leave; through the line tables and without.
  for (bool tables : {true, false}) {
    SCOPED_TRACE(tables ? "line tables" : "reading");
    ViewerRun run(manual.data, "2\n1\n1.1\ns\ne\ny\n", 15);
    ChapterLineTables line_tables;
    run_chapter_dialog(run.console, run.settings, manual.index, run.save, tables ? &line_tables : nullptr);
    EXPECT_EQ("", run.screen.unread());
    // 2.1(1.1) starts at 33007: its empty line, heading and body, then the
    // empty line where 2.1(2) starts.
    EXPECT_TRUE(same_bytes(reference_piece_start("Chapter 2 Section 1 Paragraph 1.1") +
                               saved_lines({"", heading_of(c, 14), body_of(c, 14), ""}) + piece_end,
                           run.saved().value_or("(no save file)")));
  }
}

TEST(SecondCatalogue, ThePassageWalkReadsEachKindOfReference) {
  SecondManual manual;
  const Catalogue& c = manual.catalogue;
  TempFolder dir = write_data_set(manual.data);
  Settings settings;
  settings.document_directory = (dir.path() / "docs/").string();
  struct Case {
    int position;
    std::vector<int> shown;  // the references whose heading and body it shows, in order
    bool open_ended;
  };
  const Case cases[] = {
      {14, {14}, false},                 // an inserted paragraph: to the next key
      {12, {12, 13, 14, 15}, false},     // a section: to the next section
      {5, {5, 6, 7, 8, 9}, true},        // the last section of a chapter, a subsection under it: to the end
      {8, {8, 9}, true},                 // the last subsection of its chapter
      {16, {16, 17}, true},              // the last section of its chapter
      {19, {19}, false},                 // an annex's own paragraph
      {20, {20, 21, 22, 23, 24}, true},  // an annex's clause, the clause under it in its passage
      {23, {23}, false},                 // a paragraph of a clause at depth 2
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(c.manual_reference(k.position));
    Passage passage = passage_at(k.position, settings, manual.index);
    EXPECT_EQ(passage.start_line, start_of(c, k.position));
    EXPECT_EQ(passage.open_ended, k.open_ended);
    std::string expected;
    for (int p : k.shown) expected += concat("\n", heading_of(c, p), "\n", body_of(c, p), "\n");
    expected += k.open_ended ? "the end\n" : "\n";
    InputFile file;
    open_for_reading(file, passage.chapter_file);
    PassageWalk walk(file, passage);
    start_walk(walk);
    std::string printed;
    put_passage_text(walk, [&](std::string_view text) { printed += text; });
    close_file(file);
    EXPECT_TRUE(same_bytes(expected, printed));
  }
  // The dialog's answers give the same passage as the position does.
  Passage typed = look_up_passage({"2", "1", "1.1"}, settings, manual.index);
  Passage placed = passage_at(14, settings, manual.index);
  EXPECT_EQ(std::tuple(typed.chapter_file, typed.start_line, typed.end_line, typed.open_ended),
            std::tuple(placed.chapter_file, placed.start_line, placed.end_line, placed.open_ended));
  EXPECT_EQ(typed.end_line, start_of(c, 15));
}

TEST(SecondCatalogue, TheListingAndTheSearchNameItsReferences) {
  SecondManual manual;
  const Catalogue& c = manual.catalogue;
  TempFolder dir = write_data_set(manual.data);
  CommandManual open;
  open.settings.document_directory = (dir.path() / "docs/").string();
  open.index = manual.index;

  struct Case {
    std::vector<std::string> refs;
    std::vector<int> listed;
  };
  std::vector<int> every(static_cast<std::size_t>(c.size));
  for (int p = 0; p < c.size; ++p) every[static_cast<std::size_t>(p)] = p;
  const Case cases[] = {
      {{}, every},
      {{"2.1"}, {12, 13, 14, 15}},
      {{"2.2", "C1S1V1"}, {8, 9, 16, 17}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.refs.empty() ? std::string("all") : k.refs.front());
    std::string out;
    std::ostringstream err;
    EXPECT_EQ(list_manual(open, k.refs, test::string_sink(out), err), 0) << err.str();
    std::string expected;
    for (int p : k.listed) expected += c.manual_reference(p) + "\t" + heading_of(c, p) + "\n";
    EXPECT_TRUE(same_bytes(expected, out));
    EXPECT_EQ("", err.str());
  }

  // The search names the passage by the reference the index starts it at.
  InputFile file;
  open_for_reading(file, division_file_name(open.settings.document_directory, *c.find_chapter(2)));
  std::string found;
  CommandOutput out(string_sink(found));
  EXPECT_TRUE(search_chapter_file(file, 2, manual.index, search_terms({"inserted"}), out));
  close_file(file);
  write_held(out);
  EXPECT_TRUE(same_bytes("2.1(1.1)\t" + body_of(c, 14) + "\n", found));
}

}  // namespace
}  // namespace pendrel::test
