#include "catalogue/edition_file.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "console/concat.h"
#include "console/failure.h"

namespace pendrel {
namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

/// A number of 1 to 6 digits at `at`, passed; -1 when there is none.
int number_at(std::string_view text, std::size_t& at) {
  std::size_t from = at;
  int value = 0;
  while (at < text.size() && is_digit(text[at])) {
    if (at - from == 6) return -1;
    value = value * 10 + (text[at++] - '0');
  }
  return at == from ? -1 : value;
}

[[noreturn]] void refuse_line(std::size_t line, std::string_view what) {
  fail(FailureKind::out_of_range, concat(" line ", std::to_string(line), ": ", what));
}

/// Splits off the first word of `rest`, at a blank.
std::string_view first_word(std::string_view& rest) {
  std::size_t blank = rest.find(' ');
  std::string_view word = rest.substr(0, blank);
  rest = blank == std::string_view::npos ? std::string_view() : rest.substr(blank + 1);
  return word;
}

/// A value as one line holds it: its line ends and tabs as blanks.
std::string one_line(std::string_view value) {
  std::string text(value);
  for (char& c : text)
    if (c == '\n' || c == '\r' || c == '\t') c = ' ';
  return text;
}

}  // namespace

std::string ReferenceParts::label() const { return annex ? std::string(1, annex) : std::to_string(chapter); }

namespace {

/// A number of 1 to 6 digits at p, passed, as number_at reads it; -1 when there is none.
int read_number(const char*& p, const char* e) {
  const char* from = p;
  int value = 0;
  while (p != e && is_digit(*p)) {
    if (p - from == 6) return -1;
    value = value * 10 + (*p++ - '0');
  }
  return p == from ? -1 : value;
}

/// Reads a reference such as 3.1(7.1) from p on, leaving p after it; with
/// `mark` given, a revision mark such as /3 before the closing parenthesis
/// too, its number in *mark and where its slash stands in *mark_at. False
/// where the text there is no such reference.
bool read_reference_parts(const char*& p, const char* e, ReferenceParts& parts, int* mark = nullptr,
                          const char** mark_at = nullptr) {
  parts.chapter = 0;
  parts.annex = 0;
  parts.clauses.clear();
  parts.has_paragraph = false;
  parts.paragraph = {};
  if (p == e) return false;
  if (*p >= 'A' && *p <= 'Z') {
    parts.annex = *p++;
  } else if ((parts.chapter = read_number(p, e)) < 1) {
    parts.chapter = 0;
    return false;
  }
  while (p != e && *p == '.') {
    ++p;
    int number = read_number(p, e);
    if (number < 1) return false;
    parts.clauses.push_back(number);
  }
  if (p != e && *p == '(') {
    ++p;
    parts.has_paragraph = true;
    if ((parts.paragraph.number = read_number(p, e)) < 0) return false;
    if (p != e && *p == '.') {
      ++p;
      if ((parts.paragraph.inserted = read_number(p, e)) < 1) return false;
    } else if (parts.paragraph.number == 0) {
      return false;
    }
    if (mark && p != e && *p == '/') {
      *mark_at = p++;
      if ((*mark = read_number(p, e)) < 0) return false;
    }
    if (p == e || *p != ')') return false;
    ++p;
  }
  return true;
}

}  // namespace

bool split_reference(std::string_view text, ReferenceParts& parts) {
  const char* p = text.data();
  const char* e = p + text.size();
  return read_reference_parts(p, e, parts) && p == e;
}

std::string edition_file_text(const EditionFile& edition) {
  std::string text = edition_head_text(edition);
  for (const EditionReference& reference : edition.references) text += edition_reference_line(reference);
  return text;
}

std::string edition_head_text(const EditionFile& edition) {
  std::string text = concat(edition_file_magic, "\n");
  text += concat("title ", one_line(edition.title), "\n");
  text += concat("release ", one_line(edition.release), "\n");
  text += concat("stamp ", one_line(edition.stamp), "\n");
  for (const EditionDivision& division : edition.divisions) {
    bool annex = !division.label.empty() && !is_digit(division.label[0]);
    text += concat(annex ? "annex " : "chapter ", one_line(division.label), " ", one_line(division.file), " ",
                   one_line(division.title), "\n");
  }
  return text;
}

std::string edition_reference_line(const EditionReference& reference) {
  std::string text = reference.text;
  if (reference.mark && text.ends_with(')')) {
    text.pop_back();  // the mark goes inside the parentheses: 3.1(7.1/3)
    text += concat("/", std::to_string(reference.mark), ")");
  }
  if (reference.deleted) text += " deleted";
  if (!reference.title.empty()) text += concat("\t", one_line(reference.title));
  text += "\n";
  return text;
}

EditionFile parse_edition_file(std::string_view text) {
  std::vector<EditionReference> references;
  EditionFile edition =
      read_edition_file(text, [&references](const EditionReference& reference) { references.push_back(reference); });
  edition.references = std::move(references);
  return edition;
}

namespace {

/// Reads a reference line in one pass when it is written as the import
/// writes it: 3.1(7.1/3), " deleted" after it, a tab and the title; false
/// for any other line, which the general reading takes (and may refuse).
/// What it reads is what the general reading reads of such a line.
bool read_written_reference(std::string_view line, EditionLines::Reference& reference) {
  const char* p = line.data();
  const char* e = p + line.size();
  const char* mark_at = nullptr;
  reference.mark = 0;
  reference.mark_at = std::string_view::npos;
  if (!read_reference_parts(p, e, reference.parts, &reference.mark, &mark_at)) return false;
  if (mark_at) reference.mark_at = static_cast<std::size_t>(mark_at - line.data());
  reference.written = line.substr(0, static_cast<std::size_t>(p - line.data()));
  constexpr std::string_view deleted = " deleted";
  reference.deleted =
      static_cast<std::size_t>(e - p) >= deleted.size() && std::string_view(p, deleted.size()) == deleted;
  if (reference.deleted) p += deleted.size();
  reference.title = {};
  if (p != e) {
    // Anything but a tab after the reference is the general reading's to judge.
    if (*p != '\t') return false;
    reference.title = std::string_view(p + 1, static_cast<std::size_t>(e - p - 1));
  }
  return true;
}

}  // namespace

std::string EditionLines::Reference::text() const {
  if (mark_at == std::string_view::npos) return std::string(written);
  return concat(written.substr(0, mark_at), ")");
}

bool read_edition_line(EditionLines& lines, std::string_view line) {
  std::size_t line_number = ++lines.line_number;
  if (line.ends_with('\r')) line.remove_suffix(1);
  if (line_number == 1) {
    if (line != edition_file_magic) refuse_line(1, concat("is not \"", edition_file_magic, "\""));
    return false;
  }
  if (line.empty()) return false;
  if (!lines.in_references) {
    std::string_view rest = line;
    std::string_view word = first_word(rest);
    EditionFile& edition = lines.head;
    if (word == "title" || word == "release" || word == "stamp") {
      (word == "title" ? edition.title : word == "release" ? edition.release : edition.stamp) = std::string(rest);
      return false;
    }
    if (word == "chapter" || word == "annex") {
      EditionDivision division;
      division.label = std::string(first_word(rest));
      division.file = std::string(first_word(rest));
      division.title = std::string(rest);
      bool annex_label = division.label.size() == 1 && division.label[0] >= 'A' && division.label[0] <= 'Z';
      bool plain_file = !division.file.empty() && std::none_of(division.file.begin(), division.file.end(), [](char c) {
        return c == '/' || static_cast<unsigned char>(c) < ' ';
      });
      // A division's label is a chapter's number or an annex's letter alone, never
      // a clause: that is how the file is written again.
      ReferenceParts& parts = lines.reference.parts;
      bool whole_division = split_reference(division.label, parts) && parts.clauses.empty() && !parts.has_paragraph;
      if (!whole_division || (word == "annex") != annex_label || !plain_file)
        refuse_line(line_number, "is not a chapter or an annex with its file");
      edition.divisions.push_back(std::move(division));
      return false;
    }
    lines.in_references = true;
  }
  EditionLines::Reference& reference = lines.reference;
  if (read_written_reference(line, reference)) return true;
  reference.title = {};
  if (std::size_t tab = line.find('\t'); tab != std::string_view::npos) {
    reference.title = line.substr(tab + 1);
    line = line.substr(0, tab);
  }
  reference.deleted = line.ends_with(" deleted");
  if (reference.deleted) line.remove_suffix(8);
  reference.written = line;
  reference.mark = 0;
  reference.mark_at = std::string_view::npos;
  std::string_view unmarked = line;
  // The text without its mark ends with the ")" after the mark: 3.1(7.1).
  char short_text[64];
  std::string long_text;
  if (std::size_t slash = line.find('/'); slash != std::string_view::npos && line.ends_with(')')) {
    std::string_view mark_text = line.substr(slash + 1, line.size() - slash - 2);
    std::size_t at = 0;
    reference.mark = number_at(mark_text, at);
    if (reference.mark < 0 || at != mark_text.size()) refuse_line(line_number, "has a revision mark that is no number");
    reference.mark_at = slash;
    if (slash < sizeof short_text) {
      std::memcpy(short_text, line.data(), slash);
      short_text[slash] = ')';
      unmarked = std::string_view(short_text, slash + 1);
    } else {
      long_text = reference.text();
      unmarked = long_text;
    }
  }
  if (!split_reference(unmarked, reference.parts))
    refuse_line(line_number, "is not a reference as the manual writes it");
  return true;
}

void end_edition_lines(const EditionLines& lines) {
  if (lines.line_number == 0) refuse_line(1, "is empty");
}

EditionFile read_edition_file(std::string_view text, const std::function<void(const EditionReference&)>& each) {
  EditionLines lines;
  while (!text.empty()) {
    std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    if (!read_edition_line(lines, line)) continue;
    const EditionLines::Reference& read = lines.reference;
    EditionReference reference{read.text(), read.mark, read.deleted, std::string(read.title)};
    try {
      each(reference);
    } catch (Failure& failure) {
      failure.detail = concat(" line ", std::to_string(lines.line_number), ":", failure.detail);
      throw;
    }
  }
  end_edition_lines(lines);
  return std::move(lines.head);
}

BuiltCatalogue edition_catalogue(const EditionFile& edition) {
  CatalogueBuilder builder;
  std::string division;
  for (const EditionReference& reference : edition.references) add_edition_reference(builder, division, reference);
  return builder.build();
}

void add_edition_parts(CatalogueBuilder& builder, AddedDivision& division, const ReferenceParts& parts) {
  if (parts.chapter != division.chapter || parts.annex != division.annex) {
    if (parts.has_paragraph || !parts.clauses.empty())
      fail(FailureKind::out_of_range, " comes before its division's heading");
    division = {parts.chapter, parts.annex};
    if (parts.chapter)
      builder.chapter(parts.chapter);
    else
      builder.annex(parts.annex);
  } else if (!parts.has_paragraph) {
    if (parts.clauses.empty()) fail(FailureKind::out_of_range, " comes twice");
    builder.clause(parts.clauses);
  } else {
    builder.paragraph(parts.paragraph);
  }
}

void add_edition_reference(CatalogueBuilder& builder, std::string& division, const EditionReference& reference) {
  ReferenceParts parts;
  if (!split_reference(reference.text, parts))
    fail(FailureKind::out_of_range, concat(" ", reference.text, " is not a reference as the manual writes it"));
  // The division begun last, as its label names it; a division that the
  // builder refused is still the one begun last.
  AddedDivision added;
  if (!division.empty()) {
    if (is_digit(division[0]))
      added.chapter = std::stoi(division);
    else
      added.annex = division[0];
  }
  auto keep = [&] {
    if (added.chapter || added.annex)
      division = added.annex ? std::string(1, added.annex) : std::to_string(added.chapter);
  };
  try {
    add_edition_parts(builder, added, parts);
  } catch (Failure& failure) {
    keep();
    failure.detail = concat(" ", reference.text, ":", failure.detail);
    throw;
  }
  keep();
}

}  // namespace pendrel
