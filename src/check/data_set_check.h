// The data-set checker: reads a folder's "REVuruv", the files it names, the
// index file and the chapter files with the reader's own rules and finds
// every problem the reader would stumble on, not only the first.
#pragma once

#include <filesystem>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace pendrel::check {

enum class Severity { error, warning };

/// One problem: the file as the data set names it, the line (0: the file as
/// a whole) and what is wrong.
struct Problem {
  Severity severity = Severity::error;
  std::string file;
  int line = 0;
  std::string message;
};

struct Findings {
  std::vector<Problem> problems;
  int keys_listed = 0;  // catalogue positions that the index gives a start line

  int errors() const;
  int warnings() const;
};

/// Checks the data set in `dir`. Names are taken relative to `dir`, as the
/// reader takes them relative to its current folder.
Findings check_data_set(const std::filesystem::path& dir);

/// "FILE:LINE: error: MESSAGE", FILE shown inside `shown_dir` (none when empty).
std::string problem_line(const Problem& problem, std::string_view shown_dir);

/// "2 errors, 1 warning, 2391 of 2392 keys listed".
std::string summary_line(const Findings& findings);

/// Writes every problem and the summary; returns the exit status, 0 without
/// errors, 1 with.
int write_report(const Findings& findings, std::string_view shown_dir, std::ostream& out);

}  // namespace pendrel::check
