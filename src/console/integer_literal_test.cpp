// Integer literals: what reads as a number, its value however long, and the
// range test that must never overflow.
#include "console/integer_literal.h"

#include <climits>
#include <string>

#include <gtest/gtest.h>

namespace pendrel {
namespace {

// Far more digits than the 19 of the largest 64-bit long, so a value that passed through a long on
// the way would come out wrong.
const std::string fifty_digits = "12345678901234567890123456789012345678901234567890";

TEST(IntegerLiteral, ReadsSignBlanksAndDigits) {
  struct Case {
    std::string text;
    std::string decimal;  // to_decimal of the value
  };
  const Case cases[] = {
      {"42", "42"},
      {"+42", "42"},
      {"-42", "-42"},
      {"  7", "7"},
      {"7   ", "7"},
      {"   -7  ", "-7"},
      {" +0", "0"},
      {"-0", "0"},
      {"-000", "0"},
      {"007", "7"},
      {"32767", "32767"},
      {fifty_digits, fifty_digits},
      {" -" + fifty_digits + " ", "-" + fifty_digits},
      {"0000000000000000000000000000000000000000000000000000012", "12"},
  };
  for (const Case& c : cases) {
    auto value = parse_integer_literal(c.text);
    // Stops the test here on an empty optional, which the next line would dereference.
    ASSERT_TRUE(value.has_value()) << "\"" << c.text << "\"";
    EXPECT_EQ(to_decimal(*value), c.decimal) << "\"" << c.text << "\"";
  }
}

TEST(IntegerLiteral, RejectsWhatIsNoDecimalLiteral) {
  // The string with the NUL is built with its length, 2; from the pointer alone it would end at
  // the NUL and be plain "5", a literal. The tab and CR cases hold because only the space is
  // skipped, and "- 5" fails because a digit has to follow the sign directly.
  const std::string cases[] = {
      "",    "   ", "+",   "-",  "4E2", "4e2", "0x10", "1_0", "1.0", "1,0", "- 5",    "+ 5",
      "5 5", "++5", "+-5", "5-", "\t5", "5\t", "5\r",  "x5",  "5x",  "#5",  "16#10#", std::string("5\0", 2),
  };
  for (const std::string& text : cases) {
    EXPECT_FALSE(parse_integer_literal(text).has_value()) << "\"" << text << "\"";
  }
}

TEST(IntegerLiteral, RangeTestHoldsForAnyLength) {
  struct Case {
    std::string text;
    long lo, hi;
    bool inside;
  };
  // The values around a bound differ by one: 9223372036854775807 and 9223372036854775808 both have
  // 19 digits, so the digits decide, while a fifty-digit value is put outside by its length alone.
  const Case cases[] = {
      {"1", 1, 32767, true},
      {"32767", 1, 32767, true},
      {"32768", 1, 32767, false},
      {"0", 1, 32767, false},
      {"-1", 1, 32767, false},
      {"-0", 1, 32767, false},
      {"00001", 1, 32767, true},
      {"40000", 1, 32767, false},
      {fifty_digits, 1, 32767, false},
      {"-" + fifty_digits, -32767, 32767, false},
      {"-" + fifty_digits, LONG_MIN, LONG_MAX, false},
      {fifty_digits, LONG_MIN, LONG_MAX, false},
      {"-5", -10, -1, true},
      {"-11", -10, -1, false},
      {"14", 1, 14, true},
      {"15", 1, 14, false},
      {"3000000000", 1, 4000000000L, true},
      {"5000000000", 1, 4000000000L, false},
      {"9223372036854775807", 0, LONG_MAX, true},
      {"9223372036854775808", 0, LONG_MAX, false},
      {"-9223372036854775808", LONG_MIN, 0, true},
      {"-9223372036854775809", LONG_MIN, 0, false},
  };
  for (const Case& c : cases) {
    auto value = parse_integer_literal(c.text);
    ASSERT_TRUE(value.has_value()) << c.text;
    EXPECT_EQ(in_range(*value, c.lo, c.hi), c.inside) << c.text << " in " << c.lo << ".." << c.hi;
    // to_long may only be called on a value that in_range accepted; with -9223372036854775808 this
    // also covers its way of reaching LONG_MIN.
    if (c.inside) {
      EXPECT_EQ(std::to_string(to_long(*value)), to_decimal(*value));
    }
  }
}

}  // namespace
}  // namespace pendrel
