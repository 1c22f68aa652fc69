/*
 * Collects the problems in the order in which the checks add them and turns them into text. The
 * list is not sorted here, so a note must be added right after the problem it explains. The counts
 * are taken from the list each time, so the summary and the exit status of write_report rest on
 * the same problems.
 */
#include "check/findings.h"

#include <filesystem>

#include "catalogue/catalogue.h"
#include "console/concat.h"

namespace pendrel::check {

void Findings::error(std::string file, int line, std::string message) {
  problems.push_back({Severity::error, std::move(file), line, std::move(message)});
}

void Findings::warning(std::string file, int line, std::string message) {
  problems.push_back({Severity::warning, std::move(file), line, std::move(message)});
}

void Findings::note(std::string file, int line, std::string message) {
  problems.push_back({Severity::note, std::move(file), line, std::move(message)});
}

int Findings::errors() const {
  int n = 0;
  for (const auto& problem : problems) n += problem.severity == Severity::error;
  return n;
}

int Findings::warnings() const {
  int n = 0;
  for (const auto& problem : problems) n += problem.severity == Severity::warning;
  return n;
}

std::string problem_line(const Problem& problem, std::string_view shown_dir) {
  std::string line =
      shown_dir.empty() ? problem.file : (std::filesystem::path(shown_dir) / problem.file).generic_string();
  if (problem.line > 0) line += concat(":", std::to_string(problem.line));
  switch (problem.severity) {
    case Severity::error: line += ": error: "; break;
    case Severity::warning: line += ": warning: "; break;
    case Severity::note: line += ": note: "; break;
  }
  return line + problem.message;
}

std::string summary_line(const Findings& findings) {
  return counted(findings.errors(), "error") + ", " + counted(findings.warnings(), "warning") + ", " +
         std::to_string(findings.keys_listed) + " of " + std::to_string(findings.keys) + " keys listed";
}

int write_report(const Findings& findings, std::string_view shown_dir, CommandOutput& out) {
  for (const auto& problem : findings.problems) {
    put_text(out, problem_line(problem, shown_dir));
    put_text(out, "\n");
  }
  put_text(out, summary_line(findings));
  put_text(out, "\n");
  // Warnings and notes leave the status at 0.
  return findings.errors() > 0 ? 1 : 0;
}

std::string in_quotes(std::string_view text) {
  std::string result = "\"";
  result.append(text);
  result += '"';
  return result;
}

std::string counted(long long n, std::string_view word) {
  std::string result = std::to_string(n);
  result += ' ';
  result.append(word);
  // Only 1 goes without the s: "0 errors", "1 error". A word with an irregular plural does not fit
  // here.
  if (n != 1) result += 's';
  return result;
}

}  // namespace pendrel::check
