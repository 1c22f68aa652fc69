/*
 * Generates chapter lines by number, then assembles the same lines into file bytes and into
 * expected screen rows. The numbers count lines as the display reads them, so the chapter 3 file
 * builder has to join or skip where a display line is not a file line. A changed length or blank
 * line therefore alters the file and can also alter which rows a page should hold.
 */
#include "support/chapter_texts.h"

#include "support/screens.h"

namespace pendrel::test {
namespace {

// A line of `length` characters that names its line number.
std::string long_line(int chapter, int number, std::size_t length) {
  std::string text = "chapter " + std::to_string(chapter) + " line " + std::to_string(number) + " ";
  for (std::size_t i = 0; text.size() < length; ++i) text += static_cast<char>('a' + i % 26);
  return text;
}

std::string footer(std::string_view page_number) { return std::string(30, ' ') + std::string(page_number); }

}  // namespace

std::string c3(int n) {
  switch (n) {
    case 8: return long_line(3, 8, 100);
    case 12: return footer("17");
    case 28: return footer("18");
    case 45: return footer("19");
    case 15: return long_line(3, 15, 200).substr(0, 156);
    case 16: return long_line(3, 15, 200).substr(156);
    case 20:
    case 21:
    case 22:
    case 23:
    case 24: return "";
    case 33: return std::string(30, ' ') + "eleven char";
    case 34: return std::string(30, ' ') + "twelve chars";
    case 38: return std::string(29, ' ') + "x";
    case 85: return long_line(3, 85, 156);
    case 86: return "";  // the line end that the full read of line 85 left behind
    default: return "chapter 3 line " + std::to_string(n);
  }
}

std::string chapter_3_file() {
  std::string text;
  for (int n = 1; n <= c3_lines; ++n) {
    if (n == 86) continue;  // the empty rest of line 85 is no line of the file
    text += c3(n);
    if (n != 15) text += "\n";  // 15 and 16 are one line of the file
  }
  return text;
}

std::string c5(int n) {
  if (n == 10) return footer("5");
  if (n == 23) return long_line(5, 23, 100);
  // 78 characters fill one row exactly; 79 is the shortest line that needs a second.
  if (n == 30) return long_line(5, 30, 78);
  if (n == 31) return long_line(5, 31, 79);
  if (n >= 42 && n <= 44) return "";
  return "chapter 5 line " + std::to_string(n);
}

std::string chapter_5_file() {
  std::string text;
  for (int n = 1; n <= c5_lines; ++n) text += c5(n) + "\r\n";
  return text;
}

std::string c3_page(int page) {
  switch (page) {
    case 1:
      return rows(c3, 5, 7) + split(c3(8)) + rows(c3, 9, 11) /* 12: footer */ + rows(c3, 13, 14) + split(c3(15)) +
             line(c3(16)) + rows(c3, 17, 19) + line("") + line("") /* 22-24: third and later empty lines */ +
             rows(c3, 25, 27) /* 28: footer */ + line(c3(29));
    case 2: return rows(c3, 30, 32) + rows(c3, 34, 44) + rows(c3, 46, 53);
    case 3: return rows(c3, 54, 75);
    default: return rows(c3, 76, 80);
  }
}

std::string rows(const std::function<std::string(int)>& lines, int a, int b) {
  std::string shown;
  for (int n = a; n <= b; ++n) shown += line(lines(n));
  return shown;
}

// Needs at least 78 characters, since substr throws beyond the end; 100 give rows of 78 and 22.
std::string split(std::string_view text) { return line(text.substr(0, 78)) + line(text.substr(78)); }

}  // namespace pendrel::test
