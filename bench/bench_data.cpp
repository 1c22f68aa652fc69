/*
 * Builds, in memory, the benchmark's manual files and the typed answers that drive sessions over
 * them. Chapter text and long documents go through one line writer, which puts in the page footers
 * and keeps the running line count. The index takes its start lines from that count, so the
 * chapters have to be generated before it. Sample files that are not generated anew are carried
 * over under their own paths.
 */
#include "bench_data.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "catalogue/catalogue.h"
#include "catalogue/first_edition.h"
#include "console/input_file.h"
#include "screen/screen.h"

namespace pendrel::bench {
namespace {

constexpr std::string_view line_end = "\r\n";
constexpr int page_length = 54;
constexpr std::size_t footer_indent = 30;

constexpr std::array<std::string_view, 8> words{
    "The manual's text stands here: a rule of the language, its syntax and its meaning,",
    "with notes and examples that a reader looks up by chapter, section and paragraph.",
    "Each line is short enough for the screen, so a page holds twenty-one of them",
    "and a passage of a few lines fills one page under the command line.",
    "Page footers of thirty blanks and a number are hidden inside bounded passages,",
    "and a form feed after each footer starts the next printed page of the file.",
    "    declare  X : INTEGER := 0;  begin  X := X + 1;  end;",
    "A longer line of program text: type TABLE is array (INDEX range <>) of ELEMENT; -- two rows"};

/// Lines of text with a footer and a form feed after every 54; counts the
/// lines as the reference display reads them (every line here is shorter
/// than 156 characters, and a form feed after a line end adds no line).
struct PagedLines {
  std::string bytes;
  int lines = 0;  // lines written so far
  int on_page = 0;
  int page = 1;

  void line(std::string_view text) {
    bytes += text;
    bytes += line_end;
    ++lines;
    if (++on_page == page_length) {
      bytes += std::string(footer_indent, ' ') + std::to_string(page++);
      bytes += line_end;
      bytes += '\f';
      // The footer is a line of the file too, so it moves the count on: after the first 54 text
      // lines the count is 55, and the next text line is number 56.
      ++lines;
      on_page = 0;
    }
  }
};

// Holds for 0 to 99 only, one character for each digit: 7 gives "07" and 14 gives "14".
std::string two_digits(int n) {
  return std::string(1, static_cast<char>('0' + n / 10)) + static_cast<char>('0' + n % 10);
}

// Stops at the first zero part: 3, 5, 0 gives "3.5", and with section 0 only the chapter is left.
std::string key_number_text(const KeyNumbers& k) {
  std::string text = std::to_string(k.chapter);
  for (int part : {k.section, k.subsection}) {
    if (part == 0) break;
    text += '.';
    text += std::to_string(part);
  }
  return text;
}

struct Chapter {
  std::string bytes;
  std::vector<std::pair<int, int>> start_lines;  // position, line
};

// Every key of the chapter gets an even share of about 2,400 lines (times
// `scale`): its heading or numbered first line, then text.
Chapter chapter_file(int chapter, int scale) {
  const long lines = static_cast<long>(chapter_lines) * scale;
  std::vector<int> positions;
  for (int p = 0; p < first_edition().size; ++p) {
    if (first_edition().numbers(p).chapter == chapter) positions.push_back(p);
  }
  const auto keys = static_cast<long>(positions.size());
  PagedLines text;
  Chapter file;
  for (long i = 0; i < keys; ++i) {
    int position = positions[static_cast<std::size_t>(i)];
    KeyNumbers k = first_edition().numbers(position);
    // Taking the difference of two rounded-down running totals makes the shares add up to exactly
    // `lines`, with no remainder lost. With 2400 lines and 7 keys the first share is 342 and the
    // second 685 - 342 = 343.
    long share = (i + 1) * lines / keys - i * lines / keys;
    // As pendrel-index takes it: the reference starts on the empty line before its first line.
    file.start_lines.emplace_back(position, text.lines + 1);
    text.line("");
    if (k.paragraph == 0) {
      text.line(key_number_text(k) + "  Heading of " + first_edition().key_text(position));
    } else {
      text.line(std::to_string(k.paragraph) + "   Paragraph " + std::to_string(k.paragraph) + " of " +
                key_number_text(k) + ".");
    }
    // Starts at 2 because the empty line and the heading already count towards the share; a share
    // below 2 still gets both.
    for (long j = 2; j < share; ++j) {
      text.line(words[static_cast<std::size_t>(position + j) % words.size()]);
    }
  }
  file.bytes = std::move(text.bytes);
  return file;
}

}  // namespace

std::string long_document(int lines) {
  PagedLines text;
  text.line(document_first_line);
  // The count includes footers, so `lines` covers them as well; one place is kept for the closing
  // line.
  for (int i = 0; text.lines < lines - 1; ++i) {
    // Leaves out the last entry of the table, whose 91 characters would break the limit of 83
    // promised for these documents.
    text.line(words[static_cast<std::size_t>(i) % (words.size() - 1)]);
  }
  text.line(document_last_line);
  // A member is not moved out implicitly on return, so without the move the whole document would
  // be copied.
  return std::move(text.bytes);
}

bool scaled_by_repeating(int scale) {
  // A chapter file holds its text lines and a page footer after every 54.
  long lines = static_cast<long>(chapter_lines) * scale;
  // Scale 13 gives 31200 + 577 = 31777 lines, which still fits; scale 14 has 33600 before footers
  // and is repeated.
  return lines + lines / page_length > index_line_limit;
}

std::vector<sample::SampleFile> make_bench_data(int scale) {
  const bool repeat = scaled_by_repeating(scale);
  const int written_scale = repeat ? 1 : scale;
  const int copies = repeat ? scale : 1;
  std::vector<sample::SampleFile> files;
  std::vector<int> start_line(static_cast<std::size_t>(first_edition().size), 0);
  for (const auto& file : sample::make_sample_manual()) {
    const std::string& path = file.path;
    // The length check separates the numbered chapters, generated below, from the annexes, whose
    // names are one character shorter.
    bool replaced = path == "index.doc" || path == "docs/foreward.doc" || path == "docs/postscrpt.doc" ||
                    (path.starts_with("docs/chap") && path.size() == std::string_view("docs/chap01.doc").size());
    if (replaced) continue;
    bool annex = path.starts_with("docs/chap") && path.size() == std::string_view("docs/chapa.doc").size();
    std::string bytes;
    for (int i = 0; i < (annex ? scale : 1); ++i) bytes += file.bytes;
    files.push_back({path, std::move(bytes)});
  }
  for (int c = 1; c <= 14; ++c) {
    Chapter chapter = chapter_file(c, written_scale);
    // With repeated chapters these lines point into the first copy.
    for (auto [position, line] : chapter.start_lines) start_line[static_cast<std::size_t>(position)] = line;
    std::string bytes;
    bytes.reserve(chapter.bytes.size() * static_cast<std::size_t>(copies));
    for (int i = 0; i < copies; ++i) bytes += chapter.bytes;
    files.push_back({"docs/chap" + two_digits(c) + ".doc", std::move(bytes)});
  }
  std::string index;
  for (int p = 0; p < first_edition().size; ++p) {
    std::string key = first_edition().key_text(p);
    // Pads the key to a 12-character column; a longer key would make the unsigned subtraction
    // wrap.
    index += key + std::string(12 - key.size(), ' ') + std::to_string(start_line[static_cast<std::size_t>(p)]);
    index += line_end;
  }
  files.push_back({"index.doc", std::move(index)});
  if (scale == 1) {
    files.push_back({"docs/foreward.doc", long_document(foreword_lines)});
    files.push_back({"docs/postscrpt.doc", long_document(postscript_lines)});
  } else {
    // The reader's start-up needs every document; the query cases read none of these.
    files.push_back({"docs/foreward.doc", long_document(100)});
    files.push_back({"docs/postscrpt.doc", long_document(100)});
  }
  return files;
}

std::string lookup_answers(int chapter, int count) {
  std::vector<int> positions;
  for (int p = 0; p < first_edition().size; ++p) {
    if (first_edition().numbers(p).chapter == chapter) positions.push_back(p);
  }
  std::uint32_t seed = 12345;
  std::string answers = "3\n";
  for (int i = 0; i < count; ++i) {
    seed = seed * 1664525u + 1013904223u;
    // The chapter needs at least one reference, as the remainder is taken by their number. The
    // shift drops the low bits, which repeat after short periods in a generator that wraps at a
    // power of two.
    KeyNumbers k = first_edition().numbers(positions[(seed >> 8) % positions.size()]);
    if (i > 0) answers += "n\n";
    answers += std::to_string(k.chapter) + "\n";
    if (k.section > 0) {
      answers += std::to_string(k.section);
      if (k.subsection > 0) {
        answers += '.';
        answers += std::to_string(k.subsection);
      }
    }
    answers += "\n";
    if (k.paragraph > 0) answers += std::to_string(k.paragraph);
    answers += "\ne\n";
  }
  return answers + "y\n";
}

std::string startup_answers() {
  // The screen notice takes one RETURN, the paged notice one per page of 22 lines.
  int lines = 0;
  for (const auto& file : sample::make_sample_manual()) {
    if (file.path != "paged.doc") continue;
    for (std::size_t i = 0; i < file.bytes.size(); ++i) lines += file.bytes[i] == '\n';
    // A last line without a line end counts as well.
    if (!file.bytes.empty() && file.bytes.back() != '\n') ++lines;
  }
  // Rounds up, so a partly filled page takes its own RETURN: 45 lines at 22 a page make 66 / 22 =
  // 3 pages, and 4 line ends with the screen notice.
  int pages = (lines + notice_rows(ScreenSize{}) - 1) / notice_rows(ScreenSize{});
  return std::string(static_cast<std::size_t>(1 + pages), '\n');
}

}  // namespace pendrel::bench
