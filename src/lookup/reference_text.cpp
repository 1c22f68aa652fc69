/*
 * Reads a reference by taking pieces off the front of a view: each helper removes what it matched
 * and leaves the rest for the next step. A leading C in either case selects the key form, and
 * other text is tried as the manual's form. Both parsers fill the same three answers and accept a
 * text when nothing is left over. Numbers stay strings of digits, so "03" keeps its zero for the
 * catalogue to judge.
 */
#include "lookup/reference_text.h"

#include "console/ascii_case.h"
#include "console/concat.h"

namespace pendrel {
namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// `upper` must be a capital, since the folding is applied to `c` alone.
bool is_letter(char c, char upper) { return ascii_upper(c) == upper; }

/// Takes the digits at the front of `text`; empty when there are none.
std::string take_number(std::string_view& text) {
  // Digits are counted but not converted, so a number of any length is taken without overflow.
  // With no digit in front, `text` is left as it was.
  std::size_t n = 0;
  while (n < text.size() && is_digit(text[n])) ++n;
  std::string number(text.substr(0, n));
  text.remove_prefix(n);
  return number;
}

/// Takes `c` at the front of `text` when it is there.
bool take(std::string_view& text, char c) {
  if (text.empty() || text.front() != c) return false;
  text.remove_prefix(1);
  return true;
}

bool take_letter(std::string_view& text, char upper) {
  if (text.empty() || !is_letter(text.front(), upper)) return false;
  text.remove_prefix(1);
  return true;
}

// 3, 3.5, 3.5.4, each with an optional (paragraph).
std::optional<ReferenceAnswerText> parse_manual_form(std::string_view text) {
  // For 3.5.4(9) the steps take 3, then 5, then 4, then 9, each leaving a shorter text. A
  // separator that is present commits the parser: "3." fails because no number follows.
  ReferenceAnswerText answers;
  if ((answers.chapter = take_number(text)).empty()) return std::nullopt;
  if (take(text, '.')) {
    if ((answers.section = take_number(text)).empty()) return std::nullopt;
    if (take(text, '.')) {
      std::string subsection = take_number(text);
      if (subsection.empty()) return std::nullopt;
      // The dialog has no answer for a subsection, so it is joined to the section: 5 and 4 become
      // "5.4".
      answers.section += "." + subsection;
    }
  }
  if (take(text, '(')) {
    // The brackets need both a number and a close: "3()" fails on the first test, "3(9" on the
    // second.
    if ((answers.paragraph = take_number(text)).empty() || !take(text, ')')) return std::nullopt;
  }
  if (!text.empty()) return std::nullopt;
  return answers;
}

// C3, C3S5, C3S5V4, each with an optional P9; letters in either case.
std::optional<ReferenceAnswerText> parse_key_form(std::string_view text) {
  ReferenceAnswerText answers;
  if (!take_letter(text, 'C') || (answers.chapter = take_number(text)).empty()) return std::nullopt;
  if (take_letter(text, 'S')) {
    if ((answers.section = take_number(text)).empty()) return std::nullopt;
    // V is looked for after a section and nowhere else, so C3V4 keeps "V4" unread and fails at the
    // final test.
    if (take_letter(text, 'V')) {
      std::string subsection = take_number(text);
      if (subsection.empty()) return std::nullopt;
      // Written with a "." as in the manual's form, so both forms give equal answers;
      // reference_key_text turns it into "v" again.
      answers.section += "." + subsection;
    }
  }
  // Without a P the second half is not evaluated and the paragraph stays empty; a P with no number
  // after it fails.
  if (take_letter(text, 'P') && (answers.paragraph = take_number(text)).empty()) return std::nullopt;
  if (!text.empty()) return std::nullopt;
  return answers;
}

}  // namespace

std::optional<ReferenceAnswerText> parse_reference_text(std::string_view text) {
  // The first letter settles the form, with no second attempt: C3S5.4 fails as a key.
  if (!text.empty() && is_letter(text.front(), 'C')) return parse_key_form(text);
  return parse_manual_form(text);
}

}  // namespace pendrel
