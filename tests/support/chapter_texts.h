// Two chapter files for the lookup tests, line by line as the reference
// display counts lines (156 characters at most to a line), and the rows a
// passage of them shows. Chapter 3 has page footers, long lines and a run of
// empty lines; chapter 5 is short and ends with its file.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace pendrel::test {

/// Line n of chapter 3, 1..90, as the display reads it:
///   8     100 characters                 12, 28, 45   page footers (30 blanks, 2 digits)
///   15-16 one file line of 200           20-24        five empty lines
///   33    30 blanks + 11 (41): hidden    34           30 blanks + 12 (42): shown
///   38    29 blanks + x: shown           85-86        one file line of exactly 156
std::string c3(int n);
inline constexpr int c3_lines = 90;
/// The bytes of chapter 3's file.
std::string chapter_3_file();

/// Line n of chapter 5, 1..50: 10 is a footer, 23 has 100 characters, 30 has
/// 78 and 31 has 79; 42 to 44 are empty. Lines end with CR LF.
std::string c5(int n);
inline constexpr int c5_lines = 50;
std::string chapter_5_file();

/// The pages of the bounded passage of chapter 3 from line 5 to line 80, 1..4:
/// page 1 stops after line 29, the row that takes it past 21 rows; page 2 is
/// lines 30..53 (33 and 45 hidden), 22 rows; page 3 is lines 54..75, 22 rows;
/// page 4 is lines 76..80, where the end line is reached.
std::string c3_page(int page);

/// Lines a..b of a chapter, each as a line end-terminated row (none longer than 78).
std::string rows(const std::function<std::string(int)>& lines, int a, int b);
/// A line of 79 to 156 characters as it is shown: 78, then the rest.
std::string split(std::string_view text);

}  // namespace pendrel::test
