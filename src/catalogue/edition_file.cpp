#include "catalogue/edition_file.h"

#include <algorithm>
#include <cstddef>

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

bool split_reference(std::string_view text, ReferenceParts& parts) {
  parts = {};
  std::size_t at = 0;
  if (text.empty()) return false;
  if (text[0] >= 'A' && text[0] <= 'Z') {
    parts.label = std::string(1, text[0]);
    at = 1;
  } else {
    int chapter = number_at(text, at);
    if (chapter < 1) return false;
    parts.label = std::to_string(chapter);
  }
  while (at < text.size() && text[at] == '.') {
    ++at;
    int number = number_at(text, at);
    if (number < 1) return false;
    parts.clauses.push_back(number);
  }
  if (at < text.size() && text[at] == '(') {
    ++at;
    parts.has_paragraph = true;
    parts.paragraph.number = number_at(text, at);
    if (parts.paragraph.number < 0) return false;
    if (at < text.size() && text[at] == '.') {
      ++at;
      parts.paragraph.inserted = number_at(text, at);
      if (parts.paragraph.inserted < 1) return false;
    } else if (parts.paragraph.number == 0) {
      return false;
    }
    if (at >= text.size() || text[at] != ')') return false;
    ++at;
  }
  return at == text.size();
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

EditionFile read_edition_file(std::string_view text, const std::function<void(const EditionReference&)>& each) {
  EditionFile edition;
  std::size_t line_number = 0;
  bool references = false;
  while (!text.empty()) {
    std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    ++line_number;
    if (line.ends_with('\r')) line.remove_suffix(1);
    if (line_number == 1) {
      if (line != edition_file_magic) refuse_line(1, concat("is not \"", edition_file_magic, "\""));
      continue;
    }
    if (line.empty()) continue;
    std::string_view rest = line;
    std::string_view word = first_word(rest);
    if (!references && (word == "title" || word == "release" || word == "stamp")) {
      (word == "title" ? edition.title : word == "release" ? edition.release : edition.stamp) = std::string(rest);
      continue;
    }
    if (!references && (word == "chapter" || word == "annex")) {
      EditionDivision division;
      division.label = std::string(first_word(rest));
      division.file = std::string(first_word(rest));
      division.title = std::string(rest);
      ReferenceParts parts;
      bool annex_label = division.label.size() == 1 && division.label[0] >= 'A' && division.label[0] <= 'Z';
      bool plain_file = !division.file.empty() && std::none_of(division.file.begin(), division.file.end(), [](char c) {
        return c == '/' || static_cast<unsigned char>(c) < ' ';
      });
      // A division's label is a chapter's number or an annex's letter alone, never
      // a clause: that is how the file is written again.
      bool whole_division = split_reference(division.label, parts) && parts.clauses.empty() && !parts.has_paragraph;
      if (!whole_division || (word == "annex") != annex_label || !plain_file)
        refuse_line(line_number, "is not a chapter or an annex with its file");
      edition.divisions.push_back(std::move(division));
      continue;
    }
    references = true;
    EditionReference reference;
    std::size_t tab = line.find('\t');
    if (tab != std::string_view::npos) {
      reference.title = std::string(line.substr(tab + 1));
      line = line.substr(0, tab);
    }
    if (line.ends_with(" deleted")) {
      reference.deleted = true;
      line.remove_suffix(8);
    }
    std::string written(line);
    if (std::size_t slash = written.find('/'); slash != std::string::npos && written.ends_with(')')) {
      std::string_view mark_text = std::string_view(written).substr(slash + 1, written.size() - slash - 2);
      std::size_t at = 0;
      reference.mark = number_at(mark_text, at);
      if (reference.mark < 0 || at != mark_text.size()) refuse_line(line_number, "has a revision mark that is no number");
      written = written.substr(0, slash) + ")";
    }
    ReferenceParts parts;
    if (!split_reference(written, parts)) refuse_line(line_number, "is not a reference as the manual writes it");
    reference.text = std::move(written);
    try {
      each(reference);
    } catch (Failure& failure) {
      failure.detail = concat(" line ", std::to_string(line_number), ":", failure.detail);
      throw;
    }
  }
  if (line_number == 0) refuse_line(1, "is empty");
  return edition;
}

BuiltCatalogue edition_catalogue(const EditionFile& edition) {
  CatalogueBuilder builder;
  std::string division;
  for (const EditionReference& reference : edition.references) add_edition_reference(builder, division, reference);
  return builder.build();
}

void add_edition_reference(CatalogueBuilder& builder, std::string& division, const EditionReference& reference) {
  {
    ReferenceParts parts;
    if (!split_reference(reference.text, parts))
      fail(FailureKind::out_of_range, concat(" ", reference.text, " is not a reference as the manual writes it"));
    try {
      if (parts.label != division) {
        if (parts.has_paragraph || !parts.clauses.empty())
          fail(FailureKind::out_of_range, " comes before its division's heading");
        division = parts.label;
        if (is_digit(division[0]))
          builder.chapter(std::stoi(division));
        else
          builder.annex(division[0]);
      } else if (!parts.has_paragraph) {
        if (parts.clauses.empty()) fail(FailureKind::out_of_range, " comes twice");
        builder.clause(parts.clauses);
      } else {
        builder.paragraph(parts.paragraph);
      }
    } catch (Failure& failure) {
      failure.detail = concat(" ", reference.text, ":", failure.detail);
      throw;
    }
  }
}

}  // namespace pendrel
