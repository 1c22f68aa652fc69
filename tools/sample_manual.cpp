/*
 * Builds a whole sample data set for the reader in memory and hands it back as a list of file
 * paths and their bytes. The numbered chapters come from the catalogue of references, and their
 * filler text is chosen by catalogue position, so each run gives the same text. Paged texts go
 * through one writer that counts lines and adds footers, while menus and notices are plain lists
 * of lines. The chapters must be built first, because they yield the start lines for the index and
 * the heading pages for the table of contents. Page numbers pass from one text to the next through
 * int references.
 */
#include "sample_manual.h"
#include "sample_terms.h"

#include <array>
#include <cstddef>
#include <functional>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "catalogue/catalogue.h"
#include "catalogue/configuration.h"
#include "catalogue/documents.h"
#include "catalogue/first_edition.h"
#include "catalogue/terms_index.h"
#include "console/line_input.h"
#include "lookup/passage_lines.h"

namespace pendrel::sample {
namespace {

// PagedText, plain_text and the index all end their lines with this pair. The tool that writes the
// files opens them in binary mode, so both bytes reach the disk as they stand here.
constexpr std::string_view line_end = "\r\n";
constexpr char form_feed = '\f';
/// Text lines on a printed page; a page footer follows them.
constexpr int page_length = 54;
/// Paragraph text is wrapped to this width.
constexpr std::size_t text_width = 74;

std::string blanks(std::size_t n) { return std::string(n, ' '); }

// A text that already fills the width comes back unchanged, neither cut nor given a blank. Callers
// that need a gap after the text must therefore ask for more than its longest value: padded("3",
// 4) gives the digit and three blanks, but a text of four characters gets none.
std::string padded(std::string text, std::size_t width) {
  if (text.size() < width) text += blanks(width - text.size());
  return text;
}

// Takes the largest value that still fits, again and again. The table runs downwards and holds the
// pairs such as 9 and 4, so no letter is ever subtracted by hand: 19 takes 10 as "x", then 9 as
// "ix", and gives "xix". Zero or a negative number gives an empty text.
std::string roman(int n) {
  static constexpr std::array<std::pair<int, std::string_view>, 13> digits{{{1000, "m"},
                                                                            {900, "cm"},
                                                                            {500, "d"},
                                                                            {400, "cd"},
                                                                            {100, "c"},
                                                                            {90, "xc"},
                                                                            {50, "l"},
                                                                            {40, "xl"},
                                                                            {10, "x"},
                                                                            {9, "ix"},
                                                                            {5, "v"},
                                                                            {4, "iv"},
                                                                            {1, "i"}}};
  std::string text;
  for (auto [value, letters] : digits) {
    while (n >= value) {
      text += letters;
      n -= value;
    }
  }
  return text;
}

/// Stands for a blank at which `wrapped` does not break a line.
constexpr char fixed_blank = '\x01';

/// Words of `text` wrapped into lines of at most `width`, the first line
/// starting with `first`, the others with `rest`.
std::vector<std::string> wrapped(std::string_view text, std::string_view first, std::string_view rest,
                                 std::size_t width = text_width) {
  // A text of nothing but blanks gives no lines at all, and its prefix is lost with it. A word
  // wider than the line is not split; it stands whole on a line that is then too wide.
  std::vector<std::string> lines;
  std::string line(first);
  bool line_has_word = false;
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && text[i] == ' ') ++i;
    std::size_t end = text.find(' ', i);
    // The last word has no blank after it, so it ends where the text ends. If only blanks were
    // left, i has already reached that same end, the word would be empty, and the check below
    // leaves the loop.
    if (end == std::string_view::npos) end = text.size();
    if (end == i) break;
    std::string_view word = text.substr(i, end - i);
    // The 1 is the blank between words, and the prefix counts towards the width. With a width of
    // 74, a line of 69 characters still takes a word of 4 (69 + 1 + 4 = 74), but a word of 5
    // starts a new line. The test for a word already on the line keeps an over-long word from
    // pushing out a line that holds only the prefix.
    if (line_has_word && line.size() + 1 + word.size() > width) {
      lines.push_back(line);
      line = rest;
      line_has_word = false;
    }
    if (line_has_word) line += ' ';
    line += word;
    line_has_word = true;
    i = end;
  }
  if (line_has_word) lines.push_back(line);
  for (auto& done : lines) {
    for (char& c : done) {
      if (c == fixed_blank) c = ' ';
    }
  }
  return lines;
}

/// A text file written a line at a time. After every `page_length` lines it
/// writes a page footer (30 blanks and the page number) and a form feed; every
/// fourth page the form feed itself ends the footer line, the others follow a line end.
class PagedText {
 public:
  // The label function turns a page number into what the footer prints, such as "iv", "A-2" or
  // "P-1". A first page other than 1 lets one file carry on the numbering of the file before it,
  // as the chapters do.
  explicit PagedText(std::function<std::string(int)> label, int first_page = 1)
      : label_(std::move(label)), page_(first_page) {}

  // Each call counts as one line of the page however wide the text is, so the text must not hold a
  // line end itself. The page is closed as soon as its last line is written, which means that
  // between calls on_page_ runs from 0 to page_length - 1 and a full page is never left open.
  void line(std::string_view text) {
    bytes_ += text;
    bytes_ += line_end;
    if (++on_page_ == page_length) end_page(true);
  }
  void lines(const std::vector<std::string>& texts) {
    for (const auto& text : texts) line(text);
  }
  // Goes through line(), so empty lines count towards the page like others and a footer can fall
  // in the middle of a run of them.
  void empty(int count = 1) {
    for (int i = 0; i < count; ++i) line("");
  }
  /// Where the next line begins.
  std::size_t offset() const { return bytes_.size(); }
  /// True when the next line is the last of its page.
  bool at_last_line_of_page() const { return on_page_ == page_length - 1; }
  /// Ends the page here, with fewer lines than a full one (the page has a line already).
  void end_page_early() {
    // Does nothing on a page without lines, so that no page is made of a footer alone.
    if (on_page_ > 0) end_page(true);
  }
  /// The label of the page the next line goes on.
  std::string page_label() const { return label_(page_); }
  // The number for a file that continues this one. After 54 lines from page 1, page 1 is closed
  // and page 2 has no line yet, so the answer is 2; after 60 lines page 2 is in use and the answer
  // is 3. It gives the same number before and after finish().
  int next_page() const { return on_page_ == 0 ? page_ : page_ + 1; }

  /// Ends the last page with its footer and gives the file's bytes.
  std::string finish() {
    // When the text filled its last page exactly, line() has already closed that page with a form
    // feed, and nothing more is added. Otherwise the open page gets a footer and a line end, with
    // no form feed since no page follows.
    if (on_page_ > 0) end_page(false);
    return bytes_;
  }

 private:
  void end_page(bool more_follows) {
    // The footer is appended to the bytes directly and not through line(): it is no text line, so
    // a full page has 54 lines and the footer besides.
    bytes_ += blanks(footer_indent) + label_(page_);
    if (!more_follows) {
      bytes_ += line_end;
    } else if (page_ % 4 == 0) {
      // Pages 4, 8, 12 and so on take this branch, so a chapter of some length shows the reader
      // both ways in which a footer line can end. The test uses the number of the page being
      // closed, so it must come before page_ is raised.
      bytes_ += form_feed;
    } else {
      bytes_ += line_end;
      bytes_ += form_feed;
    }
    ++page_;
    on_page_ = 0;
  }

  std::function<std::string(int)> label_;
  // The page that the next line goes on, even when that page has no line yet.
  int page_;
  int on_page_ = 0;
  std::string bytes_;
};

/// The line (counted from 1) on which each of the given byte offsets lies,
/// counting lines as the reference display reads them.
std::vector<int> display_lines_of(const std::string& bytes, const std::vector<std::size_t>& offsets) {
  // Lines are taken with the reader's own input routines and a buffer of the size used for
  // passages, not by counting line ends. A very long line counts as several lines and a form feed
  // also ends one, so a plain count would give start lines that drift away from what the reader
  // finds.
  LineInput in = text_input(bytes);
  std::array<char, passage_buffer_size> buffer;
  std::vector<int> lines;
  int line = 0;
  std::size_t k = 0;
  while (k < offsets.size()) {
    std::uint64_t before = input_position(in).offset;
    // Running out of text only leaves the loop here. The check after it then raises the error if
    // some offset was never reached.
    if (take_line(in, buffer) == no_line_left) break;
    ++line;
    while (k < offsets.size() && offsets[k] < input_position(in).offset) {
      // The text is read once from front to back, so the offsets must not go down. One that lies
      // before the current line can no longer be given its number, and an error is better than a
      // wrong start line in the index.
      if (offsets[k] < before) throw std::logic_error("offsets out of order");
      lines.push_back(line);
      ++k;
    }
  }
  if (k != offsets.size()) throw std::logic_error("an offset lies beyond the text");
  return lines;
}

// ---------------------------------------------------------------------------
// Titles of the sample's chapters, sections and subsections.

constexpr std::array<std::string_view, 14> chapter_titles{"Introduction",
                                                          "Lexical Elements",
                                                          "Declarations and Types",
                                                          "Names and Expressions",
                                                          "Statements",
                                                          "Subprograms",
                                                          "Packages",
                                                          "Visibility Rules",
                                                          "Tasks",
                                                          "Program Structure",
                                                          "Exceptions",
                                                          "Generic Units",
                                                          "Representation Clauses",
                                                          "Input-Output"};

// These titles and those of the subsections are used in turn, so there may be more sections than
// titles. The chapter titles are not: there must be one for each chapter number.
constexpr std::array<std::string_view, 12> section_titles{"Basic Rules",      "Forms and Syntax", "Legality Rules",
                                                          "Static Meaning",   "Run-Time Meaning", "Elaboration",
                                                          "Names and Scopes", "Operations",       "Conversions",
                                                          "Attributes",       "Restrictions",     "Examples and Notes"};

constexpr std::array<std::string_view, 10> subsection_titles{
    "General Case",  "Simple Forms", "Compound Forms", "Static Cases", "Run-Time Checks",
    "Special Cases", "Operations",   "Conversions",    "Attributes",   "Examples"};

// The place in this list is the annex's number everywhere: 0 is annex A. The contents page, the
// annex menu and annex() all read their titles here, and the switch in annex() must keep the same
// order.
constexpr std::array<std::string_view, 6> annex_titles{"Predefined Language Attributes",
                                                       "Predefined Language Pragmas",
                                                       "Predefined Language Environment",
                                                       "Glossary",
                                                       "Syntax Summary",
                                                       "Implementation-Dependent Characteristics"};

/// A node of the first edition by its three numbers, as the sample's headings name it.
struct Node {
  // A section of 0 marks the chapter itself, and a subsection of 0 marks a section or chapter. The
  // position is the node's place in the catalogue; its paragraph p stands at position + p, which
  // chapter_file and paragraph_lines rely on.
  int chapter = 0;
  int section = 0;
  int subsection = 0;
  int paragraphs = 0;
  int position = 0;
};

// The list is built on the first call and kept for the rest of the run. It holds the nodes in the
// catalogue's order, and the contents page depends on that order to match headings with their
// pages.
const std::vector<Node>& nodes() {
  static const std::vector<Node> all = [] {
    std::vector<Node> list;
    const Catalogue& catalogue = first_edition();
    for (const CatalogueNode& node : catalogue.nodes) {
      KeyNumbers k = catalogue.numbers(node.position);
      list.push_back({k.chapter, k.section, k.subsection, node.paragraphs, node.position});
    }
    return list;
  }();
  return all;
}

// Zero parts are left out: chapter 3 alone gives "3", and with section 5 and subsection 4 it gives
// "3.5.4".
std::string node_number(const Node& node) {
  std::string number = std::to_string(node.chapter);
  if (node.section > 0) number += "." + std::to_string(node.section);
  if (node.subsection > 0) number += "." + std::to_string(node.subsection);
  return number;
}

// Numbers count from 1 and the arrays from 0, hence the - 1. The remainder starts the list again
// when the titles run out: a section 13 gives 12 % 12 = 0, "Basic Rules", and a subsection 12
// gives 11 % 10 = 1, "Simple Forms".
std::string node_title(const Node& node) {
  if (node.section == 0) return std::string(chapter_titles[static_cast<std::size_t>(node.chapter - 1)]);
  if (node.subsection == 0) {
    return std::string(section_titles[static_cast<std::size_t>((node.section - 1) % section_titles.size())]);
  }
  return std::string(subsection_titles[static_cast<std::size_t>((node.subsection - 1) % subsection_titles.size())]);
}

/// The heading line as it stands in the chapter file: "3.  Declarations and Types", "3.5.4  Run-Time Checks".
std::string heading(const Node& node) {
  // Only a chapter's number gets a closing point. It is added here and not in node_number(), whose
  // result also goes into contents lines, paragraph texts and rule names.
  std::string number = node_number(node);
  if (node.section == 0) number += ".";
  return number + "  " + node_title(node);
}

std::string node_kind(const Node& node) {
  if (node.section == 0) return "chapter";
  return node.subsection == 0 ? "section" : "subsection";
}

/// The reference as typed at the chapter menu: "3 / 5.4 / 9", "1 / (empty) / 2".
std::string typed_reference(const Node& node, int paragraph) {
  const std::string slash = std::string(1, fixed_blank) + "/" + fixed_blank;
  std::string text = std::to_string(node.chapter) + slash;
  if (node.section == 0) {
    text += "(empty)";
  } else {
    text += std::to_string(node.section);
    if (node.subsection > 0) text += "." + std::to_string(node.subsection);
  }
  return text + slash + (paragraph > 0 ? std::to_string(paragraph) : std::string("(empty)"));
}

// paragraph_lines picks from this list by position times 7. Sentences may be added or taken out,
// but their number should not become a multiple of 7: with 14 of them the first pick could only
// ever be number 0 or 7.
constexpr std::array<std::string_view, 10> paragraph_sentences{
    "In the manual itself this paragraph states a rule of the language; here it only holds the place of that rule.",
    "The passage runs from this line to the first line of the reference that follows it, which is shown last.",
    "This text is a sample: it stands in for the manual's own text, which you supply in its place.",
    "S at the command line copies the passage to the save file, starting from its first line.",
    "A page footer that falls inside a passage is kept off the screen, though it is still saved.",
    "The index file names the line of this file at which the paragraph begins.",
    "D shows the passage again from its first line, and E goes back to the chapter menu.",
    "The checker pendrel-check tells whether every start line of the index lies within this file.",
    "Runs of more than two empty lines show as two, so a passage keeps its screen for text.",
    "The number in the margin is the one to type at the paragraph question."};

std::vector<std::string> paragraph_lines(const Node& node, int paragraph) {
  // The paragraph's own catalogue position drives each choice below, which makes the text vary
  // from one paragraph to the next and yet come out the same on every run.
  int position = node.position + paragraph;
  std::string text = "Paragraph " + std::to_string(paragraph) + " of " + node_kind(node) + " " + node_number(node) +
                     ", " + node_title(node) + ": look it up as " + typed_reference(node, paragraph) + ".";
  // Odd positions get two sentences, even ones get one. At position 13 the picks are 91 % 10 = 1
  // and 94 % 10 = 4. Since 7 and 10 share no factor, ten positions in a row go through all ten
  // first picks.
  int extra = 1 + position % 2;
  for (int i = 0; i < extra; ++i) {
    text += " ";
    text += paragraph_sentences[static_cast<std::size_t>(position * 7 + i * 3) % paragraph_sentences.size()];
  }
  // The number is padded to four columns and the later lines are indented by four, so the text
  // lines up and the number stands alone in the margin.
  auto lines = wrapped(text, padded(std::to_string(paragraph), 4), "    ");
  // Positions such as 13, 42 and 71 get this line when they are paragraphs. It is added after the
  // wrapping, which would otherwise break it at 74 columns. At position 13 it is 122 characters
  // long: wider than 80 columns but below the 156 at which the reader would count it as two lines.
  if (position % 29 == 13) {
    // A line wider than the screen: the reader shows it as two rows.
    lines.push_back("    Sample syntax:  sample_rule_" + std::to_string(position) +
                    " ::= first_part [second_part] {, further_part} [; closing_part] -- wider than the screen");
  }
  if (position % 17 == 4) {
    // A run of empty lines inside a passage: the reader shows two of them.
    lines.insert(lines.end(), 3, "");
    // This line also closes the run. Without it the run would join the empty line that opens the
    // next reference, and that line has to follow a line of text.
    lines.push_back("    The three empty lines above are a run; the screen shows two of them.");
  }
  // Holds for the first paragraph of each chapter's section 1. Start lines further down the file
  // then differ from a plain count of line ends, which display_lines_of allows for.
  if (paragraph == 1 && node.section == 1 && node.subsection == 0) {
    // A line longer than two screen widths: the reader reads it as two lines.
    lines.push_back(
        "    This one line is longer than two screen widths, 156 characters: the reader takes it in two pieces, "
        "shows each piece as it would show a line of its own, and counts it as two lines of the file, so every "
        "start line after it is one higher than an editor's line number.");
  }
  return lines;
}

// What one chapter gives: its finished bytes, and for each heading and paragraph the line that the
// index will name. The lines are known only once the bytes are complete.
struct ChapterFile {
  std::string bytes;
  std::vector<std::pair<int, int>> start_lines;  // catalogue position, start line
};

/// A chapter file: every node's heading and numbered paragraphs. Records the
/// page of every heading in `heading_pages`, by the node's catalogue position.
///
/// Every reference starts on the empty line just before its heading or its
/// number line: the reference display's first row is scrolled away when its
/// command line is placed on the bottom row, so the heading or number line is
/// the top row a person sees, and a bounded passage ends on the empty line
/// before the next reference. That empty line always follows a line of text
/// (a page footer at worst), never another empty line, so a passage that ends
/// on it and is shown again with D does not have its first line dropped as
/// the third of a run of empty lines. A page never ends between the empty
/// line and its heading or paragraph.
ChapterFile chapter_file(int chapter, int& page, std::vector<std::pair<int, std::string>>& heading_pages) {
  // Each chapter has its own writer and so begins on a new page, but its number goes on from the
  // chapter before. The caller must therefore build the chapters in order with the same page
  // variable.
  PagedText text([](int n) { return std::to_string(n); }, page);
  std::vector<int> positions;
  std::vector<std::size_t> offsets;
  // Opens a reference. If only one line is left on the page, the empty line would fill it and the
  // footer would part it from its heading or number line, so the page is closed one line short,
  // with 53 lines. That has to happen before the offset is taken, since the footer adds bytes and
  // the offset must point at the empty line itself.
  auto starts_here = [&](int position) {
    if (text.at_last_line_of_page()) text.end_page_early();
    positions.push_back(position);
    offsets.push_back(text.offset());
    text.empty();
  };
  for (const Node& node : nodes()) {
    if (node.chapter != chapter) continue;
    starts_here(node.position);
    // Read after the empty line is written and before the heading. By then the page break, if
    // there was one, is done and at least one more line fits, so the label is that of the page on
    // which the heading stands.
    heading_pages.emplace_back(node.position, text.page_label());
    text.line(heading(node));
    if (node.section == 0) {
      text.empty();
      text.lines(wrapped("This chapter is sample text made for Pendrel. It stands in for chapter " +
                             std::to_string(chapter) +
                             " of the Ada Language Reference Manual, whose own text you supply. Every heading "
                             "and numbered paragraph below is a reference that you can look up.",
                         "    ", "    "));
    }
    for (int p = 1; p <= node.paragraphs; ++p) {
      starts_here(node.position + p);
      text.lines(paragraph_lines(node, p));
    }
  }
  ChapterFile file;
  page = text.next_page();
  file.bytes = text.finish();
  // The offsets were noted while the text only grew, so they are in rising order, as
  // display_lines_of requires. The answer has one line for each offset, which lets the loop below
  // pair lines and positions by index.
  std::vector<int> lines = display_lines_of(file.bytes, offsets);
  for (std::size_t i = 0; i < positions.size(); ++i) file.start_lines.emplace_back(positions[i], lines[i]);
  return file;
}

/// A text given as lines joined by CR LF, each line ending with one.
std::string plain_text(std::initializer_list<std::string_view> lines) {
  std::string bytes;
  for (std::string_view line : lines) {
    bytes += line;
    bytes += line_end;
  }
  return bytes;
}

/// A dotted contents line: the entry, dots, and the page at the right (76 columns).
std::string contents_line(const std::string& entry, const std::string& page) {
  constexpr std::size_t width = 76;
  std::string line = entry + " ";
  // The dots fill up to this column, then come a blank and the page. For page "12" that is 76 - 2
  // - 1 = 73, and 73 + 1 + 2 makes 76. An entry that already reaches this far gets no dots, and
  // one that goes beyond it pushes the page to the right.
  std::size_t room = width - page.size() - 1;
  while (line.size() < room) line += '.';
  return line + " " + page;
}

// ---------------------------------------------------------------------------
// The front matter, annexes, credits, menus and notices.

void add_paragraph(PagedText& text, std::string_view words) { text.lines(wrapped(words, "", "")); }

// Page labels are small roman numbers. On return, page holds the number after the foreword's last
// page, and the table of contents goes on from there.
std::string foreword(int& page) {
  PagedText text(roman, page);
  text.line("                               FOREWORD");
  text.line("                     (sample text made for Pendrel)");
  text.empty();
  add_paragraph(text,
                "This is a sample of the Ada Language Reference Manual, made for Pendrel, the console reader. "
                "It is not the manual: every chapter, annex and page of it is sample text that stands in for "
                "the manual's own text, which you supply yourself. It has the shape of the real thing, so that "
                "you can try every part of the reader with it before you put your own copy of the text beside "
                "it.");
  text.empty();
  // The counts in this paragraph are typed by hand, not taken from the catalogue. The 2392 also
  // stands in credits() and screen_notice(), so a change to the catalogue means changing all three
  // texts.
  add_paragraph(text,
                "The manual is made of fourteen chapters, each in sections and some sections in subsections, "
                "and six annexes, A to F. Every chapter, section and subsection has numbered paragraphs. A "
                "reference names a chapter, and if you like a section (5, or 5.4 for a subsection) and a "
                "paragraph: chapter 3, section 5.4, paragraph 9 is written 3.5.4(9). There are 2392 references "
                "in all, and every one of them can be looked up in this sample.");
  text.empty();
  add_paragraph(text,
                "To look a reference up, choose 3 at the main menu and answer the three questions: the chapter, "
                "the section and the paragraph. Leave the section and the paragraph empty to read a whole "
                "chapter, or the paragraph alone to read a whole section or subsection. The reader shows the "
                "passage from its first line to the line where the next passage begins.");
  // The paragraph after these lines speaks of four empty lines, so their number and its wording
  // must change together.
  text.empty();
  text.empty();
  text.empty();
  text.empty();
  add_paragraph(text,
                "The four empty lines above are a run: the reader shows no more than two empty lines in a row, "
                "so a run of them takes two rows of the screen however long it is.");
  text.empty();
  add_paragraph(text,
                "At the command line under each screen, RETURN or C shows the next screen, D shows the text "
                "again from its start, S saves what you read to the save file and E goes back. What you save "
                "goes to one save file for the whole run, piece after piece, each with a heading that tells "
                "where it came from.");
  text.empty();
  add_paragraph(text,
                "The text of this sample is plain: headings numbered as the references are, paragraphs of a few "
                "lines each with its number in the margin, a page footer at the foot of every printed page, "
                "and a form feed between pages. A few lines are wider than the screen and a few longer than "
                "two screen widths, as in a real copy of the manual, so that you can see how the reader "
                "shows them.");
  text.empty();
  // One line, so that the page footer ends the second screen instead of
  // standing alone on a third.
  add_paragraph(text, "The postscripts tell how to put your own text in place of this sample.");
  page = text.next_page();
  return text.finish();
}

// Can only be built after the chapters, whose heading pages it prints, and after the foreword,
// whose page numbers it continues. Its own length does not matter to the entries, since none of
// them names a page that comes after it in the roman numbering.
std::string table_of_contents(int& page, const std::vector<std::pair<int, std::string>>& heading_pages,
                              const std::array<std::string, 6>& annex_pages, const std::string& postscript_page,
                              const std::string& foreword_page) {
  PagedText text(roman, page);
  text.line("                           TABLE OF CONTENTS");
  text.line("              (sample: the manual's own contents replace it)");
  text.empty();
  text.line(contents_line("Foreword", foreword_page));
  std::size_t i = 0;
  for (const Node& node : nodes()) {
    // Headings and pages are paired by order alone; the position stored with each page is not
    // looked at. That works as long as the chapters were built in the order of nodes() and each
    // node added exactly one entry.
    const std::string& page_label = heading_pages[i++].second;
    if (node.section == 0) {
      text.empty();
      // "Chapter " and a number padded to 3 take 11 columns, as do the 4 blanks and 7 columns of a
      // section below. Chapter and section titles so begin in the same column, and a subsection's
      // number starts there too.
      text.line(contents_line("Chapter " + padded(std::to_string(node.chapter), 3) + node_title(node), page_label));
    } else if (node.subsection == 0) {
      text.line(contents_line("    " + padded(node_number(node), 7) + node_title(node), page_label));
    } else {
      text.line(contents_line("           " + padded(node_number(node), 8) + node_title(node), page_label));
    }
  }
  text.empty();
  for (std::size_t a = 0; a < annex_titles.size(); ++a) {
    std::string letter(1, static_cast<char>('A' + a));
    text.line(contents_line("Annex " + letter + "  " + std::string(annex_titles[a]), annex_pages[a]));
  }
  text.empty();
  text.line(contents_line("Postscripts", postscript_page));
  // The credits are plain text without page footers, so there is no page to name.
  text.line(contents_line("Credits", "-"));
  page = text.next_page();
  return text.finish();
}

// The order here is the order in the annex, and the sample entries are numbered from it. The
// longest name, with P' before it, takes 13 characters and so leaves a gap in the 15 columns that
// annex() gives to names.
constexpr std::array<std::string_view, 20> attribute_names{
    "FIRST", "LAST",  "LENGTH", "RANGE", "SIZE",  "POS",     "VAL",         "SUCC",       "PRED",  "IMAGE",
    "VALUE", "WIDTH", "DIGITS", "DELTA", "SMALL", "ADDRESS", "CONSTRAINED", "TERMINATED", "COUNT", "CALLABLE"};

constexpr std::array<std::string_view, 14> pragma_names{
    "CONTROLLED", "ELABORATE", "INLINE",   "INTERFACE", "LIST",         "MEMORY_SIZE", "OPTIMIZE",
    "PACK",       "PAGE",      "PRIORITY", "SHARED",    "STORAGE_UNIT", "SUPPRESS",    "SYSTEM_NAME"};

constexpr std::array<std::pair<std::string_view, std::string_view>, 16> glossary{
    {{"Aggregate", "a value of a composite type written as the list of its components."},
     {"Attribute", "a property of an entity, such as the first value of a type, named with an apostrophe."},
     {"Body", "the part of a subprogram, package or task that holds its statements or its hidden declarations."},
     {"Compilation unit", "a piece of text that can be compiled on its own."},
     {"Constraint", "a rule that narrows the values of a type, such as a range."},
     {"Declaration", "the text that brings an entity into being and gives it a name."},
     {"Elaboration", "the run-time effect of a declaration, which happens before the entity is used."},
     {"Exception", "a named error situation, raised when it occurs and handled by a handler."},
     {"Generic unit", "a template of a subprogram or package from which instances are made."},
     {"Library unit", "a compilation unit that other units can name in their context clauses."},
     {"Overloading", "the use of one name for several entities told apart by their types."},
     {"Package", "a unit that groups declarations behind a visible part."},
     {"Pragma", "a note to the compiler, written in the text of the program."},
     {"Rendezvous", "the meeting of two tasks at an entry call and its accept statement."},
     {"Subtype", "a type together with a constraint."},
     {"Task", "a part of a program that runs in parallel with the others."}}};

// Takes 0 to 5 for annexes A to F; the number serves as an index into the titles as well.
// Numbering starts at 1 in each annex, with labels such as "B-1", and the table of contents counts
// on that first label.
std::string annex(int a) {
  char letter = static_cast<char>('A' + a);
  PagedText text([letter](int n) { return std::string(1, letter) + "-" + std::to_string(n); });
  std::string title = std::string(annex_titles[static_cast<std::size_t>(a)]);
  text.line(std::string("Annex ") + letter);
  text.empty();
  text.line(title);
  text.empty();
  add_paragraph(text, std::string("This annex is sample text made for Pendrel. It stands in for annex ") + letter +
                          " of the Ada Language Reference Manual, " + title +
                          ", whose own text you supply. Read it with choice 4 at the main menu and the letter " +
                          letter + " at the annex menu.");
  text.empty();
  switch (a) {
    case 0:
      // Entries stand between empty lines, with none after the last: the
      // page footer then ends the last screen instead of standing alone.
      for (std::size_t i = 0; i < attribute_names.size(); ++i) {
        if (i > 0) text.empty();
        text.lines(wrapped("Sample entry " + std::to_string(i + 1) +
                               ": the manual's own annex tells here what "
                               "the attribute " +
                               std::string(attribute_names[i]) + " yields and for which prefixes it is defined.",
                           padded("P'" + std::string(attribute_names[i]), 15), blanks(15)));
      }
      break;
    case 1:
      for (std::size_t i = 0; i < pragma_names.size(); ++i) {
        text.lines(wrapped("Sample entry " + std::to_string(i + 1) +
                               ": the manual's own annex tells here "
                               "where the pragma may stand and what it asks of the compiler.",
                           padded("pragma " + std::string(pragma_names[i]), 27), blanks(27)));
        text.empty();
      }
      break;
    case 2:
      // Goes to lines() without wrapping, because wrapped() would join runs of blanks and lose the
      // layout of the declarations.
      text.lines({"package STANDARD is         -- sample: the manual's own annex gives the whole package",
                  "",
                  "   type BOOLEAN is (FALSE, TRUE);",
                  "",
                  "   type INTEGER is range -32_768 .. 32_767;           -- for example",
                  "   type FLOAT is digits 6 range -1.0E38 .. 1.0E38;    -- for example",
                  "",
                  "   type CHARACTER is ( ... );      -- the 128 characters of the ASCII set",
                  "",
                  "   subtype NATURAL  is INTEGER range 0 .. INTEGER'LAST;",
                  "   subtype POSITIVE is INTEGER range 1 .. INTEGER'LAST;",
                  "",
                  "   type STRING is array (POSITIVE range <>) of CHARACTER;",
                  "",
                  "   type DURATION is delta 0.001 range -86_400.0 .. 86_400.0;  -- for example",
                  "",
                  "   CONSTRAINT_ERROR : exception;",
                  "   NUMERIC_ERROR    : exception;",
                  "   PROGRAM_ERROR    : exception;",
                  "   STORAGE_ERROR    : exception;",
                  "   TASKING_ERROR    : exception;",
                  "",
                  "end STANDARD;"});
      break;
    case 3:
      for (const auto& [term, meaning] : glossary) {
        text.lines(wrapped(std::string(term) + ": " + std::string(meaning), "", "    "));
        text.empty();
      }
      break;
    case 4: {
      add_paragraph(text,
                    "One sample rule for every section and subsection of the manual, named after it; the "
                    "manual's own annex gives the real rules of the language.");
      text.empty();
      for (const Node& node : nodes()) {
        // A chapter has no rule of its own; it only starts a new group with an empty line and its
        // title.
        if (node.section == 0) {
          text.empty();
          text.line("Chapter " + std::to_string(node.chapter) + "  (" + node_title(node) + ")");
          continue;
        }
        std::string rule = "sample_rule_" + node_number(node);
        // The points of the number would not suit a rule name, so 3.5.4 gives "sample_rule_3_5_4".
        // The number in the left column keeps its points.
        for (char& c : rule) {
          if (c == '.') c = '_';
        }
        std::string line = padded(node_number(node), 8) + rule + " ::= part_one [part_two] {, part_three}";
        // About one line in seven is made wide. For 3.5.4 the plain line has 64 characters and
        // this adds 63, giving 127: too wide for an 80-column row, yet short of the 156 at which
        // the reader would count a second line.
        if (node.position % 7 == 3) line += " | part_four (part_five {; part_six}) [else part_seven] -- wide";
        text.line(line);
      }
      break;
    }
    // Annex F, the last of the six. Its entries are numbered by hand, and the indent of five
    // blanks matches the width of "F.1" and its two blanks.
    default:
      text.lines(
          wrapped("Pragmas. A real implementation lists here the pragmas it defines besides the "
                  "predefined ones. This sample has none.",
                  "F.1  ", "     "));
      text.empty();
      text.lines(
          wrapped("Attributes. A real implementation lists here the attributes it defines. This "
                  "sample has none.",
                  "F.2  ", "     "));
      text.empty();
      text.lines(
          wrapped("The package SYSTEM. A real implementation gives here the text of its package "
                  "SYSTEM; in this sample it would read: package SYSTEM is type NAME is (SAMPLE); "
                  "SYSTEM_NAME : constant NAME := SAMPLE; end SYSTEM;",
                  "F.3  ", "     "));
      text.empty();
      text.lines(
          wrapped("Limits of the reader. Pendrel reads the start lines of the index file as numbers "
                  "from 1 to 32767; a chapter file may hold any number of lines, but a reference can "
                  "only start within its first 32767. A line of a chapter file longer than 156 "
                  "characters counts as more than one line.",
                  "F.4  ", "     "));
      text.empty();
      text.lines(
          wrapped("Representation clauses. A real implementation tells here which representation "
                  "clauses it accepts and what restrictions apply.",
                  "F.5  ", "     "));
      break;
  }
  return text.finish();
}

// Labels are "P-1", "P-2" and so on, apart from the roman numbers of the other front matter. The
// contents page is given "P-1" as a fixed text, so the caller has to start this at 1.
std::string postscripts(int& page) {
  PagedText text([](int n) { return "P-" + std::to_string(n); }, page);
  text.line("                              POSTSCRIPTS");
  text.empty();
  text.line("Postscript 1: About this sample");
  text.empty();
  add_paragraph(text,
                "This sample manual was made by a small program of the Pendrel project from the reader's own "
                "catalogue of references. It stands in for the text of the Ada Language Reference Manual, which "
                "you supply: Pendrel does not come with the manual's text.");
  text.empty();
  text.empty();
  text.empty();
  text.line("Postscript 2: Putting your own text in place");
  text.empty();
  add_paragraph(text,
                "The reader starts in the folder that holds REVuruv. Its nine lines name, in this order: the index "
                "file, the credits, the paged notice, the document folder (ending with a slash), the save file, "
                "the main menu, the annex menu, the chapter menu and the screen notice. The document folder holds "
                "foreward.doc, toc.doc, postscrpt.doc, chap01.doc to chap14.doc and chapa.doc to chapf.doc.");
  text.empty();
  add_paragraph(text,
                "The index file has one line for each reference: its key, such as C3S5V4P9 for 3.5.4(9), a blank, "
                "and the line of the chapter file at which the reference's text begins. The lines of a chapter "
                "file are counted as the reader reads them: a line longer than 156 characters counts as two (or "
                "more), and a form feed ends a line.");
  text.empty();
  text.line("Postscript 3: Page footers and long lines");
  text.empty();
  add_paragraph(text,
                "A page footer is a short line of 30 blanks and a page number. Inside a passage that ends at the "
                "next reference the reader does not show it. A wider line than the screen takes two rows or "
                "more, as this ruler of 80 columns does:");
  std::string ruler;
  // Eight times ten digits make the 80 columns that the paragraph above promises.
  for (int i = 0; i < 8; ++i) ruler += "1234567890";
  // A line of exactly 80 characters leaves its line end to the next read,
  // which the pager shows as an empty line: that is the gap below the ruler.
  text.line(ruler);
  text.line("Postscript 4: Checking your data set");
  text.empty();
  add_paragraph(text,
                "Run pendrel-check in the folder that holds REVuruv, or give it that folder. It reads the data set "
                "with the reader's own rules and reports every problem with its file and line: missing files, "
                "index lines the reader would refuse, and start lines beyond the end of a chapter file. It ends "
                "with a summary and the exit status 0 when it found no error.");
  page = text.next_page();
  return text.finish();
}

// Plain lines without footers, so nothing here is wrapped or counted: each line must be kept
// within the screen by hand.
std::string credits() {
  return plain_text({
      "                                 CREDITS",
      "",
      "Pendrel, a console reader for the Ada Language Reference Manual, was",
      "written by the Pendrel developers.",
      "",
      "The sample manual that comes with it was made by the Pendrel sample",
      "generator from the reader's catalogue of the manual's 2392 references.",
      "Its text is sample text: it stands in for the manual's own text, which",
      "you supply yourself.",
      "",
      "The Ada Language Reference Manual itself is the work of its authors and",
      "reviewers; this sample holds none of its text.",
  });
}

// The numbers of the choices are named in other texts too: the foreword and the paged notice send
// the reader to choice 3, the annexes to choice 4, and the notice names choice 7 for leaving. A
// new order here has to be carried into those.
std::string main_menu() {
  return plain_text({
      "",
      "          Ada Language Reference Manual",
      "          (sample text: the manual's own text goes in its place)",
      "",
      "",
      "          1  Foreword",
      "",
      "          2  Table of Contents",
      "",
      "          3  Chapter reference (chapter, section, paragraph)",
      "",
      "          4  Annexes A to F",
      "",
      "          5  Postscripts",
      "",
      "          6  Credits",
      "",
      "          7  Leave the reader",
  });
}

std::string annex_menu() {
  // Two empty lines first: placing the prompt scrolls the first away, and the
  // title stands on row 2 as on the other menus.
  std::string bytes = plain_text({"", "", "          Annexes of the manual (sample text)", ""});
  // Letters and titles come from the same list as the contents page and the annexes, so the menu
  // cannot drift away from them.
  for (std::size_t a = 0; a < annex_titles.size(); ++a) {
    bytes += "          " + std::string(1, static_cast<char>('A' + a)) + "  " + std::string(annex_titles[a]);
    bytes += line_end;
  }
  bytes += plain_text({"", "          Q  Back to the main menu"});
  return bytes;
}

/// Ends with two empty lines: the last line end of a file is taken as its end
/// and not listed, so one empty row stands between the text and the questions.
std::string chapter_menu() {
  return plain_text({
      "",
      "          Chapter reference",
      "",
      "          Give a chapter (1 to 14), a section (5, or 5.4 for a",
      "          subsection) and a paragraph; leave the paragraph empty for",
      "          a whole section, both for a whole chapter. Type 3.5.4(9)",
      "          whole, or a term of the index of terms, as page footer.",
      "",
      "",
  });
}

/// The screen notice: the reader drops the first line and then shows every
/// second line, so the shown lines stand on lines 2, 4, 6 ... and the lines
/// between them are left empty.
std::string screen_notice() {
  // The number 17 must follow the list: one entry too many does not compile, and one too few
  // leaves an empty line at the end.
  static constexpr std::array<std::string_view, 17> shown{
      "",
      "",
      "                     ADA LANGUAGE REFERENCE MANUAL",
      "",
      "                            -- sample text --",
      "",
      "",
      "         This copy of the manual is a sample made for Pendrel, the",
      "         console reader. Its chapters, annexes and front matter stand",
      "         in for the manual's own text, which you supply yourself.",
      "",
      "         Every one of the manual's 2392 references, from chapter 1",
      "         to 14.7(3), can be looked up in it.",
      "",
      "         To read your own copy of the manual, put its text in these",
      "         files, list its start lines in the index file and check the",
      "         whole with pendrel-check.",
  };
  std::string bytes = "Screen notice: this line is not shown, and after it every second line is.";
  bytes += line_end;
  for (std::string_view line : shown) {
    bytes += line;
    bytes += line_end;
    bytes += line_end;
  }
  return bytes;
}

/// Two pages of 22 lines. The first page is written on a cleared screen and
/// loses its first line when the pause is placed on the bottom row; the second
/// is written below the pause and scrolls the first page away whole. So page 1
/// begins with two empty lines and page 2 with one, and both titles stand on
/// row 2. The last line is not empty: a file's last line end is taken as its
/// end, so a last empty line would not be read and page 2 would fall one short.
std::string paged_notice() {
  return plain_text({
      "",
      "",
      "                               NOTICE",
      "",
      "    The text that this reader shows is a sample. It has the shape of the",
      "    Ada Language Reference Manual: its chapters, sections, subsections",
      "    and numbered paragraphs, its table of contents, foreword, annexes",
      "    and postscripts. It holds none of the manual's own words.",
      "",
      "    Pendrel does not come with the text of the manual. To read it, supply",
      "    your own copy: a file for each chapter and annex, the front matter,",
      "    and an index file with the line at which each reference begins.",
      "",
      "    The folder of this sample shows the format of every file, and the",
      "    postscripts tell it in short. The manual page pendrel(1) tells it",
      "    in full.",
      "",
      "    Before you read your own copy, run pendrel-check on its folder: it",
      "    reports every line that the reader would stumble on, with its file",
      "    and line number.",
      "",
      "                                                          (over)",
      "",
      "    Using the reader",
      "",
      "    At the main menu type the number of a choice and RETURN. RETURN",
      "    alone repeats the last choice.",
      "",
      "    Under each screen of text the command line offers:",
      "",
      "        E[xit]          back to the menu",
      "        C[ontinue]      the next screen (RETURN alone does the same)",
      "        S[ave]          save what you read to the save file",
      "        D[isplay again] the text again from its start",
      "    and also B (the screen before), /WORDS (search), N and ? (help).",
      "",
      "    What you save goes to one save file for the whole run, piece after",
      "    piece; it is created (an older one emptied) at the first S of a run.",
      "",
      "    Choice 3 looks a reference up by chapter, section and paragraph:",
      "    type 3.5.4(9) whole, or answer 3, then 5.4, then 9.",
      "",
      "    Choice 7 leaves the reader; the pieces you saved stay in the save",
      "    file for you to read later.",
  });
}

/// The names that the sample's configuration gives.
Settings sample_settings() {
  Settings settings;
  settings.index_file = "index.doc";
  settings.credits_file = "credits.doc";
  settings.paged_notice_file = "paged.doc";
  // Must end with a slash: make_sample_manual puts file names straight behind it without adding
  // one.
  settings.document_directory = "docs/";
  settings.save_file = "saved.txt";
  settings.main_menu_file = "main.mnu";
  settings.annex_menu_file = "annex.mnu";
  settings.chapter_menu_file = "chapter.mnu";
  settings.screen_notice_file = "screen.doc";
  return settings;
}

/// The configuration file: one line per setting, in the order the reader reads them.
std::string revuruv(const Settings& settings) {
  std::string bytes;
  // The values are written without their names, so the order of setting_descriptions is all that
  // tells them apart. Each description points to the field of Settings to write.
  for (const SettingDescription& description : setting_descriptions) {
    bytes += settings.*description.field;
    bytes += line_end;
  }
  return bytes;
}

}  // namespace

// Works in the order that the texts depend on each other: chapters, index, foreword, postscripts,
// and then the contents, which needs pages from the others. The files are gathered only at the
// end, with their names taken from the same settings that the configuration file lists, so the two
// agree.
std::vector<SampleFile> make_sample_manual() {
  // Chapters first: the table of contents needs the page of every heading.
  int page = 1;
  std::vector<std::pair<int, std::string>> heading_pages;
  std::vector<ChapterFile> chapters;
  const Catalogue& catalogue = first_edition();
  for (const CatalogueDivision& c : catalogue.chapters())
    chapters.push_back(chapter_file(c.chapter, page, heading_pages));

  std::string index;
  // Indexed by catalogue position, because the chapters record their lines file by file while the
  // index has one line for each position. A position that no chapter recorded would keep its 0 and
  // be written that way.
  std::vector<int> start_line(static_cast<std::size_t>(catalogue.size), 0);
  for (const ChapterFile& chapter : chapters) {
    for (auto [position, line] : chapter.start_lines) start_line[static_cast<std::size_t>(position)] = line;
  }
  for (int position = 0; position < catalogue.size; ++position) {
    // A key of eight characters gets four blanks before its line number. The width of 12 is also
    // what parts the two, so a key must stay shorter than that.
    index += padded(catalogue.key_text(position), 12) + std::to_string(start_line[static_cast<std::size_t>(position)]);
    index += line_end;
  }

  int front_page = 1;
  std::string foreword_text = foreword(front_page);
  // Each annex numbers its pages from 1, so the first label is known without building the annex.
  std::array<std::string, 6> annex_pages;
  for (std::size_t a = 0; a < annex_pages.size(); ++a)
    annex_pages[a] = std::string(1, static_cast<char>('A' + a)) + "-1";
  int postscript_page = 1;
  std::string postscript_text = postscripts(postscript_page);
  // front_page now holds the page after the foreword. The last argument is the foreword's own
  // first page, which is roman(1) because front_page began at 1.
  std::string contents = table_of_contents(front_page, heading_pages, annex_pages, "P-1", roman(1));

  const Settings settings = sample_settings();
  const std::string& directory = settings.document_directory;
  // The order must be that of front_matter, since the loop further down pairs texts with file
  // names by index.
  const std::array<std::string, front_matter.size()> front_texts{foreword_text, contents, postscript_text};
  std::vector<SampleFile> files;
  files.push_back({std::string(configuration_file_name), revuruv(settings)});
  files.push_back({settings.index_file, index});
  files.push_back({settings.credits_file, credits()});
  files.push_back({settings.paged_notice_file, paged_notice()});
  files.push_back({settings.screen_notice_file, screen_notice()});
  files.push_back({settings.main_menu_file, main_menu()});
  files.push_back({settings.annex_menu_file, annex_menu()});
  files.push_back({settings.chapter_menu_file, chapter_menu()});
  files.push_back({std::string(terms_index_file_name), sample_terms(catalogue)});
  for (std::size_t d = 0; d < front_matter.size(); ++d) {
    files.push_back({directory + std::string(front_matter[d].file), front_texts[d]});
  }
  for (const CatalogueDivision& c : catalogue.chapters()) {
    // Chapter 1 is looked up at index 0. That holds because the chapters were added in the order
    // of catalogue.chapters(), which has to run from 1 upwards without gaps.
    files.push_back({chapter_file_name(directory, c.chapter), chapters[static_cast<std::size_t>(c.chapter - 1)].bytes});
  }
  std::vector<Document> annexes = annex_documents(catalogue);
  for (std::size_t a = 0; a < annexes.size(); ++a) {
    // The place in the catalogue's list of annexes picks the text, so the list must run from A to
    // F like annex_titles.
    files.push_back({directory + annexes[a].file, annex(static_cast<int>(a))});
  }
  return files;
}

}  // namespace pendrel::sample
