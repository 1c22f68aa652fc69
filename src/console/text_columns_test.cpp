// Columns of UTF-8 text: a character is a column whatever its bytes, and a
// cut after some columns never falls inside a character; bytes alone when
// the text is not UTF-8.
#include "console/text_columns.h"

#include <string>

#include <gtest/gtest.h>

namespace pendrel {
namespace {

TEST(TextColumns, CountCharactersAndCutBetweenThem) {
  struct Case {
    std::string text;
    bool utf8;
    std::size_t columns;     // text_columns
    std::size_t cut_after;   // columns asked of bytes_of_columns
    std::size_t cut_bytes;   // what it gives
  } cases[] = {
      {"abc", true, 3, 2, 2},
      {"abc", false, 3, 5, 3},
      {"", true, 0, 1, 0},
      {"Ω", true, 1, 0, 0},
      {"Ω", false, 2, 1, 1},             // bytes: a cut inside the character
      {"aΩb", true, 3, 1, 1},
      {"aΩb", true, 3, 2, 3},            // Ω's two bytes go with it
      {"a€b", true, 3, 2, 4},            // three bytes
      {"a😀b", true, 3, 2, 5},           // four bytes
      {"ab\xCE", true, 3, 3, 3},         // a character cut short at the end still takes its column
      {"\xA9\xA9x", true, 1, 0, 2},      // stray continuation bytes take none and go with what is before
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text + (c.utf8 ? " (UTF-8)" : " (bytes)"));
    EXPECT_EQ(text_columns(c.text, c.utf8), c.columns);
    EXPECT_EQ(bytes_of_columns(c.text, c.cut_after, c.utf8), c.cut_bytes);
  }
}

}  // namespace
}  // namespace pendrel
