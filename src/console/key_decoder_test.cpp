// The key decoder over byte buffers: every key in each form a terminal sends,
// sequences cut short with and without more to come, and broken sequences
// that must neither swallow the key after them nor grow without bound.
#include "console/key_decoder.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/session.h"

namespace pendrel {
namespace {

struct Case {
  std::string bytes;
  bool more_may_come;
  KeyKind kind;
  std::size_t length;
  char character = 0;
};

TEST(KeyDecoder, DecodesEachKeyInEveryFormSent) {
  const std::vector<Case> cases = {
      {"a", true, KeyKind::character, 1, 'a'},
      {" rest", true, KeyKind::character, 1, ' '},
      {"/", false, KeyKind::character, 1, '/'},
      {"\xc3\xa9", true, KeyKind::character, 1, '\xc3'},  // a UTF-8 byte is a byte
      {"\r", true, KeyKind::enter, 1},
      {"\n", true, KeyKind::enter, 1},
      {"\x1bOM", true, KeyKind::enter, 3},
      {"\x7f", true, KeyKind::backspace, 1},
      {"\b", true, KeyKind::backspace, 1},
      {"\x15", true, KeyKind::kill_line, 1},
      {"\x04", true, KeyKind::end_of_input, 1},
      {"\t", true, KeyKind::unknown, 1},
      {"\x1b[A", true, KeyKind::up, 3},
      {"\x1b[B", true, KeyKind::down, 3},
      {"\x1b[C", true, KeyKind::right, 3},
      {"\x1b[D", true, KeyKind::left, 3},
      {"\x1bOA", true, KeyKind::up, 3},
      {"\x1bOB", true, KeyKind::down, 3},
      {"\x1bOC", true, KeyKind::right, 3},
      {"\x1bOD", true, KeyKind::left, 3},
      {"\x1b[1;5A", true, KeyKind::up, 6},
      {"\x1b[5~", true, KeyKind::page_up, 4},
      {"\x1b[6~", true, KeyKind::page_down, 4},
      {"\x1b[5;2~", true, KeyKind::page_up, 6},
      {"\x1b[H", true, KeyKind::home, 3},
      {"\x1b[1~", true, KeyKind::home, 4},
      {"\x1b[7~", true, KeyKind::home, 4},
      {"\x1bOH", true, KeyKind::home, 3},
      {"\x1b[F", true, KeyKind::end, 3},
      {"\x1b[4~", true, KeyKind::end, 4},
      {"\x1b[8~", true, KeyKind::end, 4},
      {"\x1bOF", true, KeyKind::end, 3},
      {"\x1b[3~", true, KeyKind::unknown, 4},     // Delete: known to nobody
      {"\x1b[200~x", true, KeyKind::unknown, 6},  // a paste mark, whole
      {"\x1bOP", true, KeyKind::unknown, 3},      // F1
      {"\x1b[Ab", true, KeyKind::up, 3},          // a key after it stays
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(test::visible(c.bytes));
    DecodedKey got = decode_key(c.bytes, c.more_may_come);
    EXPECT_EQ(got.key.kind, c.kind);
    EXPECT_EQ(got.length, c.length);
    EXPECT_EQ(got.key.character, c.character);
  }
}

TEST(KeyDecoder, AnUnfinishedSequenceWaitsOrIsEscAlone) {
  for (std::string start : {"\x1b", "\x1b[", "\x1bO", "\x1b[5", "\x1b[1;"}) {
    SCOPED_TRACE(test::visible(start));
    EXPECT_EQ(decode_key(start, true).length, 0u) << "waits for the rest";
    DecodedKey alone = decode_key(start, false);
    EXPECT_EQ(alone.key.kind, KeyKind::escape);
    EXPECT_EQ(alone.length, 1u) << "the bytes after Esc are keys of their own";
  }
  EXPECT_EQ(decode_key("", true).length, 0u);
  EXPECT_EQ(decode_key("", false).length, 0u);
}

TEST(KeyDecoder, EscBeforeAnotherKeyIsEscAlone) {
  for (std::string bytes : {"\x1bq", "\x1b\x1b[A", "\x1b\r"}) {
    SCOPED_TRACE(test::visible(bytes));
    DecodedKey got = decode_key(bytes, true);
    EXPECT_EQ(got.key.kind, KeyKind::escape);
    EXPECT_EQ(got.length, 1u);
  }
}

TEST(KeyDecoder, ABrokenSequenceLeavesTheKeyThatEndsIt) {
  // A control byte inside a CSI sequence ends it before that byte.
  DecodedKey broken = decode_key("\x1b[12\r", true);
  EXPECT_EQ(broken.key.kind, KeyKind::unknown);
  EXPECT_EQ(broken.length, 4u);
  DecodedKey ss3 = decode_key("\x1bO\r", true);
  EXPECT_EQ(ss3.key.kind, KeyKind::escape);
  EXPECT_EQ(ss3.length, 1u);
  // One that never finishes is cut at the longest sequence, waiting for nothing more.
  std::string endless = "\x1b[" + std::string(100, '1');
  DecodedKey cut = decode_key(endless, true);
  EXPECT_EQ(cut.key.kind, KeyKind::unknown);
  EXPECT_EQ(cut.length, longest_key_sequence);
}

}  // namespace
}  // namespace pendrel
