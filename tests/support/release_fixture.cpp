/*
 * Holds the text of a small release as a table of lines, writes it out as files, and lists which
 * references stand on which lines. The text and the list are separate and nothing here checks one
 * against the other, so a line added to or taken from a chapter or annex means counting the
 * entries after it again. A test can write the files alone, or write and import them in one step.
 */
#include "support/release_fixture.h"

#include <map>

#include "indexer/index_command.h"
#include "support/temp_folder.h"

namespace pendrel::test {
namespace {

namespace fs = std::filesystem;

// A line longer than the reader's piece of 156 characters: it counts as two lines.
const std::string long_line = "1   A line longer than a reader's piece: " + std::string(150, 'x') + " end.";

// UTF-8 lines wider than a row in bytes: 77 characters, then Ω at the 78th
// column (its two bytes at 78 and 79) and 12 more, 92 characters in 94 bytes.
const std::string utf8_wide_line = std::string(77, 'u') + "ΩΩ" + std::string(11, 'v') + ".";
// 78 characters in 80 bytes: one row. And 79 characters in 80 bytes, é
// standing at the 78th column: two rows, broken after é.
const std::string utf8_row_line = std::string(74, 'r') + "éé.!";
// The 77 t's and é fill the 78 columns of the first row and leave "!" for the second. é is the
// 78th and 79th byte, so a break counted in bytes would split it.
const std::string utf8_two_rows_line = std::string(77, 't') + "é!";

// File name to lines, without their line ends; built on the first call and kept, so references
// into it stay valid. Some lines are there to mislead: "20 units of text" and "A.8.3 for
// sequential" go on from the line before and have no entry below, while "4   Follows a table's
// line" has one although no empty line precedes it. Keep the spaces: three follow a paragraph
// number without a mark, but one follows the 20.
const std::map<std::string, std::vector<std::string>>& files() {
  static const std::map<std::string, std::vector<std::string>> all = {
      {"rm-Ttl.TXT",
       {"Ada Reference Manual, ISO/IEC 8652:2012(E) with COR.1:2016", " ", "", "Ada Reference Manual",
        "", "Copyright © 1992, 1993, 1994, 1995 Intermetrics, Inc.", "",
        "This copyright is assigned to the U.S. Government.  All rights reserved."}},
      {"rm-00.TXT",
       {"", "", "            Foreword to this version of the Ada Reference Manual", "", "",
        "0.1/4 The International Standard for the programming language Ada is ISO/IEC", "8652:2012(E).", "",
        "0.2/4 The Ada Working Group is tasked by ISO with the work.", "", "", "Introduction", "",
        "1   This is the Ada Reference Manual."}},
      {"rm-IDX.TXT",
       {"", "                                    Index", "", "Index entries are given by paragraph number.", " ",
        "& operator   1.1(2/2), 2.1(2)", "", "abnormal completion   A.1(1.1/2)", "", "pragma Assert   L(2.1/2)"}},
      {"rm-Lib.TXT", {"", "                           The Standard Libraries", "", "Ada.Strings.UTF_Encoding   A.4.11"}},
      {"rm-01.TXT",
       {"",
        "=====================================================================",
        "INTERNATIONAL STANDARD                                 ISO/IEC 8652:2012(E)",
        "=====================================================================",
        "",
        "",
        "                                 1   General",
        "",
        "",
        "1/3 This clause describes the general rules.",
        "",
        "",
        "1.1 Scope",
        "",
        "",
        "1   This International Standard specifies the form of programs — in Ada.",
        "",
        "2/2 Ada is a programming language designed for long-lived, highly reliable systems; wider than 80.",
        "20 units of text: a wrapped line that starts with a number is no paragraph.",
        "",
        "2.1/3 An inserted paragraph.",
        "",
        "                                   Syntax",
        "",
        "3/3     basic_declaration ::= ",
        "             type_declaration | subtype_declaration",
        "4   Follows a table's line at once.",
        "",
        "Paragraphs 5 and 6 were deleted.",
        "",
        "7/3 This paragraph was deleted.",
        "",
        "",
        "1.1.1 Extent",
        "",
        "",
        "0.1/3 A paragraph inserted before the first.",
        "",
        "1   The first paragraph of 1.1.1.",
        "",
        "",
        "1.1.1.1 Deeper",
        "",
        "",
        long_line,
        "",
        "2   After the long line.",
        "",
        "",
        "1.2 Structure",
        "",
        "",
        "1   Text ending the chapter.",
        "Then a defining_-",
        "operator_symbol and an indented discrete_-",
        "        choice."}},
      {"rm-02.TXT",
       {"",
        "                      Section 2: Lexical Elements",
        "",
        "",
        "1   The text of a program.",
        "",
        "",
        "2.1 Character Set",
        "",
        "",
        "1/3 The character repertoire: À, É, Î, Ω.",
        "",
        "2   Another paragraph.",
        utf8_wide_line}},
      {"rm-A.TXT",
       {"",
        "",
        "                                   Annex A",
        "                                 (normative)",
        "",
        "                       Predefined Language Environment",
        "",
        "",
        "1   This Annex contains the library units.",
        "",
        "",
        "A.1 The Package Standard",
        "",
        "",
        "1   The package Standard.",
        "",
        "1.1/2 Inserted.",
        "",
        "",
        "A.1.1 Its Children",
        "",
        "",
        "1   A child, whose text goes on at the start of the next line:",
        "A.8.3 for sequential input-output, are also available.",
        "",
        "",
        "A.2 The Package Ada",
        "",
        "",
        "1   Ada."}},
      {"rm-L.TXT",
       {"",
        "",
        "                                   Annex L",
        "                                (informative)",
        "",
        "                          Language-Defined Pragmas",
        "",
        "",
        "1   This Annex summarizes the pragmas.",
        "",
        "2   pragma All_Calls_Remote[(library_unit_name)]; - See E.2.3.",
        "",
        "2.1/2 pragma Assert([Check =>] boolean_expression); - See 11.4.2.",
        "",
        "3/3 This paragraph was deleted. ",
        utf8_row_line,
        utf8_two_rows_line}},
      {"aa-TOC.TXT",
       {"", "                              Table of Contents", "", "", "Foreword", "Introduction", "1   General",
        "   1.1 Scope", "   1.2 Structure", "2   Lexical Elements", "   2.1 Character Set",
        "Annex A (normative) Predefined Language Environment", "Annex L (informative) Language-Defined Pragmas"}},
  };
  return all;
}

// Ends each line with LF, the last one too, and keeps trailing spaces: {"a", ""} gives "a\n\n".
std::string joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text.append(line).append("\n");
  return text;
}

}  // namespace

// Needs a root without an earlier release: the folders may exist already, but making the link
// throws when rm-TOC.TXT is there.
fs::path write_small_release(const fs::path& root) {
  fs::path release = root / "arm2012.txt";
  fs::path annotated = root / "aarm2012.txt";
  fs::create_directories(release);
  fs::create_directories(annotated);
  for (const auto& [name, lines] : files()) {
    // The one file that goes beside the release; the release reaches it by the link made below.
    if (name == "aa-TOC.TXT")
      write_file(annotated / name, joined(lines));
    else
      write_file(release / name, joined(lines));
  }
  // A relative target is resolved from the folder the link stands in: up from arm2012.txt to the
  // root, then down into aarm2012.txt. The link survives a move of the whole root, but not of the
  // release folder alone.
  fs::create_symlink("../aarm2012.txt/aa-TOC.TXT", release / "rm-TOC.TXT");
  return release;
}

const std::vector<std::string>& small_release_lines(const std::string& file) { return files().at(file); }

const std::vector<ReleaseEntry>& small_release_entries() {
  static const std::vector<ReleaseEntry> entries = {
      {"rm-01.TXT", "1", 0, false, 7, 6},
      {"rm-01.TXT", "1(1)", 3, false, 10, 9},
      {"rm-01.TXT", "1.1", 0, false, 13, 12},
      {"rm-01.TXT", "1.1(1)", 0, false, 16, 15},
      {"rm-01.TXT", "1.1(2)", 2, false, 18, 17},
      {"rm-01.TXT", "1.1(2.1)", 3, false, 21, 20},
      {"rm-01.TXT", "1.1(3)", 3, false, 25, 24},
      {"rm-01.TXT", "1.1(4)", 0, false, 27, 27},
      {"rm-01.TXT", "1.1(7)", 3, true, 31, 30},
      {"rm-01.TXT", "1.1.1", 0, false, 34, 33},
      {"rm-01.TXT", "1.1.1(0.1)", 3, false, 37, 36},
      {"rm-01.TXT", "1.1.1(1)", 0, false, 39, 38},
      {"rm-01.TXT", "1.1.1.1", 0, false, 42, 41},
      {"rm-01.TXT", "1.1.1.1(1)", 0, false, 45, 44},
      // the long line counts as two, so every line after it is one further on
      {"rm-01.TXT", "1.1.1.1(2)", 0, false, 48, 47},
      {"rm-01.TXT", "1.2", 0, false, 51, 50},
      {"rm-01.TXT", "1.2(1)", 0, false, 54, 53},
      {"rm-02.TXT", "2", 0, false, 2, 1},
      {"rm-02.TXT", "2(1)", 0, false, 5, 4},
      {"rm-02.TXT", "2.1", 0, false, 8, 7},
      {"rm-02.TXT", "2.1(1)", 3, false, 11, 10},
      {"rm-02.TXT", "2.1(2)", 0, false, 13, 12},
      {"rm-A.TXT", "A", 0, false, 3, 2},
      {"rm-A.TXT", "A(1)", 0, false, 9, 8},
      {"rm-A.TXT", "A.1", 0, false, 12, 11},
      {"rm-A.TXT", "A.1(1)", 0, false, 15, 14},
      {"rm-A.TXT", "A.1(1.1)", 2, false, 17, 16},
      {"rm-A.TXT", "A.1.1", 0, false, 20, 19},
      {"rm-A.TXT", "A.1.1(1)", 0, false, 23, 22},
      {"rm-A.TXT", "A.2", 0, false, 27, 26},
      {"rm-A.TXT", "A.2(1)", 0, false, 30, 29},
      {"rm-L.TXT", "L", 0, false, 3, 2},
      {"rm-L.TXT", "L(1)", 0, false, 9, 8},
      {"rm-L.TXT", "L(2)", 0, false, 11, 10},
      {"rm-L.TXT", "L(2.1)", 2, false, 13, 12},
      {"rm-L.TXT", "L(3)", 3, true, 15, 14},
  };
  return entries;
}

// Writes the release itself, so a second import needs a new root even when `folder` is another
// one. The status is handed back unchecked: a test that relies on the import must look at it.
CommandRun import_small_release(const std::filesystem::path& root, const std::filesystem::path& folder) {
  std::string release = write_small_release(root).string();
  return run_on_sink([&](WriteSink out, std::ostream& err) {
    return indexer::run_index_command({"--import", release, folder.string()}, out, err);
  });
}

}  // namespace pendrel::test
