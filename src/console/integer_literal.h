// Decimal integer literals as typed by a user or written in a data file:
// blanks, an optional sign, digits, blanks. Read without overflow, so that a
// value of any length can be compared with a range and quoted in a report.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace pendrel {

/// A value read from a literal: sign and digits without leading zeros ("0" for zero).
struct IntegerValue {
  bool negative = false;
  std::string digits;
};

/// Reads blanks, an optional + or -, one or more digits, then blanks. Only the
/// space counts as a blank. nullopt when the text is no such literal.
std::optional<IntegerValue> parse_integer_literal(std::string_view text);

/// True when lo <= value <= hi.
bool in_range(const IntegerValue& value, long lo, long hi);

/// The value as a long; only for values that in_range has accepted.
long to_long(const IntegerValue& value);

/// The value in decimal, a minus sign when negative, no plus, no leading zeros.
std::string to_decimal(const IntegerValue& value);

}  // namespace pendrel
