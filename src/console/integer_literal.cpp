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
  if (value.digits == "0") value.negative = false;
  return value;
}

long to_long(const IntegerValue& value) {
  long magnitude = 0;
  for (char c : value.digits) magnitude = magnitude * 10 + (c - '0');
  return value.negative ? -magnitude : magnitude;
}

bool in_range(const IntegerValue& value, long lo, long hi) {
  // Ranges in this program are small; a value of more than 9 digits lies outside any of them.
  if (value.digits.size() > 9) return false;
  long v = to_long(value);
  return lo <= v && v <= hi;
}

std::string to_decimal(const IntegerValue& value) {
  return value.negative ? "-" + value.digits : value.digits;
}

}  // namespace pendrel
