// The reference index: how one index line is read, the order of its checks,
// and the index files that end start-up.
#include "catalogue/reference_index.h"
#include "support/first_edition_keys.h"
#include "support/index_line.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "catalogue/catalogue_builder.h"
#include "console/failure.h"
#include "support/failures.h"
#include "support/screens.h"
#include "support/session.h"

namespace pendrel {
namespace {
namespace fs = std::filesystem;

// The path that reports print for a failure in the index reader; the expected places below are
// worked out with it.
constexpr std::string_view module = "catalogue/reference_index.cpp";
// Far more digits than a built-in integer holds, so a report that shows all fifty must take them
// from the line's text and not from a converted number.
const std::string fifty_digits = "12345678901234567890123456789012345678901234567890";

using test::index_line;

// Text longer than `size` would be cut, not kept whole. padded("C3", 60, '1') is C3 followed by 58
// ones.
std::string padded(std::string_view text, std::size_t size, char fill = ' ') {
  std::string s(text);
  s.resize(size, fill);
  return s;
}

// The place a report names for each check: where that check refuses a line
// that fails it alone.
std::string place_of_refusal(std::string_view line) {
  // The place comes from running the parser on a line that fails one check, so moving code in the
  // module leaves the expectations right. It cannot show by itself that two checks refuse at
  // different places; EachCheckRefusesAtAPlaceOfItsOwn holds that.
  return test::place(module, test::caught([&] { parse_index_line(first_edition(), index_line(line)); }));
}
// All 60 characters can belong to a key, so nothing in the line ends it.
std::string key_set_place() { return place_of_refusal(padded("C3", 60, '1')); }
// The value 12 would pass, so only the unknown key C15 can be what is refused.
std::string key_place() { return place_of_refusal("C15 12"); }
// The key is good, but the last digit of the line is the key's own 9 and no blank stands before
// it.
std::string blank_place() { return place_of_refusal("C3S5V4P9"); }
// The last digit is 5 and the blank before it starts the value, which makes the value's text "
// x5".
std::string number_place() { return place_of_refusal("C3 x5"); }
// 0 is a proper integer literal, so it gets through to the range check, the last one.
std::string range_place() { return place_of_refusal("C3 0"); }

// `key` is what the reader took as the key, not the whole line: "" for an empty line or one that
// begins with a blank. Lines of 60 key characters are refused at key_set_place() and need a text
// of their own.
std::string no_key(std::string_view key) {
  return "Text \"" + std::string(key) + "\" is no reference key" + key_place();
}
// `value` is the number as the report prints it, which can differ from the line: -0 is reported as
// 0.
std::string out_of_range(std::string_view value) {
  return "Value " + std::string(value) + " out of range 1..32767" + range_place();
}

// Positions count from 0 in catalogue order: C3 is 215 and C3S5V4P9 is 386.
TEST(IndexLine, ReadsTheKeyAndTheLastNumber) {
  std::vector<test::ListedLine> cases = test::plainly_listed_lines();
  // The value starts at the last blank before the last digit, so in "C3S5V4P9 -  - 412" the two
  // minus signs are passed over and 412 is read. The last two lines fill the buffer exactly: one
  // with blanks after the value, one with the value in its 59th and 60th characters.
  cases.insert(cases.end(), {
                                {"C3S5V4P9x 412", 386, 412},  // the key ends at the first character outside its set
                                {"C3S5V4P9      412", 386, 412},
                                {"C3S5V4P9 +412", 386, 412},
                                {"C3S5V4P9 -  - 412", 386, 412},
                                {padded("C3 12", 60), 215, 12},
                                {padded("C3", 58) + "12", 215, 12},
                            });
  for (const test::ListedLine& c : cases) {
    IndexEntry entry = parse_index_line(first_edition(), index_line(c.line));
    EXPECT_EQ(entry.position, c.position) << c.line;
    EXPECT_EQ(entry.start_line, c.start_line) << c.line;
  }
}

struct FailingLine {
  std::string_view name;
  std::string line;
  std::string second_line;  // the detail and place of the report
};

// Each line fails one check or more; the first check in the order all 60
// characters in the key set, a reference key, a blank before the last digit,
// an integer literal, the range decides the report.
std::vector<FailingLine> failing_lines() {
  const std::string sixty_key_characters = padded("C3", 60, '1');
  // The quoted text shows how far a line got. "C3\t12" has a good key, because a tab ends it, but
  // no blank, so the report quotes the line. "C3 4E2" has its blank, so the report quotes " 4E2"
  // with that blank. Lines under the last comment fail more than once: "C15 40000" is also out of
  // range, yet the report must be about C15.
  return {
      {"sixty key characters", sixty_key_characters,
       "Text \"" + sixty_key_characters + "\" is no reference key" + key_set_place()},
      {"sixty lower-case key characters", padded("c", 60, 's'),
       "Text \"" + padded("c", 60, 's') + "\" is no reference key" + key_set_place()},
      {"key not in the catalogue", "C15 12", no_key("C15")},
      {"key with a leading zero", "C03 12", no_key("C03")},
      {"line beginning with a blank", " C3 12", no_key("")},
      {"empty line", "", no_key("")},
      {"key with a tab after it", "C3\t12", "Text \"C3\t12\" has no blank before its value" + blank_place()},
      {"key with no value", "C3S5V4P9", "Text \"C3S5V4P9\" has no blank before its value" + blank_place()},
      {"value glued to the key's last character", "C3x5",
       "Text \"C3x5\" has no blank before its value" + blank_place()},
      {"value that is no number", "C3 x5", "Text \" x5\" is no number" + number_place()},
      {"value with an exponent", "C3 4E2", "Text \" 4E2\" is no number" + number_place()},
      {"value in another base", "C3 0x10", "Text \" 0x10\" is no number" + number_place()},
      {"value with an underscore", "C3 1_0", "Text \" 1_0\" is no number" + number_place()},
      {"value with a minus sign", "C3 -5", out_of_range("-5")},
      {"value 0", "C3 0", out_of_range("0")},
      {"value -0", "C3 -0", out_of_range("0")},
      {"value 32768", "C3 32768", out_of_range("32768")},
      {"value 40000", "C3 40000", out_of_range("40000")},
      {"value of 50 digits", "C3 " + fifty_digits, out_of_range(fifty_digits)},
      {"value of 50 digits with a minus sign", "C3 -" + fifty_digits, out_of_range("-" + fifty_digits)},
      // The first failing check decides.
      {"bad key and a value out of range", "C15 40000", no_key("C15")},
      {"bad key and a value that is no number", "C1S9 x5", no_key("C1S9")},
      {"bad key and no value", "C15", no_key("C15")},
      {"sixty key characters of a bad key", padded("C99", 60, '9'),
       "Text \"" + padded("C99", 60, '9') + "\" is no reference key" + key_set_place()},
      {"no blank and a value out of range", "C3\t40000",
       "Text \"C3\t40000\" has no blank before its value" + blank_place()},
      {"no number and out of range", "C3 -x40000", "Text \" -x40000\" is no number" + number_place()},
  };
}

// A set drops duplicates, so five members mean five different places. Without this, the expected
// places, which come from the same parser, would still match if two checks reported the same one.
TEST(IndexLine, EachCheckRefusesAtAPlaceOfItsOwn) {
  std::set<std::string> places = {key_set_place(), key_place(), blank_place(), number_place(), range_place()};
  EXPECT_EQ(places.size(), 5u);
}

// The line is checked directly in the parser, without a file, so the kind and the second report
// line are all there is to compare.
TEST(IndexLine, FirstFailingCheckDecidesTheReport) {
  for (const FailingLine& c : failing_lines()) {
    SCOPED_TRACE(std::string(c.name) + ": \"" + c.line + "\"");
    Failure failure = test::caught([&] { parse_index_line(first_edition(), index_line(c.line)); });
    EXPECT_EQ(failure.kind, FailureKind::out_of_range);
    EXPECT_EQ(report_second_line(failure), c.second_line);
  }
}

// Index files as a whole: each loads, or fails with the report start-up ends with.
struct IndexFileCase {
  std::string_view name;
  std::string index;
  std::string report;  // empty: the file loads
};

// A piece ends at a line end or after 60 characters, whichever comes first. After a line of
// exactly 60 its line end is still unread and gives an empty line: an error when more entries
// follow, the file's end when nothing does. With 61 characters the last one, here 9, is read as a
// line and refused as a key. An empty line between entries fails for the same reason, while one at
// the end does not.
std::vector<IndexFileCase> index_file_cases() {
  std::vector<IndexFileCase> cases = {
      {"empty index file", "", ""},
      {"lines ended by CR LF", "C3 1\r\nC3S1 2\r\n", ""},
      {"lower-case key", "c3s5v4p9 412\n", ""},
      {"title between key and value", "C3S5V4P9 Derived types 412\n", ""},
      {"text after the value without a digit", "C3S5V4P9 412 end\n", ""},
      {"key listed twice", "C3 1\nC3 2\n", ""},
      {"last line without a line end", "C3 1\nC3S1 2", ""},
      {"a line of 60 characters as the last line", padded("C3 1", 60) + "\n", ""},
      {"a line of 60 characters not the last", padded("C3 1", 60) + "\nC3S1 2\n",
       test::report("out_of_range", no_key(""))},
      {"a line of 61 characters leaves one as the next line", padded("C3 1", 60) + "9\n",
       test::report("out_of_range", no_key("9"))},
      {"an empty line between entries", "C3 1\n\nC3S1 2\n", test::report("out_of_range", no_key(""))},
      {"an empty line at the end is the file's end", "C3 1\n\n", ""},
      {"a form feed after a line end adds nothing", "C3 1\n\fC3S1 2\n", ""},
      {"a form feed between entries ends a line", "C3 1\fC3S1 2\f", ""},
      {"key with no value", "C3 1\nC3S5V4P9\n",
       test::report("out_of_range", "Text \"C3S5V4P9\" has no blank before its value" + blank_place())},
      {"minus sign", "C3 -5\n", test::report("out_of_range", out_of_range("-5"))},
      {"value 0", "C3 0\n", test::report("out_of_range", out_of_range("0"))},
      {"value 40000", "C3 40000\n", test::report("out_of_range", out_of_range("40000"))},
      {"value of 50 digits", "C3 " + fifty_digits + "\n", test::report("out_of_range", out_of_range(fifty_digits))},
      {"line of 60 key characters", padded("C3", 60, '1') + "\n",
       test::report("out_of_range", "Text \"" + padded("C3", 60, '1') + "\" is no reference key" + key_set_place())},
      {"line beginning with a blank", " C3 1\n", test::report("out_of_range", no_key(""))},
      {"key not in the catalogue", "C1S9 4\n", test::report("out_of_range", no_key("C1S9"))},
  };
  return cases;
}

// GoogleTest makes a new fixture object for each test, so each has a folder of its own. Several
// loads in one test write to the same index.doc, one after another.
class LoadedIndex : public ::testing::Test {
 protected:
  // Leaves the reading at its default, the fast one that start-up uses; a refused line leaves here
  // as a Failure.
  ReferenceIndex load(std::string_view content) {
    test::write_file(dir / "index.doc", content);
    Settings settings;
    settings.index_file = (dir / "index.doc").string();
    return load_reference_index(settings, first_edition());
  }
  // Counts the entries that are not 0, the mark of an unlisted reference. Next to checks of single
  // entries it shows that no other entry was set.
  static int listed(const ReferenceIndex& index) {
    int n = 0;
    for (int line : index.start_line) n += line != 0;
    return n;
  }
  test::TempFolder dir;
};

// A case can go wrong both ways: a load that should have failed meets a report that is not empty,
// and a failure in a file that should load is compared with an empty one.
TEST_F(LoadedIndex, EachIndexFileLoadsOrGivesItsReport) {
  for (const IndexFileCase& c : index_file_cases()) {
    SCOPED_TRACE(c.name);
    try {
      load(c.index);
      EXPECT_EQ("", c.report) << "loaded";
    } catch (const Failure& failure) {
      EXPECT_EQ(c.report, test::report(failure_name(failure.kind), report_second_line(failure)));
    }
  }
}

// The report of an index line ends start-up, after the greeting, with the
// place where the check refused the line.
TEST(ReferenceIndexFile, AnIndexFailureEndsStartUp) {
  // These two cases run a whole session instead of the loader alone, to show what reaches the
  // console and the exit status.
  struct {
    const char* name;
    std::string index;
    bool present;  // false: there is no index file
    std::string report;
  } cases[] = {
      {"value 40000", "C3 40000\n", true, test::report("out_of_range", out_of_range("40000"))},
      {"no index file", "", false, test::report("missing_file", "")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    test::DataSet data = test::tiny_data_set();
    data.files["index.doc"] = c.index;
    // The file is assigned above for both cases and taken out again here, so the data set's own
    // index cannot stand in for the absent one.
    if (!c.present) data.files.erase("index.doc");
    test::TempFolder dir = test::write_data_set(data);
    test::SessionResult result = test::run_session_in(dir, test::start_and_leave_keys);
    // The keys would carry a good start-up through to the main menu. Output of just the greeting
    // and the report shows that nothing ran after the failure.
    EXPECT_TRUE(test::same_bytes(test::greeting() + c.report, result.output));
    EXPECT_EQ(result.status, 1);
  }
}

TEST_F(LoadedIndex, EmptyFileLeavesEveryEntryZero) {
  ReferenceIndex index = load("");
  EXPECT_EQ(listed(index), 0);
}

TEST_F(LoadedIndex, LinesSetTheirEntriesAndLaterLinesWin) {
  // C3S5V4P9 is listed three times, once in lower case: 412, then 500, then 413, which stays. Five
  // lines therefore set three entries. 32767 is the largest start line allowed.
  ReferenceIndex index = load("C3S5V4P9 412\nC1 7\nc3s5v4p9 500\nC14S7P3 32767\nC3S5V4P9 Derived types 413 end\n");
  EXPECT_EQ(index.start_line[386], 413);
  EXPECT_EQ(index.start_line[0], 7);
  EXPECT_EQ(index.start_line[2391], 32767);
  EXPECT_EQ(listed(index), 3);
}

TEST_F(LoadedIndex, LongerLinesAreReadInPiecesOf60) {
  // Digits beyond the 60th character belong to the next piece, not to this line's value.
  ReferenceIndex index = load(padded("C3 12", 60) + "C3S1 7\n" + padded("C4 5", 60) + "\n");
  EXPECT_EQ(index.start_line[215], 12);
  EXPECT_EQ(index.start_line[217], 7);  // C3S1 follows C3 and C3P1
  EXPECT_EQ(index.start_line[666], 5);
  EXPECT_EQ(listed(index), 3);
}

TEST_F(LoadedIndex, EveryKeyOfTheCatalogue) {
  std::string content;
  // p + 1 differs for each position and is never 0, so an entry that was missed or put in a
  // neighbour's place shows.
  for (int p = 0; p < catalogue_size; ++p) content += key_text(p) + " title " + std::to_string(p + 1) + "\r\n";
  ReferenceIndex index = load(content);
  for (int p = 0; p < catalogue_size; ++p)
    ASSERT_EQ(index.start_line[static_cast<std::size_t>(p)], p + 1) << key_text(p);
}

// A later edition's catalogue: clauses at three levels, inserted paragraphs
// (one before the first), plain nodes after numbered ones, an annex with
// its own paragraphs.
BuiltCatalogue later_catalogue() {
  // Paragraphs belong to the heading opened last, so the order of the calls is the order of the
  // catalogue. paragraphs(2) after chapter 1 gives C1P1 and C1P2, and {0, 1} under clause 1.1.2
  // gives C1S1V1V2P0.1, before its P1.
  CatalogueBuilder b;
  b.chapter(1);
  b.paragraphs(2);
  b.clause({1});
  for (ParagraphNumber p : {ParagraphNumber{1, 0}, {1, 1}, {2, 0}, {3, 0}}) b.paragraph(p);
  b.clause({1, 1});
  b.paragraphs(3);
  b.clause({1, 1, 2});
  for (ParagraphNumber p : {ParagraphNumber{0, 1}, {1, 0}, {12, 0}}) b.paragraph(p);
  b.chapter(13);
  b.clause({11});
  b.paragraphs(2);
  b.annex('A');
  b.clause({18, 2});
  b.paragraphs(12);
  b.annex('L');
  b.paragraphs(3);
  BuiltCatalogue built = b.build();
  built.catalogue.later_edition = true;
  return built;
}

// What an index file loads to, read each line with every check or, as
// start-up reads it, the expected key first: the start lines, or the report.
std::string loaded(const fs::path& file, const Catalogue& catalogue, IndexReading reading) {
  Settings settings;
  settings.index_file = file.string();
  try {
    ReferenceIndex index = load_reference_index(settings, catalogue, reading);
    std::string lines;
    for (int line : index.start_line) lines += std::to_string(line) + " ";
    return lines;
  } catch (const Failure& failure) {
    return test::report(failure_name(failure.kind), report_second_line(failure)) + " line " +
           std::to_string(failure.file_line);
  }
}

// The import writes the index in catalogue order, and start-up takes each
// line's key as the one expected next; a file in any other order, or with
// keys written otherwise, loads as every check reads it.
TEST(IndexInCatalogueOrder, LoadsAsEveryCheckReadsIt) {
  BuiltCatalogue built = later_catalogue();
  // `c` refers into `built`, and each index keeps a pointer to its catalogue, so `built` has to
  // outlive all the loads.
  const Catalogue& c = built.catalogue;
  std::vector<std::string> keys;
  for (int p = 0; p < c.size; ++p) keys.push_back(c.key_text(p));
  // Joins one line for each position in catalogue order; an empty string from `line_of` leaves
  // that key out.
  auto file_of = [&](auto line_of) {
    std::string text;
    for (int p = 0; p < c.size; ++p) text += line_of(p);
    return text;
  };
  // Position 0 gives C1, ten blanks, 5 and CR LF. The offset of 5 keeps the start line from being
  // 0 or equal to the position.
  auto as_imported = [&](int p) {
    return padded(keys[static_cast<std::size_t>(p)], 12) + std::to_string(p + 5) + "\r\n";
  };
  std::string in_order = file_of(as_imported);
  std::string reversed;
  // Backwards, no key is the one that follows the key before it, so a guess at the next key fails
  // on each line.
  for (int p = c.size - 1; p >= 0; --p) reversed += as_imported(p);
  std::string every_other = file_of([&](int p) { return p % 2 ? as_imported(p) : std::string(); });
  std::string lower = file_of([&](int p) {
    std::string key = keys[static_cast<std::size_t>(p)];
    // Only the letters change; digits and the dot of an inserted paragraph stay.
    for (char& ch : key) ch = static_cast<char>(ch >= 'A' && ch <= 'Z' ? ch - 'A' + 'a' : ch);
    return key + " " + std::to_string(p + 1) + "\n";
  });
  // No outcome is written down: the reading with every check supplies it. Many cases begin with a
  // plain C1 line, so that C1P1 is the key expected next, and then bend the second line. In
  // "C1P1.1 6" the expected key is only the start of a longer one and must not be taken for it.
  // "00032767" has eight digits and is still in range, so the count of digits alone cannot decide.
  struct {
    const char* name;
    std::string text;
  } cases[] = {
      {"as the import writes it", in_order},
      {"reversed", reversed},
      {"every other key", every_other},
      {"keys in lower case", lower},
      {"a title between key and value", file_of([&](int p) {
         return keys[static_cast<std::size_t>(p)] + " Title 7 x " + std::to_string(p + 1) + "\n";
       })},
      {"a key twice, the later wins", in_order + as_imported(3) + keys[3] + " 999\n"},
      {"the expected key with no value", "C1 5\nC1P1\n"},
      {"the expected key with the value 0", "C1 5\nC1P1 0\n"},
      {"the expected key with a value past the last", "C1 5\nC1P1 40000\n"},
      {"the expected key, then more of a key", "C1 5\nC1P1.1 6\nC1P1 7\n"},
      {"a key the catalogue lacks after the expected one", "C1 5\nC1P3 6\n"},
      {"a paragraph inserted before the first", "C1S1V1V2 3\nC1S1V1V2P0.1 4\nC1S1V1V2P1 5\n"},
      {"the last key, then the first again", as_imported(c.size - 1) + as_imported(0)},
      {"keys of a deeper clause than a key reads", "C1S1V1V2V1V1V1V1V1V1 4\n"},
      {"a long line read in pieces", padded("C1 5", 60) + "C1P1 6\n"},
      {"start lines with leading zeros and blanks after", "C1 007\nC1P1 5   \nC1P2 00032767\n"},
      {"a start line of zeros alone", "C1 000\n"},
      {"a start line of six digits", "C1 5\nC1P1 123456\n"},
      {"a start line past the last", "C1 5\nC1P1 32768\n"},
      {"a start line of 30 digits", "C1 5\nC1P1 999999999999999999999999999998\n"},
      {"a tab after the key", "C1\t5\n"},
      {"a key with no digit and no value", "C1 5\nCA\n"},
      {"two numbers after the key", "C1 5 6\nC1P1 7 x\n"},
  };
  test::TempFolder dir;
  for (const auto& file : cases) {
    SCOPED_TRACE(file.name);
    test::write_file(dir / "index.doc", file.text);
    EXPECT_EQ(loaded(dir / "index.doc", c, IndexReading::fast),
              loaded(dir / "index.doc", c, IndexReading::fully_checked));
  }
  // Random files: catalogue order with lines dropped, repeated, swapped or spoilt.
  std::uint32_t seed = 7;
  // A linear congruential generator whose product wraps at 32 bits; the fixed seed gives the same
  // files on each run. The low 8 bits are dropped because they repeat after short periods. From
  // seed 7 the state becomes 3429651764, shifted 13397077, so the first next(8) is 5 and the first
  // line keeps its place. `below` must not be 0.
  auto next = [&seed](std::uint32_t below) {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 8) % below;
  };
  for (int round = 0; round < 300; ++round) {
    std::string text;
    for (int p = 0; p < c.size; ++p) {
      // About one line in eight takes the key of a random position, which breaks the order and can
      // repeat a key.
      int at = next(8) == 0 ? static_cast<int>(next(static_cast<std::uint32_t>(c.size))) : p;
      std::string line = as_imported(at);
      // Three of forty draws spoil the line; the others leave it, so long stretches stay in order
      // between the faults.
      switch (next(40)) {
        case 0: line.clear(); break;
        case 1: line = line + line; break;
        // The line still holds at least its CR LF here, so its size is not 0. The place may be one
        // of those two characters, which can join this line to the next. next(7) gives 0 to 6, the
        // seven characters of the text without its closing null.
        case 2: line[next(static_cast<std::uint32_t>(line.size()))] = "0P.S 1x"[next(7)]; break;
        default: break;
      }
      text += line;
    }
    test::write_file(dir / "index.doc", text);
    // Stops at the first file on which the readings differ and prints it, since the file is
    // overwritten in each round.
    ASSERT_EQ(loaded(dir / "index.doc", c, IndexReading::fast),
              loaded(dir / "index.doc", c, IndexReading::fully_checked))
        << text;
  }
}

// A later edition's key may hold no digit (an annex's own heading, CA): a
// line of that key alone has no value, as C3S5V4P9 alone has none.
TEST(IndexLine, AKeyWithNoDigitAloneHasNoValue) {
  BuiltCatalogue built = later_catalogue();
  // None of these lines holds a digit, so there is no last digit to look for a blank before. The
  // report quotes the key alone: "CL" for "CL  x", which is why the test keeps just the first two
  // characters.
  for (std::string_view line : {"CA", "CL  x", "CA  ."}) {
    SCOPED_TRACE(std::string(line));
    Failure failure = test::caught([&] { parse_index_line(built.catalogue, index_line(line)); });
    EXPECT_EQ(failure.kind, FailureKind::out_of_range);
    std::string key(line.substr(0, 2));
    EXPECT_EQ(report_second_line(failure), "Text \"" + key + "\" has no blank before its value" + blank_place());
  }
}

TEST_F(LoadedIndex, MissingFile) {
  Settings settings;
  // The folder exists but nothing was written to it, so only the file is missing.
  settings.index_file = (dir / "absent.doc").string();
  EXPECT_EQ(test::caught([&] { load_reference_index(settings, first_edition()); }).kind, FailureKind::missing_file);
}

}  // namespace
}  // namespace pendrel
