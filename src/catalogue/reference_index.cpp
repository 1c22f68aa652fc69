#include "catalogue/reference_index.h"

#include <array>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "console/concat.h"
#include "console/failure.h"
#include "console/input_file.h"
#include "console/integer_literal.h"

namespace pendrel {
namespace {

/// The characters a key is made of, looked up by character code.
constexpr auto key_characters = [] {
  std::array<bool, 256> set{};
  for (char c : std::string_view("0123456789CPSVcpsv")) set[static_cast<unsigned char>(c)] = true;
  return set;
}();

bool is_digit(char c) { return c >= '0' && c <= '9'; }

/// A start line has at most this many digits after its leading zeros.
constexpr std::size_t max_start_line_digits = 5;

/// "Text \"<text>\"<what>".
std::string text_detail(std::string_view text, std::string_view what) { return concat("Text \"", text, "\"", what); }

}  // namespace

bool is_index_key_character(char c) { return key_characters[static_cast<unsigned char>(c)]; }

namespace {

/// Where the key at the front of `text` ends: after its key characters, or,
/// for a later edition, whose keys also hold annex letters and the point of
/// an inserted paragraph (CAS18V2P7.1), at the first blank.
std::size_t key_end_of(const Catalogue& catalogue, std::string_view text) {
  std::size_t end = 0;
  if (catalogue.later_edition) {
    while (end < text.size() && text[end] != ' ') ++end;
    return end;
  }
  while (end < text.size() && is_index_key_character(text[end])) ++end;
  return end;
}

}  // namespace

IndexEntry parse_index_line(const Catalogue& catalogue, std::span<const char, index_line_size> line) {
  std::string_view text(line.data(), line.size());
  if (text.starts_with(byte_order_mark)) fail(FailureKind::out_of_range, std::string(byte_order_mark_problem));
  std::size_t key_end = key_end_of(catalogue, text);
  if (key_end == text.size()) {
    fail(FailureKind::out_of_range, text_detail(text, " is no reference key"));
  }
  IndexEntry entry;
  entry.position = catalogue.key_position(text.substr(0, key_end));

  std::size_t last_digit = text.size();
  while (last_digit > 0 && !is_digit(text[last_digit - 1])) --last_digit;
  // From the last digit, step left to a blank. A first edition's key holds
  // a digit, so one is always found; a later edition's may hold none (CA),
  // and then the line has no value at all.
  std::size_t blank = last_digit > 0 ? last_digit - 1 : 0;
  while (blank > 0 && text[blank] != ' ') --blank;
  if (last_digit == 0 || text[blank] != ' ') {
    fail(FailureKind::out_of_range,
         text_detail(text.substr(0, last_digit > 0 ? last_digit : key_end), " has no blank before its value"));
  }
  std::string_view value_text = text.substr(blank, last_digit - blank);
  auto value = parse_integer_literal(value_text);
  if (!value) fail(FailureKind::out_of_range, text_detail(value_text, " is no number"));
  if (!in_range(*value, 1, max_start_line)) fail_value_out_of_range(to_decimal(*value), 1, max_start_line);
  entry.start_line = static_cast<int>(to_long(*value));
  return entry;
}

namespace {

/// The start line of a plain index line whose key ends at `key_end`: the
/// last digits after the key, with a blank right before them, in 1..32767;
/// 0 when the line is not so.
int plain_start_line(std::string_view line, std::size_t key_end) {
  std::size_t end = line.size();
  while (end > key_end && !is_digit(line[end - 1])) --end;
  std::size_t first = end;
  while (first > key_end && is_digit(line[first - 1])) --first;
  if (first == end || line[first - 1] != ' ') return 0;
  while (first < end && line[first] == '0') ++first;
  if (end - first > max_start_line_digits) return 0;
  int value = 0;
  for (std::size_t i = first; i < end; ++i) value = value * 10 + (line[i] - '0');
  return value <= max_start_line ? value : 0;
}

/// Writes `n` (0 or more) at `at` and returns the end.
char* write_number(char* at, int n) {
  if (n < 10) {
    *at++ = static_cast<char>('0' + n);
    return at;
  }
  if (n < 100) {
    *at++ = static_cast<char>('0' + n / 10);
    *at++ = static_cast<char>('0' + n % 10);
    return at;
  }
  char digits[12];
  int count = 0;
  do {
    digits[count++] = static_cast<char>('0' + n % 10);
    n /= 10;
  } while (n > 0);
  while (count > 0) *at++ = digits[--count];
  return at;
}

/// A key reads numbers of at most four digits and eight clause numbers;
/// the key of a reference beyond them names none, so it is never expected.
constexpr int max_key_number = 9999;
constexpr std::size_t max_key_clauses = 8;

/// The key of the position after the last line's, which an index written
/// in catalogue order holds next: the line's key is compared with it, and
/// only a line that holds another is looked up in the catalogue. A node's
/// part of the key (CAS18V2) is written once for all its paragraphs.
struct ExpectedKey {
  const Catalogue* catalogue;
  int position = -1;          // the key held; -1: none
  int node = -1;              // its node's index in catalogue.nodes
  bool readable = false;      // the node's part is a key's
  std::size_t node_size = 0;  // the node's part of `text`
  std::size_t size = 0;
  char text[128];

  explicit ExpectedKey(const Catalogue& of) : catalogue(&of) { go_to(0); }

  /// Holds the key of `at`; none past the catalogue's end.
  void go_to(int at) {
    position = -1;
    if (at < 0 || at >= catalogue->size) return;
    std::span<const CatalogueNode> nodes = catalogue->nodes;
    auto within = [&](int index) {
      const CatalogueNode& n = nodes[static_cast<std::size_t>(index)];
      return at >= n.position && at <= n.position + n.paragraphs;
    };
    int index = node;
    if (index < 0 || !within(index)) {
      if (index + 1 < static_cast<int>(nodes.size()) && within(index + 1))
        ++index;
      else
        index = static_cast<int>(&catalogue->node_at(at) - nodes.data());
      write_node(index);
    }
    if (!readable) return;
    const CatalogueNode& own = nodes[static_cast<std::size_t>(index)];
    char* end = text + node_size;
    if (int paragraph = at - own.position; paragraph > 0) {
      ParagraphNumber number =
          own.paragraph_numbers < 0
              ? ParagraphNumber{paragraph, 0}
              : catalogue->paragraph_numbers[static_cast<std::size_t>(own.paragraph_numbers + paragraph - 1)];
      if (number.number > max_key_number || number.inserted > max_key_number) return;
      *end++ = 'P';
      end = write_number(end, number.number);
      if (number.inserted) {
        *end++ = '.';
        end = write_number(end, number.inserted);
      }
    }
    position = at;
    size = static_cast<std::size_t>(end - text);
  }

  void write_node(int index) {
    node = index;
    const CatalogueNode& own = catalogue->nodes[static_cast<std::size_t>(index)];
    const CatalogueDivision& division = catalogue->divisions[static_cast<std::size_t>(own.division)];
    std::span<const int> clauses = catalogue->clauses(own);
    readable = clauses.size() <= max_key_clauses && division.chapter <= max_key_number;
    for (int number : clauses) readable = readable && number <= max_key_number;
    if (!readable) return;
    char* end = text;
    *end++ = 'C';
    if (division.annex)
      *end++ = division.annex;
    else
      end = write_number(end, division.chapter);
    for (std::size_t i = 0; i < clauses.size(); ++i) {
      *end++ = i == 0 ? 'S' : 'V';
      end = write_number(end, clauses[i]);
    }
    node_size = static_cast<std::size_t>(end - text);
  }

  /// The start line of `line` when it is the key held, a blank and the
  /// start line, blanks before the line's end allowed, as the import writes
  /// it; 0 for any other line.
  int start_line_of(std::string_view line) const {
    if (position < 0 || line.size() <= size || line[size] != ' ' || std::memcmp(line.data(), text, size) != 0) return 0;
    const char* p = line.data() + size;
    const char* end = line.data() + line.size();
    while (p != end && *p == ' ') ++p;
    while (p != end && *p == '0') ++p;
    int value = 0;
    std::size_t digits = 0;
    for (; p != end && is_digit(*p); ++p) {
      if (++digits > max_start_line_digits) return 0;  // past the last start line, and read no further
      value = value * 10 + (*p - '0');
    }
    while (p != end && *p == ' ') ++p;
    if (p != end || digits == 0 || value > max_start_line) return 0;
    return value;
  }
};

}  // namespace

std::optional<IndexEntry> read_plain_index_line(const Catalogue& catalogue, std::string_view line) {
  // The key: the key characters it begins with, read where they stand.
  std::size_t key_end = key_end_of(catalogue, line);
  int position = catalogue.find_key_position(line.substr(0, key_end));
  if (position < 0) return std::nullopt;
  int value = plain_start_line(line, key_end);
  if (value < 1) return std::nullopt;
  return IndexEntry{position, value};
}

namespace {

void read_reference_index(const Settings& settings, IndexReading reading, ReferenceIndex& index) {
  const Catalogue& catalogue = *index.catalogue;
  index.start_line.assign(static_cast<std::size_t>(catalogue.size), 0);
  InputFile file;
  open_for_reading(file, settings.index_file);
  long line_number = 0;    // the file line being read, for the failure's hint
  bool line_start = true;  // a read that stops on a full buffer leaves the rest of its line for the next
  ExpectedKey expected(catalogue);
  try {
    while (!at_file_end(file)) {
      if (line_start) ++line_number;
      // The line is read where the file's buffer holds it; only a line
      // that is not plain is copied into a blank-filled buffer for the checks.
      std::array<char, index_line_size> scratch;
      std::string_view text = read_line_view(file, scratch);
      line_start = last_read_ended_line(file);
      std::optional<IndexEntry> entry;
      if (reading == IndexReading::fast) {
        if (int value = expected.start_line_of(text); value > 0) entry = IndexEntry{expected.position, value};
        if (!entry) entry = read_plain_index_line(catalogue, text);
      }
      if (!entry) {
        std::array<char, index_line_size> line;
        line.fill(' ');
        if (!text.empty()) std::memcpy(line.data(), text.data(), text.size());
        entry = parse_index_line(catalogue, line);
      }
      index.start_line[static_cast<std::size_t>(entry->position)] = entry->start_line;
      if (reading == IndexReading::fast) expected.go_to(entry->position + 1);
    }
  } catch (Failure& failure) {
    name_failure_file(failure, settings.index_file, line_number);
    throw;
  }
  close_file(file);
}

}  // namespace

ReferenceIndex load_reference_index(const Settings& settings, const Catalogue& catalogue, IndexReading reading) {
  ReferenceIndex index(catalogue);
  read_reference_index(settings, reading, index);
  return index;
}

void load_reference_index(const Settings& settings, ReferenceIndex& index) {
  read_reference_index(settings, IndexReading::fast, index);
}

}  // namespace pendrel
