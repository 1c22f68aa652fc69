// The checker's findings: one list of problems that the configuration,
// document and index checks add to, each with the file and line it is about,
// and the report written from them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "console/command_output.h"

namespace pendrel::check {

/// An error stops or breaks the reader; a warning is legal but likely not
/// meant; a note explains the problem before it and counts as neither.
enum class Severity { error, warning, note };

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
  int keys = 0;         // the positions of the catalogue checked against

  void error(std::string file, int line, std::string message);
  void warning(std::string file, int line, std::string message);
  void note(std::string file, int line, std::string message);
  int errors() const;
  int warnings() const;
};

/// "FILE:LINE: error: MESSAGE", FILE shown inside `shown_dir` (none when empty).
std::string problem_line(const Problem& problem, std::string_view shown_dir);

/// "2 errors, 1 warning, 5 of N keys listed", N the references of the catalogue.
std::string summary_line(const Findings& findings);

/// Writes every problem and the summary; returns the exit status, 0 without
/// errors, 1 with.
int write_report(const Findings& findings, std::string_view shown_dir, CommandOutput& out);

/// A text in double quotes, as messages quote what a file holds.
std::string in_quotes(std::string_view text);

/// "1 line", "3 lines".
std::string counted(long long n, std::string_view word);

}  // namespace pendrel::check
