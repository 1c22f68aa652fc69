#include "catalogue/reference_index.h"

#include <string>

#include "console/failure.h"
#include "console/input_file.h"
#include "console/integer_literal.h"

namespace pendrel {
namespace {

bool is_key_character(char c) {
  return (c >= '0' && c <= '9') || c == 'C' || c == 'P' || c == 'S' || c == 'V' || c == 'c' || c == 'p' ||
         c == 's' || c == 'v';
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

std::string quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

}  // namespace

IndexEntry parse_index_line(std::span<const char, index_line_size> line) {
  std::string_view text(line.data(), line.size());
  std::size_t key_end = 0;
  while (key_end < text.size() && is_key_character(text[key_end])) ++key_end;
  if (key_end == text.size()) {
    fail(FailureKind::out_of_range, "Text " + quoted(text) + " is no reference key");
  }
  IndexEntry entry;
  entry.position = key_position(text.substr(0, key_end));

  std::size_t last_digit = text.size();
  while (last_digit > 0 && !is_digit(text[last_digit - 1])) --last_digit;
  // The key names a reference, so a digit is always found; step left to a blank.
  std::size_t blank = last_digit - 1;
  while (blank > 0 && text[blank] != ' ') --blank;
  if (text[blank] != ' ') {
    fail(FailureKind::out_of_range, "Text " + quoted(text.substr(0, last_digit)) + " has no blank before its value");
  }
  std::string_view value_text = text.substr(blank, last_digit - blank);
  auto value = parse_integer_literal(value_text);
  if (!value) fail(FailureKind::out_of_range, "Text " + quoted(value_text) + " is no number");
  if (!in_range(*value, 1, max_start_line)) fail_value_out_of_range(to_decimal(*value), 1, max_start_line);
  entry.start_line = static_cast<int>(to_long(*value));
  return entry;
}

ReferenceIndex load_reference_index(const Settings& settings) {
  InputFile file;
  open_for_reading(file, settings.index_file);
  ReferenceIndex index;
  while (!at_file_end(file)) {
    std::array<char, index_line_size> line;
    line.fill(' ');
    read_line(file, line);
    IndexEntry entry = parse_index_line(line);
    index.start_line[static_cast<std::size_t>(entry.position)] = entry.start_line;
  }
  close_file(file);
  return index;
}

}  // namespace pendrel
