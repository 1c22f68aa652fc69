/*
 * Finds a typed reference by rewriting the manual's form as a catalogue key; text that does not
 * parse is tried as a key itself. The typed mark is carried beside the position and takes no part
 * in the search, so a wrong one can still be reported against the catalogue's own.
 */
#include "lookup/edition_reference.h"

#include "console/ascii_case.h"
#include "console/concat.h"

namespace pendrel {
namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

/// Digits at the front of `text`, taken: 1 to 6 of them; empty when none or more.
std::string_view take_number(std::string_view& text) {
  std::size_t n = 0;
  while (n < text.size() && is_digit(text[n])) ++n;
  // The limit of six digits keeps a mark within an int. A refused run stays in the text, so
  // callers stop on an empty result.
  if (n == 0 || n > 6) return {};
  std::string_view number = text.substr(0, n);
  text.remove_prefix(n);
  return number;
}

bool take(std::string_view& text, char c) {
  if (text.empty() || text.front() != c) return false;
  text.remove_prefix(1);
  return true;
}

/// The manual's form as a key: 3.10.2(7/3) gives C3S10V2P7 and its mark 3.
bool manual_form_key(std::string_view text, std::string& key, int& mark) {
  key = "C";
  if (!text.empty() && ascii_upper(text.front()) >= 'A' && ascii_upper(text.front()) <= 'Z') {
    key += ascii_upper(text.front());
    text.remove_prefix(1);
  } else {
    std::string_view chapter = take_number(text);
    if (chapter.empty() || chapter.front() == '0') return false;
    key += chapter;
  }
  // The first number after the chapter becomes S and each later one V: 3.10.2 gives C3S10V2.
  for (bool first = true; take(text, '.'); first = false) {
    std::string_view clause = take_number(text);
    if (clause.empty()) return false;
    key += concat(first ? "S" : "V", clause);
  }
  if (take(text, '(')) {
    std::string_view paragraph = take_number(text);
    if (paragraph.empty()) return false;
    key += concat("P", paragraph);
    if (take(text, '.')) {
      std::string_view inserted = take_number(text);
      if (inserted.empty()) return false;
      key += concat(".", inserted);
    }
    if (take(text, '/')) {
      std::string_view typed = take_number(text);
      if (typed.empty()) return false;
      mark = 0;
      for (char c : typed) mark = mark * 10 + (c - '0');
    }
    if (!take(text, ')')) return false;
  }
  // Leftover text refuses AB, and also C3S10V2P7, whose C was taken as an annex letter.
  return text.empty();
}

}  // namespace

EditionLookup find_edition_reference(const Catalogue& catalogue, std::string_view text) {
  EditionLookup found;
  std::string key;
  if (manual_form_key(text, key, found.typed_mark)) {
    found.written = true;
    found.position = catalogue.find_key_position(key);
    return found;
  }
  // A parse can store a mark and still fail, as 3(1/3 does without its closing parenthesis.
  found.typed_mark = 0;
  if (!text.empty() && ascii_upper(text.front()) == 'C') {
    found.position = catalogue.find_key_position(text);
    // A key counts as written only when it is found; the manual's form counts even at position -1.
    found.written = found.position >= 0;
  }
  return found;
}

namespace {

int mark_of(const Catalogue& catalogue, int position) {
  auto at = static_cast<std::size_t>(position);
  // A position of -1 turns into a huge index and so gives 0.
  return at < catalogue.marks.size() ? catalogue.marks[at] : 0;
}

}  // namespace

std::string marked_reference(const Catalogue& catalogue, int position) {
  std::string text = catalogue.manual_reference(position);
  // The mark goes inside the paragraph's parentheses, so 3.10 stays as it is.
  if (int mark = mark_of(catalogue, position); mark && text.ends_with(')')) {
    text.pop_back();
    text += concat("/", std::to_string(mark), ")");
  }
  return text;
}

std::string wrong_mark_note(const Catalogue& catalogue, int position, int typed_mark) {
  if (position < 0 || typed_mark == 0) return "";
  int mark = mark_of(catalogue, position);
  if (mark == typed_mark) return "";
  std::string reference = catalogue.manual_reference(position);
  if (mark == 0) return concat(reference, " has no revision mark, not ", std::to_string(typed_mark));
  return concat("the revision mark of ", reference, " is ", std::to_string(mark), ", not ", std::to_string(typed_mark));
}

}  // namespace pendrel
