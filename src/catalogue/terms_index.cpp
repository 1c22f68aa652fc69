/*
 * Turns the tab-separated text of a terms index into rows and a row back into its line.
 * read_terms_file examines the file, then hands its whole text to read_terms_text, which checks
 * the header and passes later lines of allowed length to add_terms_line. That function appends a
 * row only when its text and references pass. A sub-entry takes its term from the row before it,
 * so lines must be added in file order. Problems are collected with their line numbers up to the
 * caller's limit.
 */
#include "catalogue/terms_index.h"

#include <filesystem>
#include <fstream>
#include <system_error>

namespace pendrel {
namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Digits from `at`; false when there are none.
bool take_digits(std::string_view text, std::size_t& at) {
  std::size_t start = at;
  while (at < text.size() && is_digit(text[at])) ++at;
  // More than five digits are refused too: 99999 passes, 100000 does not. `at` has moved past the
  // digits either way.
  return at > start && at - start <= 5;
}

// What is wrong with a term's or a sub-entry's text, empty when nothing is.
std::string text_problem(std::string_view text, std::string_view what) {
  if (text.empty()) return std::string(what) + " is empty";
  if (text.front() == ' ' || text.back() == ' ') return std::string(what) + " begins or ends with a blank";
  for (char c : text) {
    // Where char is signed, the bytes of UTF-8 text above 0x7f are negative and would count as
    // below 0x20 without this cast.
    auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7f) return std::string(what) + " holds a control character";
  }
  return {};
}

std::string quoted(std::string_view text) {
  std::string out = "\"";
  out += text.substr(0, 60);
  if (text.size() > 60) out += "...";
  out += '"';
  return out;
}

// Reads ", "-separated references into `row`; returns what is wrong.
std::string take_references(TermRow& row, std::string_view text) {
  if (text.empty()) return "a tab is followed by no reference";
  while (true) {
    // Only a comma with a blank separates: "3.1,3.2" stays one reference and is refused. A ", " at
    // the end leaves an empty last reference, refused as well.
    std::size_t comma = text.find(", ");
    std::string_view reference = text.substr(0, comma);
    if (!is_terms_reference(reference)) {
      std::string problem = quoted(reference);
      problem += " is not written as a reference (3.10(1), 13.11.4(22/3), A.18.2, P)";
      return problem;
    }
    row.references.emplace_back(reference);
    if (comma == std::string_view::npos) return {};
    text.remove_prefix(comma + 2);
  }
}

}  // namespace

// One capital letter or a number, then dotted numbers, then an optional paragraph in brackets. In
// 13.11.4(22/3) the brackets hold paragraph 22 and, after the slash, 3. The dot is tried before
// the slash, so (1.1/2) passes and (1/2.1) does not.
bool is_terms_reference(std::string_view reference) {
  std::size_t at = 0;
  if (!reference.empty() && reference[0] >= 'A' && reference[0] <= 'Z') {
    at = 1;
  } else if (!take_digits(reference, at)) {
    return false;
  }
  while (at < reference.size() && reference[at] == '.') {
    ++at;
    if (!take_digits(reference, at)) return false;
  }
  if (at == reference.size()) return true;
  if (reference[at] != '(') return false;
  ++at;
  if (!take_digits(reference, at)) return false;
  if (at < reference.size() && reference[at] == '.') {
    ++at;
    if (!take_digits(reference, at)) return false;
  }
  if (at < reference.size() && reference[at] == '/') {
    ++at;
    if (!take_digits(reference, at)) return false;
  }
  // The size is compared first, so reference[at] is read only when it exists; text after the
  // bracket is refused.
  return at + 1 == reference.size() && reference[at] == ')';
}

// Returns what is wrong, or an empty string once the row is added; on a problem the index is
// unchanged.
std::string add_terms_line(TermsIndex& index, std::string_view line) {
  bool sub_entry = line.starts_with('\t');
  if (sub_entry) {
    if (index.rows.empty()) return "a sub-entry (a line that begins with a tab) comes before any entry";
    line.remove_prefix(1);
  }
  std::size_t tab = line.find('\t');
  std::string_view text = line.substr(0, tab);
  std::string problem = text_problem(text, sub_entry ? "the sub-entry" : "the term");
  if (!problem.empty()) return problem;
  TermRow row;
  if (sub_entry) {
    // The last row may itself be a sub-entry; it carries the same term, so a run of them shares
    // one.
    row.term = index.rows.back().term;
    row.sub = text;
  } else {
    row.term = text;
  }
  if (tab != std::string_view::npos) {
    problem = take_references(row, line.substr(tab + 1));
    if (!problem.empty()) return problem;
  }
  index.rows.push_back(std::move(row));
  return {};
}

TermsReading read_terms_text(std::string_view text, std::size_t problem_limit) {
  TermsReading reading;
  reading.found = true;
  long number = 0;
  auto problem = [&](long line, std::string message) {
    if (reading.problems.size() < problem_limit) reading.problems.push_back({line, std::move(message)});
  };
  while (!text.empty() && reading.problems.size() < problem_limit) {
    std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // A line end that closes the text leaves nothing behind, so it adds no empty last line.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    ++number;
    if (line.ends_with('\r')) line.remove_suffix(1);
    if (line.size() > terms_line_limit) {
      problem(number, "the line is longer than " + std::to_string(terms_line_limit) + " characters");
    } else if (number == 1) {
      if (line != terms_index_header) {
        // A wrong header is only noted; the lines after it are still read.
        problem(1, "the first line is not \"" + std::string(terms_index_header) + "\"");
      }
    } else {
      std::string message = add_terms_line(reading.index, line);
      if (!message.empty()) {
        problem(number, std::move(message));
      } else {
        // Valid only after success, when the last row is the one just added.
        reading.index.rows.back().line = number;
      }
    }
  }
  if (number == 0) problem(0, "the file is empty");
  return reading;
}

TermsReading read_terms_file(const std::string& name, std::size_t problem_limit) {
  namespace fs = std::filesystem;
  TermsReading reading;
  std::error_code error;
  fs::file_status status = fs::status(name, error);
  // An absent file is no problem: `found` stays false and the list empty.
  if (!fs::exists(status)) return reading;
  reading.found = true;
  // A device or a pipe may never end: only a regular file of a bounded size is read.
  if (!fs::is_regular_file(status)) {
    reading.problems.push_back({0, "it is not a regular file"});
    return reading;
  }
  auto size = fs::file_size(name, error);
  // On an error the size is meaningless, so `error` also picks the message.
  if (error || size > static_cast<std::uintmax_t>(terms_file_limit)) {
    reading.problems.push_back({0, error ? error.message() : "it is larger than 16 MiB"});
    return reading;
  }
  // Binary mode keeps the count of bytes equal to the file's size; read_terms_text removes the CR
  // itself.
  std::ifstream in(name, std::ios::binary);
  std::string text(size, '\0');
  if (!in.read(text.data(), static_cast<std::streamsize>(size))) {
    reading.problems.push_back({0, "it cannot be read"});
    return reading;
  }
  return read_terms_text(text, problem_limit);
}

// A sub-entry's line leaves its term out, so it must be written after a row of that term to read
// back the same.
std::string terms_line(const TermRow& row) {
  std::string line;
  if (!row.sub.empty()) {
    line += '\t';
    line += row.sub;
  } else {
    line += row.term;
  }
  for (std::size_t i = 0; i < row.references.size(); ++i) {
    line += i == 0 ? "\t" : ", ";
    line += row.references[i];
  }
  return line;
}

}  // namespace pendrel
