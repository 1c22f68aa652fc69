// The document pager's keys beyond the four letters, called directly as the
// main menu calls it: B (the screen before, as it was shown), /WORDS and N
// (the screen that begins with the next line holding the words), ? (the
// help, then the screen again), and what they do to the save file. The
// console line number is past 21, so the command line follows the text.
//
// A property test pages random documents with random C, B and S answers and
// checks that the save file holds each line once, in order, as far as the
// furthest screen shown.
#include "viewer/document_pager.h"

#include <optional>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "console/concat.h"

#include "support/screens.h"
#include "support/session.h"
#include "support/viewer_run.h"

namespace pendrel::test {
namespace {

const std::string title = "Foreword         ";
constexpr int line_after_start_up = 30;

/// The three screens of a document of lines "Line 1" .. "Line 50".
std::string screen(int first, int last) {
  return clear + numbered_rows("Line ", first, last) + (last == 50 ? short_cmd : full_cmd);
}
const std::string s1 = screen(1, 21);
const std::string s2 = screen(22, 42);
const std::string s3 = screen(43, 50);

std::string not_found(const std::string& words) { return "\x1b[23;1H" + row("Not found: " + words); }

struct KeyCase {
  const char* name;
  std::string document;
  std::string keys;
  std::string shown;
  std::optional<std::string> saved;
};

void PrintTo(const KeyCase& c, std::ostream* out) { *out << c.name; }

std::string saved(const std::string& lines) { return piece_start(title) + lines + piece_end; }

std::vector<KeyCase> key_cases() {
  const std::string fifty = numbered_file("Line ", 1, 50);
  // "alpha" on lines 3, 10 and 40 of 45; "Alpha_" and "alphabet" are no match.
  std::vector<std::string> word_lines;
  for (int i = 1; i <= 45; ++i) {
    if (i == 3 || i == 10) word_lines.push_back("an alpha line " + std::to_string(i));
    else if (i == 40) word_lines.push_back("ALPHA beta " + std::to_string(i));
    else if (i == 5) word_lines.push_back("alphabet Alpha_ " + std::to_string(i));
    else word_lines.push_back("line " + std::to_string(i));
  }
  std::string words;
  for (const std::string& text : word_lines) words += text + "\n";
  auto words_screen = [&](int first, int last) {
    std::string bytes = clear;
    for (int i = first; i <= last; ++i) bytes += row(word_lines[static_cast<std::size_t>(i - 1)]);
    return bytes + (last == 45 ? short_cmd : full_cmd);
  };
  return {
      // B at the first screen shows it again; C then goes on as ever.
      {"BackAtTheFirstScreen", fifty, "b\nc\ne\n", s1 + s1 + s2, std::nullopt},
      {"BackAtAMiddleScreen", fifty, "c\nb\ne\n", s1 + s2 + s1, std::nullopt},
      {"BackAtTheLastScreen", fifty, "c\nc\nb\nb\nb\ne\n", s1 + s2 + s3 + s2 + s1 + s1, std::nullopt},
      {"BackThenOnToTheEnd", fifty, "c\nb\nc\nc\nc\ne\n", s1 + s2 + s1 + s2 + s3 + short_cmd, std::nullopt},
      // D still starts from the top, and B after it goes no further back.
      {"DisplayAgainAfterBack", fifty, "c\nc\nb\nd\nb\ne\n", s1 + s2 + s3 + s2 + s1 + s1, std::nullopt},
      // Saving: every line once, whether S comes before or after B.
      {"SaveBeforeBack", fifty, "c\ns\nb\nc\nc\ne\n", s1 + s2 + full_cmd + s1 + s2 + s3,
       saved(numbered_saved("Line ", 1, 50))},
      {"SaveAfterBack", fifty, "c\nc\nb\nb\ns\nc\ne\n", s1 + s2 + s3 + s2 + s1 + full_cmd + s2,
       saved(numbered_saved("Line ", 1, 50))},
      {"SaveAfterBackThenOnward", fifty, "c\nb\ns\nc\nc\ne\n", s1 + s2 + s1 + full_cmd + s2 + s3,
       saved(numbered_saved("Line ", 1, 50))},
      // D keeps its rule: after S it reads, and so saves, from the top again.
      {"DisplayAgainAfterSaveAndBack", fifty, "c\ns\nb\nd\ne\n", s1 + s2 + full_cmd + s1 + s1,
       saved(numbered_saved("Line ", 1, 42) + numbered_saved("Line ", 1, 21))},
      // A search: the screen that begins with the line found.
      {"FoundOnThisScreen", fifty, "/line 5\ne\n", s1 + screen(5, 25), std::nullopt},
      {"FoundOnALaterScreenWordsAsOnePhrase", fifty, "/LINE   30\ne\n", s1 + screen(30, 50), std::nullopt},
      {"NotFound", fifty, "/line 51\ne\n", s1 + not_found("line 51") + full_cmd, std::nullopt},
      // From the last screen only its later lines are searched.
      {"AtTheEnd", fifty, "c\nc\n/line 43\n/line 44\ne\n",
       s1 + s2 + s3 + not_found("line 43") + short_cmd + clear + numbered_rows("Line ", 44, 50) + short_cmd,
       std::nullopt},
      // Whole words in either case; N and "/" alone go on from the last line found.
      {"SearchAgain", words, "/alpha\nn\nN\n/\nb\ne\n",
       words_screen(1, 21) + words_screen(3, 23) + words_screen(10, 30) + words_screen(40, 45) +
           not_found("alpha") + short_cmd + words_screen(10, 30),
       std::nullopt},
      // Before any search N and "/" alone are met as any answer of no meaning.
      {"SearchAgainBeforeAnySearch", fifty, "n\n/\n/     \ne\n", s1 + refused + full_cmd + refused + full_cmd +
                                                                      refused + full_cmd,
       std::nullopt},
      // Lines passed over by a search are not read, so not saved until shown.
      {"SearchPassesLinesOverUnsaved", fifty, "s\n/line 45\nb\nc\ne\n",
       s1 + full_cmd + screen(45, 50) + s1 + s2,
       saved(numbered_saved("Line ", 1, 21) + numbered_saved("Line ", 45, 50) + numbered_saved("Line ", 22, 42))},
      // The words are the whole typed line, however long: "/abcdefghi" is the
      // answer buffer's ten characters, "exit" follows in the same line.
      {"LongWordsAreOneAnswer", fifty, "/abcdefghiexit\ne\n", s1 + not_found("abcdefghiexit") + full_cmd,
       std::nullopt},
      // Blanks that fill the answer buffer before the words: still the one
      // search, and nothing of its words is left to be read as S.
      {"BlanksFillTheBufferBeforeTheWords", fifty, "/         line 30\ne\n", s1 + screen(30, 50), std::nullopt},
      {"BlanksBeforeWordsNeverSaved", fifty, "/         save the\ne\n", s1 + not_found("save the") + full_cmd,
       std::nullopt},
      {"BlanksPastTheLimitBeforeTheWords", fifty, "/" + std::string(300, ' ') + "line   30  \ne\n",
       s1 + screen(30, 50), std::nullopt},
      // "/" and only blanks is "/" alone however long, and the rest of the
      // line is read by the next answers as typed: ten blanks leave its line
      // end behind, an empty answer, so C; fewer mean nothing.
      {"SlashAndBlanksAreSearchAgain", words, "/alpha\n/         \n/              \ne\n",
       words_screen(1, 21) + words_screen(3, 23) + words_screen(10, 30) + words_screen(31, 45) +
           words_screen(40, 45) + refused + short_cmd,
       std::nullopt},
      {"SlashAndBlanksBeforeAnySearch", fifty, "/" + std::string(19, ' ') + "\n/" + std::string(14, ' ') + "\ne\n",
       s1 + refused + full_cmd + refused + full_cmd + s2 + refused + full_cmd + refused + full_cmd, std::nullopt},
      // An empty document: B and ? have nothing to show but the command line.
      {"EmptyDocument", "", "b\n/x\ne\n", short_cmd + short_cmd + not_found("x") + short_cmd, std::nullopt},
  };
}

class PagerKeys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(PagerKeys, ShowAndSaveByteForByte) {
  const KeyCase& c = GetParam();
  ViewerRun run({{{"foreward.doc", c.document}}}, c.keys, line_after_start_up);
  show_document(run.console, "foreward.doc", title, run.save);
  expect_run(run, c.shown, "", c.saved);
}

INSTANTIATE_TEST_SUITE_P(Pager, PagerKeys, ::testing::ValuesIn(key_cases()),
                         [](const auto& info) { return info.param.name; });

// The help lists every key, the specified ones first; any answer, even one
// that is a command, only goes back to the screen as it was, drawn again.
TEST(PagerHelp, ListsEveryKeyThenDrawsTheScreenAgain) {
  ViewerRun run({{{"foreward.doc", numbered_file("Line ", 1, 50)}}}, "c\n?\nexit\ne\n", line_after_start_up);
  show_document(run.console, "foreward.doc", title, run.save);
  std::string written = run.screen.written();
  ASSERT_EQ(0u, written.find(s1 + s2));
  ASSERT_TRUE(written.ends_with(s2));
  std::string help = written.substr((s1 + s2).size(), written.size() - (s1 + s2 + s2).size());
  EXPECT_EQ(0u, help.find(clear));
  std::size_t at = 0;
  for (const char* key : {"E ", "C or RETURN", "S ", "D ", "B ", "/WORDS", "N or /", "? "}) {
    SCOPED_TRACE(key);
    std::size_t found = help.find("\r\n     " + std::string(key), at);
    ASSERT_NE(std::string::npos, found);
    at = found + 1;
  }
  EXPECT_TRUE(help.ends_with("\x1b[24;1H     Type RETURN to go back to the text. "));
}

// ---- The property: each line saved once, as far as the furthest screen ----

/// A random document: short and long lines, runs of empty lines, lines of
/// exactly 80 characters (they are followed by an empty line the file does
/// not hold).
std::string random_document(std::mt19937& random) {
  std::uniform_int_distribution<int> kind(0, 9);
  std::uniform_int_distribution<int> count(30, 140);
  std::string doc;
  int lines = count(random);
  for (int i = 0; i < lines; ++i) {
    std::string text = concat("L", std::to_string(i));
    switch (kind(random)) {
      case 0: text.clear(); break;
      case 1: text += std::string(79 - text.size(), 'x'); break;
      case 2: text += std::string(80 - text.size(), 'y'); break;
      case 3: text += std::string(100 - text.size(), 'z'); break;
      default: break;
    }
    doc += text + "\n";
  }
  return doc;
}

struct Paged {
  std::string shown;
  std::string saved;
};

Paged page(const std::string& document, const std::string& keys) {
  ViewerRun run({{{"foreward.doc", document}}}, keys + "e\n", line_after_start_up);
  show_document(run.console, "foreward.doc", title, run.save);
  return {run.screen.written(), run.saved().value_or("(none)")};
}

/// The screens of a document: as many as a run of C's shows full command lines, and one more.
int screen_count(const std::string& document) {
  std::string shown = page(document, std::string(400, 'c') + "\n").shown;
  int full = 0;
  for (std::size_t at = shown.find(full_cmd); at != std::string::npos; at = shown.find(full_cmd, at + 1)) ++full;
  return full + 1;
}

TEST(PagerSaveProperty, EachLineSavedOnceAsFarAsTheFurthestScreen) {
  std::mt19937 random(20261220);
  for (int round = 0; round < 60; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    std::string document = random_document(random);
    int screens = screen_count(document);
    std::uniform_int_distribution<int> key(0, 5);
    std::string keys;
    std::vector<std::size_t> after_second;  // places in `keys` where the second screen has been passed
    int at = 0, furthest = 0;
    bool saving = false;
    for (int k = 0; k < 25; ++k) {
      int pick = key(random);
      if (pick <= 2) {
        keys += "c\n";
        at = std::min(at + 1, screens - 1);
      } else if (pick <= 4) {
        keys += "b\n";
        at = std::max(at - 1, 0);
      } else {
        keys += "s\n";
        saving = true;
      }
      furthest = std::max(furthest, at);
      if (at >= 1) after_second.push_back(keys.size());
    }
    if (!saving) keys += "s\n";
    // As far as the furthest screen, as S then C's straight to it save it.
    std::string straight = "s\n";
    for (int i = 0; i < furthest; ++i) straight += "c\n";
    std::string expected = page(document, straight).saved;
    Paged paged = page(document, keys);
    ASSERT_TRUE(same_bytes(expected, paged.saved)) << "keys: " << keys;
    // B then C anywhere after the second screen changes nothing in the save file.
    if (!after_second.empty()) {
      std::size_t place = after_second[std::uniform_int_distribution<std::size_t>(0, after_second.size() - 1)(random)];
      std::string with = keys.substr(0, place) + "b\nc\n" + keys.substr(place);
      ASSERT_TRUE(same_bytes(paged.saved, page(document, with).saved)) << "keys: " << with;
    }
  }
}

// ---- B through a long document: the starts between kept ones found again ----

/// 3,000 lines: runs of empty lines (some across screen ends), lines of 79,
/// 80 and 100 characters, so that screens hold different numbers of lines;
/// "needle" on line 1801 only.
std::string long_document() {
  std::mt19937 random(1221);
  std::uniform_int_distribution<int> kind(0, 11);
  std::string doc;
  for (int i = 0; i < 3000; ++i) {
    std::string text = concat("L", std::to_string(i));
    switch (kind(random)) {
      case 0: case 1: text.clear(); break;
      case 2: text += std::string(79 - text.size(), 'x'); break;
      case 3: text += std::string(80 - text.size(), 'y'); break;
      case 4: text += std::string(100 - text.size(), 'z'); break;
      default: break;
    }
    if (i == 1800) text = "a needle in the text";
    doc += concat(text, "\n");
  }
  return doc;
}

// Forward with C (and, in the second case, a search jump on the way), then B
// all the way back: each screen is the one shown on the way forward, past
// many kept starts and the jump; B at the first screen shows it again.
TEST(PagerBackThroughALongDocument, EachScreenAsShownOnTheWayForward) {
  const std::string document = long_document();
  for (bool with_jump : {false, true}) {
    SCOPED_TRACE(with_jump ? "with a search jump" : "C only");
    std::string forward;
    for (int i = 0; i < 40; ++i) forward += "c\n";
    if (with_jump) forward += "/needle\n";  // a hit past the furthest screen: a jump
    for (int i = 0; i < 40; ++i) forward += "c\n";
    Paged ahead = page(document, forward);
    std::vector<std::string> shown = screens_of(ahead.shown);
    ASSERT_EQ(82u - (with_jump ? 0 : 1), shown.size());
    if (with_jump) {
      ASSERT_NE(std::string::npos, shown[41].find("a needle"));
    }

    std::string back = forward;
    for (std::size_t i = 0; i < shown.size(); ++i) back += "b\n";
    std::vector<std::string> both = screens_of(page(document, back).shown);
    ASSERT_EQ(2 * shown.size(), both.size());
    for (std::size_t i = 0; i + 1 < shown.size(); ++i) {
      SCOPED_TRACE(concat("back to screen ", std::to_string(shown.size() - 2 - i)));
      ASSERT_TRUE(same_bytes(shown[shown.size() - 2 - i], both[shown.size() + i]));
    }
    EXPECT_TRUE(same_bytes(shown[0], both.back()));
  }
}

// After B all the way back, S saves what was read and C on to the furthest
// screen saves nothing again: the same save file as S then C's straight on.
TEST(PagerBackThroughALongDocument, SavesEachLineOnceAfterGoingBack) {
  const std::string document = long_document();
  std::string keys;
  for (int i = 0; i < 60; ++i) keys += "c\n";
  for (int i = 0; i < 60; ++i) keys += "b\n";
  keys += "s\n";
  for (int i = 0; i < 60; ++i) keys += "c\n";
  std::string straight = "s\n";
  for (int i = 0; i < 60; ++i) straight += "c\n";
  ASSERT_TRUE(same_bytes(page(document, straight).saved, page(document, keys).saved));
}

}  // namespace
}  // namespace pendrel::test
