/*
 * Looks a phrase up in the index of terms: the words become one search term, the index file is
 * read and checked, and only then are matching rows written, one line per reference. Messages go
 * to `err`, matches to `out`, and the constants below are the exit statuses.
 */
#include "shell/term_command.h"

#include <ostream>
#include <utility>

#include "catalogue/terms_index.h"
#include "console/command_output.h"
#include "lookup/word_search.h"
#include "shell/command_manual.h"
#include "shell/manual_folder.h"

namespace pendrel {
namespace {

constexpr int found = 0;
constexpr int none_found = 1;
constexpr int term_failed = 2;

}  // namespace

int run_term_command(const std::string& folder, const std::vector<std::string>& words, WriteSink out,
                     std::ostream& err) {
  // The words are one phrase, however the shell parted them.
  std::string phrase;
  for (const std::string& word : words) {
    if (!phrase.empty()) phrase += ' ';
    phrase += word;
  }
  std::vector<SearchTerm> terms = search_terms({phrase});
  // Past this check `terms.front()` has an element to give.
  if (terms.empty()) {
    err << "pendrel: --term needs a word to look for\n";
    return term_failed;
  }
  const std::string name = name_in_folder(folder, terms_index_file_name);
  TermsReading reading = read_terms_file(name, 1);
  if (!reading.found) {
    err << "pendrel: " << name << ": the manual folder has no index of terms\n";
    return term_failed;
  }
  // One problem fails the whole lookup before any match is printed.
  if (!reading.problems.empty()) {
    const TermsProblem& problem = reading.problems.front();
    err << "pendrel: " << name;
    if (problem.line > 0) err << ", line " << problem.line;
    err << ": " << problem.message << "\n"
        << "pendrel: to check the manual folder's files, run pendrel-check on it\n";
    return term_failed;
  }
  CommandOutput output(std::move(out));
  bool any = false;
  const std::string* last_term = nullptr;
  bool holds = false;
  for (const TermRow& row : reading.index.rows) {
    // Neighbouring rows with an equal term share one search: three such rows are searched once.
    // The pointer stays good because the loop leaves the rows unchanged.
    if (!last_term || *last_term != row.term) {
      last_term = &row.term;
      holds = find_term(lower_case(row.term), terms.front(), 0) != std::string::npos;
    }
    if (!holds) continue;
    // A matching row without references prints nothing and leaves `any` false, so it does not give
    // status 0.
    for (const std::string& reference : row.references) {
      put_text(output, row.term);
      if (!row.sub.empty()) {
        put_text(output, " / ");
        put_text(output, row.sub);
      }
      put_text(output, "\t");
      put_text(output, reference);
      put_text(output, "\n");
      any = true;
    }
  }
  return finish_command_output(output, err, command_program, any ? found : none_found);
}

}  // namespace pendrel
