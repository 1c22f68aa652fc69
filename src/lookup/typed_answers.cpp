/*
 * Splits one long read of the console into the answers of several shorter fields. read_typed_line
 * fills a TypedLine, and next_answer takes from it until it is used up, then reads the console
 * directly.
 */
#include "lookup/typed_answers.h"

#include <span>

namespace pendrel {

TypedLine read_typed_line(Console& console, std::size_t size) {
  std::string field(size, ' ');
  std::size_t n = read_line(console, std::span<char>(field.data(), size));
  TypedLine line;
  line.held.assign(field.data(), n);
  // A full field counts as going on even when only the line end is left unread.
  line.goes_on = n == size;
  line.line_end_held = !line.goes_on && console.input.after_line_end;
  return line;
}

bool whole_line_held(const TypedLine& line) { return line.line_end_held; }

namespace {

std::string read_answer(Console& console, std::size_t size) {
  std::string answer(size, ' ');
  answer.resize(read_line(console, std::span<char>(answer.data(), size)));
  return answer;
}

}  // namespace

std::string next_answer(Console& console, TypedLine& line, std::size_t size) {
  if (line.held.empty() && !line.line_end_held) return read_answer(console, size);
  if (line.held.size() >= size) {
    // A full field: when nothing more is held but the line end, the next answer is empty.
    std::string answer = line.held.substr(0, size);
    // With "12345" and its line end held, a field of 5 empties `held` but keeps line_end_held,
    // which makes the next answer empty.
    line.held.erase(0, size);
    return answer;
  }
  std::string answer = std::move(line.held);
  line.held.clear();
  if (line.line_end_held) {
    line.line_end_held = false;
  } else if (line.goes_on) {
    answer += read_answer(console, size - answer.size());
  }
  line.goes_on = false;
  return answer;
}

}  // namespace pendrel
