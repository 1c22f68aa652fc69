/*
 * Holds a number as a sign and a digit string, so that comparing it with a range needs no
 * arithmetic that could overflow. parse_integer_literal gives the one form the rest relies on: no
 * leading zeros, and no minus on zero. in_range brings its bounds into that form before comparing,
 * and to_long, which checks nothing itself, comes after in_range has accepted the value.
 */
#include "console/integer_literal.h"

namespace pendrel {

std::optional<IntegerValue> parse_integer_literal(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  IntegerValue value;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    value.negative = text[i] == '-';
    ++i;
  }
  std::size_t first_digit = i;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
  if (i == first_digit) return std::nullopt;
  std::string_view digits = text.substr(first_digit, i - first_digit);
  while (i < text.size() && text[i] == ' ') ++i;
  if (i != text.size()) return std::nullopt;
  auto nonzero = digits.find_first_not_of('0');
  value.digits = nonzero == std::string_view::npos ? "0" : std::string(digits.substr(nonzero));
  // "-0" becomes plain 0, since compare looks at the signs first and would place it below 0.
  if (value.digits == "0") value.negative = false;
  return value;
}

namespace {

// -1, 0 or 1 as a is below, equal to or above b; any length, no overflow.
int compare(const IntegerValue& a, const IntegerValue& b) {
  if (a.negative != b.negative) return a.negative ? -1 : 1;
  // Without leading zeros, the longer digit string is the larger magnitude.
  int magnitude = 0;
  if (a.digits.size() != b.digits.size()) {
    magnitude = a.digits.size() < b.digits.size() ? -1 : 1;
  } else if (int order = a.digits.compare(b.digits); order != 0) {
    magnitude = order < 0 ? -1 : 1;
  }
  return a.negative ? -magnitude : magnitude;
}

IntegerValue from_long(long v) { return *parse_integer_literal(std::to_string(v)); }

}  // namespace

long to_long(const IntegerValue& value) {
  unsigned long magnitude = 0;
  for (char c : value.digits) magnitude = magnitude * 10 + static_cast<unsigned long>(c - '0');
  if (!value.negative) return static_cast<long>(magnitude);
  // With a 64-bit long, LONG_MIN has the magnitude 9223372036854775808, one more than a long
  // holds: less 1 it fits, is negated, and the last - 1 gives LONG_MIN.
  return magnitude == 0 ? 0 : -static_cast<long>(magnitude - 1) - 1;
}

bool in_range(const IntegerValue& value, long lo, long hi) {
  return compare(from_long(lo), value) <= 0 && compare(value, from_long(hi)) <= 0;
}

std::string to_decimal(const IntegerValue& value) { return value.negative ? "-" + value.digits : value.digits; }

}  // namespace pendrel
