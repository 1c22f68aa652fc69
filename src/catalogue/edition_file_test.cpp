// The edition file: written and read back the same, every line it refuses
// named with its number, and the catalogue it gives, at any depth, with
// paragraphs inserted before the first and revision marks kept out of keys.
#include "catalogue/edition_file.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "console/failure.h"
#include "support/failures.h"

namespace pendrel {
namespace {

// Checks the text form of an edition in both directions, and the catalogue built from it.
// small_edition gives the first three tests an edition in memory, with 16 references that mix
// marks, a deletion, inserted paragraphs and annexes. The later tests feed short texts to
// parse_edition_file, or bare references to edition_catalogue, and compare the fields that were
// read or the Failure that test::caught hands back.
EditionFile small_edition() {
  EditionFile edition;
  edition.title = "Ada Reference Manual, ISO/IEC 8652:2012(E) — with COR.1";
  edition.release = "/usr/share/doc/ada-reference-manual-2012/arm2012.txt";
  edition.stamp = "0123456789abcdef";
  edition.divisions = {{"3", "chap03.doc", "Declarations and Types"}, {"A", "chapa.doc", "Predefined Language Environment"},
                       {"L", "chapl.doc", "Language-Defined Pragmas"}};
  edition.references = {
      {"3", 0, false, "Declarations and Types"},
      {"3(1)", 3, false, ""},
      {"3.1", 0, false, "Declarations"},
      {"3.1(6)", 4, true, ""},
      {"3.1(7)", 0, false, ""},
      {"3.1(7.1)", 3, false, ""},
      {"3.10", 0, false, "Access Types"},
      {"3.10.2", 0, false, "Operations of Access Types"},
      {"3.10.2(0.1)", 3, false, ""},
      {"3.10.2(7)", 0, false, ""},
      {"A", 0, false, "Predefined Language Environment"},
      {"A.18", 0, false, "Containers"},
      {"A.18.2", 0, false, "The Generic Package Containers.Vectors"},
      {"A.18.2(12)", 2, false, ""},
      {"L", 0, false, "Language-Defined Pragmas"},
      {"L(2)", 0, false, ""},
  };
  return edition;
}

TEST(EditionFile, IsReadBackAsItWasWritten) {
  std::string text = edition_file_text(small_edition());
  // The head is all that stands before the first reference line. The tab in the searched text
  // matters: the chapter line also holds this title, but after a blank, so the search passes over
  // it.
  EXPECT_EQ(text.substr(0, text.find("3\tDeclarations and Types\n")),
            "pendrel edition 1\n"
            "title Ada Reference Manual, ISO/IEC 8652:2012(E) — with COR.1\n"
            "release /usr/share/doc/ada-reference-manual-2012/arm2012.txt\n"
            "stamp 0123456789abcdef\n"
            "chapter 3 chap03.doc Declarations and Types\n"
            "annex A chapa.doc Predefined Language Environment\n"
            "annex L chapl.doc Language-Defined Pragmas\n");
  // The mark goes inside the parentheses, so 3.1(6) with mark 4 becomes 3.1(6/4), and a mark of 0
  // writes no slash. Without a title no tab follows.
  EXPECT_NE(text.find("\n3.1(6/4) deleted\n3.1(7)\n3.1(7.1/3)\n"), std::string::npos);
  EditionFile back = parse_edition_file(text);
  // Comparing the rewritten text covers the whole edition at once. The fields below are checked
  // directly too, since a mark left inside the reference's text could be written back unchanged.
  EXPECT_EQ(edition_file_text(back), text);
  EXPECT_EQ(back.references[3].mark, 4);
  EXPECT_TRUE(back.references[3].deleted);
  EXPECT_EQ(back.references[3].text, "3.1(6)");
  // CR LF line ends read the same.
  std::string crlf;
  // The carriage returns must be gone after parsing; one kept in a title or the stamp would show
  // in the rewritten text.
  for (char c : text) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  EXPECT_EQ(edition_file_text(parse_edition_file(crlf)), text);
}

TEST(EditionFile, AValueHoldsNoLineEndOrTabWhenWritten) {
  EditionFile edition = small_edition();
  // Each of the three characters becomes one blank. A line end kept in the value would begin a new
  // line of the file, and a tab is what parts a reference from its title.
  edition.title = "two\rlines\nand\ta tab";
  edition.references[0].title = "a\ttab";
  std::string text = edition_file_text(edition);
  EXPECT_NE(text.find("\ntitle two lines and a tab\n"), std::string::npos);
  EXPECT_NE(text.find("\n3\ta tab\n"), std::string::npos);
  EXPECT_EQ(edition_file_text(parse_edition_file(text)), text);
}

TEST(EditionFile, GivesTheEditionsCatalogue) {
  BuiltCatalogue built = edition_catalogue(small_edition());
  const Catalogue& c = built.catalogue;
  ASSERT_EQ(c.size, 16);
  std::vector<std::string> keys;
  for (int position = 0; position < c.size; ++position) keys.push_back(c.key_text(position));
  // Numbers decide the keys, not marks: the deleted 3.1(6) with mark 4 keeps its place as C3S1P6,
  // and the inserted 3.10.2(0.1) gives C3S10V2P0.1.
  EXPECT_EQ(keys, (std::vector<std::string>{"C3", "C3P1", "C3S1", "C3S1P6", "C3S1P7", "C3S1P7.1", "C3S10", "C3S10V2",
                                            "C3S10V2P0.1", "C3S10V2P7", "CA", "CAS18", "CAS18V2", "CAS18V2P12", "CL",
                                            "CLP2"}));
  EXPECT_EQ(c.manual_reference(13), "A.18.2(12)");
  EXPECT_EQ(c.annexes().size(), 2u);
}

TEST(EditionFile, RefusesWhatItCannotRead) {
  struct Case {
    const char* name;
    std::string text;
    std::string detail;
  } cases[] = {
      {"not an edition file", "pendrel edition 2\n", " line 1: is not \"pendrel edition 1\""},
      {"empty", "", " line 1: is empty"},
      {"an annex by a number", "pendrel edition 1\nannex 3 chap03.doc T\n",
       " line 2: is not a chapter or an annex with its file"},
      {"a chapter named as an annex's clause", "pendrel edition 1\nchapter A.18.2 chapa.doc T\n",
       " line 2: is not a chapter or an annex with its file"},
      {"a chapter named as a clause", "pendrel edition 1\nchapter 3.1 chap03.doc T\n",
       " line 2: is not a chapter or an annex with its file"},
      {"a file in another folder", "pendrel edition 1\nchapter 3 ../chap03.doc T\n",
       " line 2: is not a chapter or an annex with its file"},
      {"a file name with a tab", "pendrel edition 1\nchapter 3 \tchap03.doc T\n",
       " line 2: is not a chapter or an annex with its file"},
      {"no reference", "pendrel edition 1\n3\n3.x\n", " line 3: is not a reference as the manual writes it"},
      {"a mark of letters", "pendrel edition 1\n3\n3(1/a)\n", " line 3: has a revision mark that is no number"},
      {"paragraph 0", "pendrel edition 1\n3\n3(0)\n", " line 3: is not a reference as the manual writes it"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Failure failure = test::caught([&] { parse_edition_file(c.text); });
    EXPECT_EQ(failure.kind, FailureKind::out_of_range);
    EXPECT_EQ(failure.detail, c.detail);
  }
  // These references go straight into an EditionFile without being parsed, so the refusal names
  // the reference and no line. Order and repeats are judged when the catalogue is built, across
  // references.
  struct Order {
    const char* name;
    std::vector<std::string> references;
    std::string detail_start;
  } orders[] = {
      {"a clause before its chapter", {"3.1"}, " 3.1: comes before"},
      {"a chapter twice", {"3", "3"}, " 3: comes twice"},
      {"paragraphs falling", {"3", "3(2)", "3(1)"}, " 3(1):"},
      {"an annex before a chapter", {"A", "3"}, " 3:"},
  };
  for (const Order& o : orders) {
    SCOPED_TRACE(o.name);
    EditionFile edition;
    for (const std::string& reference : o.references) edition.references.push_back({reference, 0, false, ""});
    Failure failure = test::caught([&] { edition_catalogue(edition); });
    EXPECT_EQ(failure.kind, FailureKind::out_of_range);
    EXPECT_EQ(failure.detail.substr(0, o.detail_start.size()), o.detail_start) << failure.detail;
  }
}

// Each reference line as it reads: its reference without the mark, the
// mark, whether deleted, the title; or the refusal. The lines the import
// writes are read in one pass, every other by the general rules, and both
// read a line alike.
TEST(EditionFile, ReadsEachReferenceLineAlike) {
  // The first slash inside the parentheses starts the mark, so 3(1/2/3) is refused for the mark
  // 2/3, while 3(1)/2) is refused as a reference. Leading zeros are dropped, 03 giving 3, and a
  // mark of 0 is the same as none.
  struct {
    const char* line;
    const char* read;
  } cases[] = {
      {"3.1(7.1/3) deleted\tT/x", "text=3.1(7.1) mark=3 deleted=1 title=[T/x]"},
      {"3.1(7/03)", "text=3.1(7) mark=3 deleted=0 title=[]"},
      {"3(1/2) deleted", "text=3(1) mark=2 deleted=1 title=[]"},
      {"3(1)\tA\tB", "text=3(1) mark=0 deleted=0 title=[A\tB]"},
      {"3(1) deletedX", "refused: line 3: is not a reference as the manual writes it"},
      {"3(1) deleted deleted", "refused: line 3: is not a reference as the manual writes it"},
      {"3.1(7.1/3)x", "refused: line 3: is not a reference as the manual writes it"},
      {"3(1)/2)", "refused: line 3: is not a reference as the manual writes it"},
      {"3(1/2/3)", "refused: line 3: has a revision mark that is no number"},
      {"3.1/3", "refused: line 3: is not a reference as the manual writes it"},
      {"3(1/)", "refused: line 3: has a revision mark that is no number"},
      {"3(0.1/2)", "text=3(0.1) mark=2 deleted=0 title=[]"},
      {"3(1) deleted\t", "text=3(1) mark=0 deleted=1 title=[]"},
      {"3(1)\t", "text=3(1) mark=0 deleted=0 title=[]"},
      {"3 deleted", "text=3 mark=0 deleted=1 title=[]"},
      {"3(1/1234567)", "refused: line 3: has a revision mark that is no number"},
      {"3(1234567)", "refused: line 3: is not a reference as the manual writes it"},
      {"3(1/0)", "text=3(1) mark=0 deleted=0 title=[]"},
      {"3(1 deleted)", "refused: line 3: is not a reference as the manual writes it"},
      {"A.18.2(12/2)\tx", "text=A.18.2(12) mark=2 deleted=0 title=[x]"},
      {"3(1) \tT", "refused: line 3: is not a reference as the manual writes it"},
      {"3(1)deleted", "refused: line 3: is not a reference as the manual writes it"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    std::string read;
    try {
      EditionFile edition = parse_edition_file(std::string("pendrel edition 1\n3\n") + c.line + "\n");
      const EditionReference& r = edition.references.back();
      read = "text=" + r.text + " mark=" + std::to_string(r.mark) + " deleted=" + std::to_string(r.deleted) +
             " title=[" + r.title + "]";
    } catch (const Failure& failure) {
      // The detail begins with its own blank, so none is added after the colon.
      read = "refused:" + failure.detail;
    }
    EXPECT_EQ(read, c.read);
  }
}

}  // namespace
}  // namespace pendrel
