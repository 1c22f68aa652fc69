#include "lookup/passage_bounds.h"

#include <string>

#include "catalogue/catalogue.h"
#include "console/failure.h"
#include "console/integer_literal.h"

namespace pendrel {
namespace {

bool is_one_of(char c, std::string_view letters) { return letters.find(c) != std::string_view::npos; }

// The last position of the field that holds no blank (0-based), or npos.
std::size_t last_non_blank(std::string_view field) { return field.find_last_not_of(' '); }

int decimal_value(std::string_view digits) {
  auto value = parse_integer_literal(digits);
  if (!value || digits.empty() || digits.front() == ' ' || digits.front() == '+' || digits.front() == '-' ||
      !in_range(*value, 0, 99)) {
    fail(FailureKind::out_of_range, "Text \"" + std::string(digits) + "\" is no number of a key");
  }
  return static_cast<int>(to_long(*value));
}

PassageBounds bounded_at(const ReferenceIndex& index, int position) {
  return {index.start_line[static_cast<std::size_t>(position)], false};
}

constexpr PassageBounds open_ended{0, true};

}  // namespace

int key_chapter_number(std::string_view key_field) {
  std::size_t end = std::string_view::npos;
  for (std::size_t i = 1; i < key_field.size(); ++i) {
    if (is_one_of(key_field[i], "SPsp")) {
      end = i;
      break;
    }
  }
  if (end == std::string_view::npos) {
    std::size_t last = last_non_blank(key_field);
    end = last == std::string_view::npos ? 1 : last + 1;
  }
  return decimal_value(key_field.substr(1, end > 1 ? end - 1 : 0));
}

int key_section_number(std::string_view key_field) {
  std::size_t first = 0;
  std::size_t end = std::string_view::npos;
  for (std::size_t i = 2; i < key_field.size(); ++i) {
    if (is_one_of(key_field[i], "Ss")) {
      first = i + 1;
    } else if (is_one_of(key_field[i], "PVpv")) {
      end = i;
      break;
    }
  }
  if (end == std::string_view::npos) {
    std::size_t last = last_non_blank(key_field);
    end = last == std::string_view::npos ? 0 : last + 1;
  }
  return decimal_value(key_field.substr(first, end > first ? end - first : 0));
}

PassageBounds find_passage_bounds(std::string_view key_field, int position, ReferenceAnswers answers,
                                  const ReferenceIndex& index) {
  if (!answers.paragraph_given && !answers.section_given) return open_ended;  // chapter rule
  int chapter = key_chapter_number(key_field);
  if (answers.paragraph_given) {
    if (position == last_position || key_numbers(position + 1).chapter > chapter) return open_ended;
    return bounded_at(index, position + 1);
  }
  int section = answers.subsection_mark ? 0 : key_section_number(key_field);
  for (int k = position + 1; k <= last_position; ++k) {
    KeyNumbers next = key_numbers(k);
    if (next.chapter > chapter) return open_ended;
    bool ends_here = answers.subsection_mark ? next.paragraph == 0 : next.section > section;
    if (ends_here) return bounded_at(index, k);
  }
  return open_ended;
}

}  // namespace pendrel
