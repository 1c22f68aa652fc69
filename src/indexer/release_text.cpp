#include "indexer/release_text.h"

#include <cstddef>
#include <optional>

#include "indexer/usual_lines.h"
#include "lookup/passage_lines.h"

namespace pendrel::indexer {
namespace {

using Numbers = std::vector<int>;

bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_blank(char c) { return c == ' ' || c == '\t'; }

bool all_blank(std::string_view line) {
  for (char c : line)
    if (!is_blank(c) && c != '\r') return false;
  return true;
}

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && (is_blank(text.front()) || text.front() == '\r')) text.remove_prefix(1);
  while (!text.empty() && (is_blank(text.back()) || text.back() == '\r')) text.remove_suffix(1);
  return text;
}

/// A number of up to six digits at `at`, which it passes; nullopt when none.
std::optional<int> number_at(std::string_view line, std::size_t& at) {
  std::size_t from = at;
  int value = 0;
  while (at < line.size() && is_digit(line[at])) {
    if (at - from == 6) return std::nullopt;
    value = value * 10 + (line[at] - '0');
    ++at;
  }
  if (at == from) return std::nullopt;
  return value;
}

/// Numbers joined by dots: ".10.2" after `first` gives {first, 10, 2}.
bool dotted_numbers_at(std::string_view line, std::size_t& at, Numbers& numbers) {
  while (at + 1 < line.size() && line[at] == '.' && is_digit(line[at + 1])) {
    ++at;
    auto number = number_at(line, at);
    if (!number) return false;
    numbers.push_back(*number);
  }
  return true;
}

std::string joined(const Numbers& numbers, std::size_t from = 0) {
  std::string text;
  for (std::size_t i = from; i < numbers.size(); ++i) {
    if (!text.empty()) text += '.';
    text += std::to_string(numbers[i]);
  }
  return text;
}

/// "3   Declarations and Types" or "Section 3: Declarations and Types",
/// centred or not: the title, or nullopt.
std::optional<std::string_view> chapter_heading_title(std::string_view line, std::string_view label) {
  std::string_view text = trimmed(line);
  if (text.starts_with("Section ")) {
    text.remove_prefix(8);
    if (!text.starts_with(label) || text.substr(label.size(), 1) != ":") return std::nullopt;
    return trimmed(text.substr(label.size() + 1));
  }
  if (!text.starts_with(label) || text.size() < label.size() + 3) return std::nullopt;
  if (text[label.size()] != ' ' || text[label.size() + 1] != ' ') return std::nullopt;
  std::string_view title = trimmed(text.substr(label.size()));
  if (title.empty() || is_digit(title.front())) return std::nullopt;
  return title;
}

/// A clause heading at column 1, "3.10.2 Operations of Access Types": the
/// numbers after the label and the title, or nullopt.
struct HeadingShape {
  Numbers numbers;
  std::string_view title;
};
std::optional<HeadingShape> clause_heading(std::string_view line, std::string_view label) {
  if (!line.starts_with(label) || line.size() <= label.size() || line[label.size()] != '.') return std::nullopt;
  std::size_t at = label.size();
  HeadingShape shape;
  if (!dotted_numbers_at(line, at, shape.numbers) || shape.numbers.empty()) return std::nullopt;
  if (at >= line.size() || line[at] != ' ') return std::nullopt;
  shape.title = trimmed(line.substr(at));
  if (shape.title.empty()) return std::nullopt;
  return shape;
}

/// A paragraph number at column 1, "7.1/3 text": the number, its mark and the text after it.
struct ParagraphShape {
  Numbers numbers;
  int mark = 0;
  std::string_view rest;
};
std::optional<ParagraphShape> paragraph_number(std::string_view line) {
  std::size_t at = 0;
  auto first = number_at(line, at);
  if (!first) return std::nullopt;
  ParagraphShape shape;
  shape.numbers.push_back(*first);
  if (!dotted_numbers_at(line, at, shape.numbers)) return std::nullopt;
  if (*first == 0 && shape.numbers.size() == 1) return std::nullopt;  // 0.1 goes before 1; 0 alone is no number
  if (at < line.size() && line[at] == '/') {
    ++at;
    auto mark = number_at(line, at);
    if (!mark) return std::nullopt;
    shape.mark = *mark;
  }
  if (at < line.size() && line[at] != ' ' && line[at] != '\r') return std::nullopt;
  shape.rest = trimmed(line.substr(at));
  return shape;
}

bool says_deleted(std::string_view rest) {
  if (rest.starts_with("* ")) rest.remove_prefix(2);
  return rest.starts_with("This paragraph was deleted.");
}

/// Whether a heading of these numbers may follow the heading `current`: its
/// first child, or a later one at its level or a level above.
bool heading_may_follow(const Numbers& next, const Numbers& current) {
  if (next.size() > current.size() + 1) return false;
  for (std::size_t i = 0; i + 1 < next.size(); ++i)
    if (next[i] != current[i]) return false;
  if (next.size() == current.size() + 1) return next.back() == 1;
  return next.back() > current[next.size() - 1];
}

/// The scan of one part's text, line after line.
struct PartScan {
  const ReleasePart& part;
  ReleaseText& text;
  enum class Phase { before_heading, annex_title, body } phase = Phase::before_heading;
  Numbers node = {};            // the current heading's numbers after the label
  std::string node_text = {};   // the current heading as the manual writes it
  Numbers last_paragraph = {};  // under the current heading; empty: none yet
  int empties = 0;              // empty lines just before this one
  bool after_indented = false;  // the line before was indented text, as a table's
  bool after_heading = false;   // the line before was the title of the part
  long long previous_line = 0;

  void problem(long long line, std::string what) { text.problems.push_back({line, std::move(what)}); }

  long long start(long long line) const { return empties > 0 ? previous_line : line; }

  void heading_item(long long line, std::string title) {
    text.items.push_back({node_text, "", 0, false, line, start(line), std::move(title)});
    last_paragraph.clear();
  }

  void body_line(std::string_view line, long long at) {
    bool column_1 = !line.empty() && !is_blank(line.front());
    if (!column_1) return;
    if (auto heading = clause_heading(line, part.label)) {
      if (empties >= 2 && heading_may_follow(heading->numbers, node)) {
        node = heading->numbers;
        node_text = part.label + "." + joined(node);
        heading_item(at, std::string(heading->title));
        return;
      }
      if (empties >= 2 && part.kind == PartKind::annex) {
        problem(at, "heading " + part.label + "." + joined(heading->numbers) + " out of order after " + node_text);
        return;
      }
    }
    auto paragraph = paragraph_number(line);
    if (!paragraph) return;
    if (empties == 0 && !after_indented && !after_heading) return;  // a number that a line of text starts with
    if (!last_paragraph.empty() && paragraph->numbers <= last_paragraph) {
      if (empties > 0)
        problem(at, "paragraph " + joined(paragraph->numbers) + " of " + node_text + " after " + joined(last_paragraph));
      return;
    }
    last_paragraph = paragraph->numbers;
    text.items.push_back(
        {node_text, joined(paragraph->numbers), paragraph->mark, says_deleted(paragraph->rest), at, start(at), ""});
  }

  void line(std::string_view line, long long at) {
    bool empty = all_blank(line);
    switch (phase) {
      case Phase::before_heading:
        if (empty) break;
        if (part.kind == PartKind::chapter) {
          if (auto title = chapter_heading_title(line, part.label)) {
            node_text = part.label;
            heading_item(at, std::string(*title));
            phase = Phase::body;
            after_heading = true;
            empties = 0;
            previous_line = at;
            return;
          }
        } else if (trimmed(line) == "Annex " + part.label) {
          node_text = part.label;
          heading_item(at, "");
          phase = Phase::annex_title;
          empties = 0;
          previous_line = at;
          return;
        }
        break;
      case Phase::annex_title:
        if (empty) break;
        if (std::string_view kind = trimmed(line); kind.starts_with("(") && kind.ends_with(")")) break;
        text.items.back().title = std::string(trimmed(line));
        phase = Phase::body;
        after_heading = true;
        empties = 0;
        previous_line = at;
        return;
      case Phase::body:
        if (!empty) body_line(line, at);
        after_heading = false;
        break;
    }
    empties = empty ? empties + 1 : 0;
    after_indented = !empty && is_blank(line.front());
    previous_line = at;
  }

  void finish() {
    if (phase == Phase::before_heading) {
      problem(1, part.kind == PartKind::chapter ? "no heading of chapter " + part.label
                                                 : "no heading \"Annex " + part.label + "\"");
    }
  }
};

/// Hands on the usual lines that the read buffer holds whole, up to an
/// empty line with nothing after it in the buffer but what a line end
/// passes over: the line reader tells whether that one is the file's end.
template <typename Take>
void take_buffered_lines(LineInput& in, Take&& take) {
  if (in.gap != 0) return;  // bytes dropped after the last line end: the reader's way
  const char* base = in.buffer.get();
  for (;;) {
    std::size_t text_length = 0;
    std::size_t length = usual_line_length(base + in.begin, base + in.end, text_length);
    if (length == 0) return;
    if (text_length == 0) {
      std::size_t after = in.begin + length;
      while (after < in.end && (base[after] == '\r' || base[after] == '\f' || base[after] == '\x1A')) ++after;
      if (after == in.end) return;
    }
    std::string_view line(base + in.begin, text_length);
    in.begin += length;
    in.after_line_end = true;
    take(line);
  }
}

}  // namespace

std::string item_reference(const ReleaseItem& item) {
  if (item.paragraph.empty()) return item.node;
  return item.node + "(" + item.paragraph + ")";
}

ReleaseText read_release_text(InputFile& file, const ReleasePart& part, const ReleaseItemTaken& taken) {
  ReleaseText text;
  PartScan scan{part, text};
  // The last item may still take its title from a line to come.
  auto hand_on = [&](std::size_t keep) {
    if (!taken || text.items.size() <= keep) return;
    const std::size_t handed = text.items.size() - keep;
    for (std::size_t i = 0; i < handed; ++i) taken(std::move(text.items[i]));
    text.items.erase(text.items.begin(), text.items.begin() + static_cast<std::ptrdiff_t>(handed));
  };
  PassageLine buffer;
  std::string joined_line;
  long long first_piece = 0;
  bool continuing = false;
  for (;;) {
    // The whole lines that the read buffer holds are taken where they are;
    // the line reader reads the rest, and the buffer anew.
    if (!continuing) take_buffered_lines(file.input, [&](std::string_view line) {
        scan.line(line, ++text.lines);
        hand_on(1);
      });
    if (at_file_end(file)) break;
    std::string_view piece = read_line_view(file, buffer);
    ++text.lines;
    bool ended = last_read_ended_line(file);
    if (!continuing && ended) {
      scan.line(piece, text.lines);
      hand_on(1);
      continue;
    }
    if (!continuing) {
      joined_line.clear();
      first_piece = text.lines;
    }
    joined_line.append(piece);
    continuing = !ended;
    if (ended) scan.line(joined_line, first_piece);
    hand_on(1);
  }
  if (continuing) scan.line(joined_line, first_piece);
  scan.finish();
  hand_on(0);
  return text;
}

ReleaseText read_release_lines(const std::vector<std::string_view>& lines, const ReleasePart& part) {
  ReleaseText text;
  PartScan scan{part, text};
  for (std::string_view line : lines) scan.line(line, ++text.lines);
  scan.finish();
  return text;
}

}  // namespace pendrel::indexer
