// The reference as the user typed it: the three answers of the chapter
// dialog, the key built from them, and the report line that repeats them
// when the reference is not valid.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace pendrel {

/// The three answers, each exactly as typed (no blanks trimmed, case kept).
struct ReferenceAnswerText {
  std::string chapter;    // at most 5 characters
  std::string section;    // at most 10
  std::string paragraph;  // at most 5
};

/// A key built in the 11-character key field; `length` characters are looked up.
struct BuiltKey {
  std::string field;  // 11 characters, blank-filled
  std::size_t length = 0;
  bool subsection_mark = false;  // the section answer held a "."
};

/// The key field holds this many characters.
inline constexpr std::size_t key_field_size = 11;

/// "C", the chapter answer, "S" and the section answer with each "." as "v",
/// "P" and the paragraph answer, however long.
std::string reference_key_text(const ReferenceAnswerText& answers);

/// The same in the key field; out_of_range when it needs more than 11 characters.
BuiltKey build_reference_key(const ReferenceAnswerText& answers);

/// The 78-column report line: "Chapter 3 Section 5.4 Paragraph 99 is not a valid reference."
/// A later edition's names a clause, and an annex where the chapter answer is a letter:
/// "Annex A Clause 18.2 Paragraph 99 is not a valid reference."
std::string invalid_reference_line(const ReferenceAnswerText& answers, bool later_edition = false);

/// The reference spelled out from a key field: C3S5v4P9 gives
/// "Chapter 3 Section 5.4 Paragraph 9"; blanks give nothing.
std::string spell_reference(std::string_view key_field);

}  // namespace pendrel
