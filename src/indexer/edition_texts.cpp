/*
 * Builds an imported edition's menus and notices as whole strings and returns them; nothing here
 * writes a file or keeps state, so the builders can be called in any order. The builders read the
 * same EditionTexts. Most rows go through lines, which ends them, while the annex menu and the
 * screen notice append rows of their own because their count or spacing varies. Titles are cut by
 * fitted before they are placed, and ranges such as "1 to 13" come from first_last. The texts name
 * each other's choices by number, so a change to one menu reaches into the others.
 */
#include "indexer/edition_texts.h"

#include <initializer_list>
#include <string_view>

namespace pendrel::indexer {
namespace {

constexpr std::string_view line_end = "\r\n";
// Ten columns. It is wrapped in std::string wherever it starts a row, because a string_view has no
// + with a literal or a string.
constexpr std::string_view margin = "          ";

// An empty string in the list becomes a blank row, which is how the callers space their screens.
std::string lines(std::initializer_list<std::string> all) {
  std::string text;
  for (const std::string& line : all) text.append(line).append(line_end);
  return text;
}

// In UTF-8 the bytes after a character's first have the form 10xxxxxx: 0xA9 masked by 0xC0 gives
// 0x80, while the letter a, 0x61, gives 0x40.
bool is_continuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Relies on the parts being in reading order, since just the two ends are looked at: labels 1, 2
// and 13 give "1 to 13", a single A gives "A".
std::string first_last(const std::vector<EditionPart>& parts) {
  if (parts.empty()) return "";
  if (parts.size() == 1) return parts.front().label;
  return parts.front().label + " to " + parts.back().label;
}

/// The centre of an 80-column row.
std::string centred(const std::string& text) {
  // The cut to 76 also keeps the subtraction below from wrapping round: width is unsigned and at
  // most 76, so at least two spaces stand in front.
  std::string fit = fitted(text, 76);
  std::size_t width = 0;
  // Counts characters, not bytes, so accented titles are not pushed left. "NOTICE" has 6, which
  // gives (80 - 6) / 2 = 37 spaces.
  for (unsigned char c : fit) width += !is_continuation(c);
  return std::string((80 - width) / 2, ' ') + fit;
}

bool has_annex_q(const EditionTexts& edition) {
  for (const EditionPart& annex : edition.annexes)
    if (annex.label == "Q") return true;
  return false;
}

}  // namespace

// The cut falls where the character after the last one allowed begins, so a text of exactly
// `width` characters comes back whole. For "été" and a width of 2, the bytes at 0 and 2 are
// counted and the next character starts at 3, so the first three bytes, "ét", are returned.
std::string fitted(const std::string& text, std::size_t width) {
  std::size_t characters = 0;
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (is_continuation(static_cast<unsigned char>(text[at]))) continue;
    if (characters++ == width) return text.substr(0, at);
  }
  return text;
}

// The choice numbers are repeated elsewhere: the annex menu and both notices send the reader to
// choice 3, and the paged notice also names 6 and 7. Renumber them together.
std::string edition_main_menu(const EditionTexts& edition) {
  // Without annexes the word stands alone, so that no space trails it.
  std::string annexes = edition.annexes.empty() ? "Annexes" : "Annexes " + first_last(edition.annexes);
  // A title of 68 characters after the margin of 10 ends at column 78.
  return lines({"", std::string(margin) + fitted(edition.title, 68), "", "",
                std::string(margin) + "1  Foreword and Introduction", "",
                std::string(margin) + "2  Table of Contents", "",
                std::string(margin) + "3  Chapter reference (3.10.2(7), A.18.2(12), L(2))", "",
                std::string(margin) + "4  " + annexes, "",
                std::string(margin) + "5  Postscripts: the index of terms, the standard libraries", "",
                std::string(margin) + "6  Credits: the title page and its copyright notice", "",
                std::string(margin) + "7  Leave the reader", ""});
}

std::string edition_annex_menu(const EditionTexts& edition) {
  std::string text = lines({"", std::string(margin) + "Annexes of the manual", ""});
  for (const EditionPart& annex : edition.annexes) {
    if (annex.label == "Q") continue;
    // With a label of one letter the longest row is 10 + 1 + 2 + 64 = 77 columns; a longer label
    // widens it, as labels are not cut.
    text += std::string(margin) + annex.label + "  " + fitted(annex.title, 64) + std::string(line_end);
  }
  text += std::string(line_end);
  // Annex Q was left out of the rows above, so this line is its one mention here.
  if (has_annex_q(edition))
    text += lines({std::string(margin) + "Annex Q: type Q or Q.1 at the chapter reference (choice 3)."});
  text += lines({std::string(margin) + "Q  Back to the main menu"});
  return text;
}

std::string edition_chapter_menu(const EditionTexts& edition) {
  std::string chapters = first_last(edition.chapters);
  std::string annexes = first_last(edition.annexes);
  // The labels go in uncut. Margin and fixed words of the "Give a chapter" row take 52 columns,
  // which leaves 26 for both ranges within the 78 that the test allows; "1 to 13" and "A to Q" use
  // 13.
  return lines({"", std::string(margin) + "Chapter reference", "",
                std::string(margin) + "Give a chapter (" + chapters + ") or an annex (" + annexes + "), a clause",
                std::string(margin) + "(10.2, or 18.2 in an annex) and a paragraph (7, 7.1 or 2/2).",
                std::string(margin) + "Leave the paragraph empty to read a whole clause, both",
                std::string(margin) + "empty to read a whole chapter or annex. For 3.10.2(7)",
                std::string(margin) + (edition.index_of_terms
                                           ? "answer 3, 10.2 and 7; or type 3.10.2(7) whole, or a term."
                                           : "answer 3, 10.2 and 7, or type 3.10.2(7) whole."),
                "", ""});
}

std::string edition_screen_notice(const EditionTexts& edition) {
  std::vector<std::string> shown = {"", "", centred(edition.title), "", centred("read with Pendrel"), "", "",
                                    "         This folder holds the manual as its plain-text release gives",
                                    "         it, imported with pendrel-index --import: " +
                                        std::to_string(edition.chapters.size()) + " chapters and",
                                    "         " + std::to_string(edition.annexes.size()) +
                                        " annexes, with the references the manual itself gives.",
                                    "",
                                    "         Look a reference up as the manual writes it: 3.10.2(7),",
                                    "         A.18.2(12), L(2) or 3.9(2/2), at choice 3 of the main menu."};
  std::string text = "Screen notice of an imported edition: this line is not shown.";
  text += line_end;
  for (const std::string& line : shown) text.append(line).append(line_end).append(line_end);
  return text;
}

std::string edition_paged_notice(const EditionTexts& edition) {
  std::string annexes = first_last(edition.annexes);
  // The ten blank rows bring "(over)" to row 22, the last of the first page, so a row added above
  // it must replace a blank one. The second page has 21 rows, which leaves room for one more.
  return lines({"", "", centred("NOTICE"), "",
                "    This is " + fitted(edition.title, 68),
                "    as its plain-text release gives it, chapter by chapter and annex by",
                "    annex. Its references are the manual's own: clauses at any depth,",
                "    inserted paragraphs such as 3.1(7.1), revision marks such as 3.9(2/2).",
                "",
                "    The reader shows the text; it holds none of it. The release's",
                "    copyright notice is shown under choice 6, Credits.",
                "", "", "", "", "", "", "", "", "", "",
                "                                                          (over)",
                "",
                "    Using the reader",
                "",
                "    At the main menu type the number of a choice and RETURN. RETURN",
                "    alone repeats the last choice.",
                "",
                "    Under each screen of text the command line offers:",
                "",
                "        E[xit]          back to the menu",
                "        C[ontinue]      the next screen (RETURN alone does the same)",
                "        S[ave]          save what you read to the save file",
                "        D[isplay again] the text again from its start",
                "    and also B (the screen before), /WORDS (search), N (search again)",
                "    and ? (every key).",
                "",
                "    Choice 3 looks a reference up: type 3.10.2(7) whole, or answer 3,",
                "    then 10.2, then 7. An annex is given by its letter (" + annexes + "):",
                "    A.18.2(12), or L(2) for a paragraph of annex L's own.",
                "",
                "    Choice 7 leaves the reader; the pieces you saved stay in the save",
                "    file for you to read later."});
}

}  // namespace pendrel::indexer
