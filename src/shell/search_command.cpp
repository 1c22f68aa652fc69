#include "shell/search_command.h"

#include <cerrno>
#include <new>
#include <optional>
#include <ostream>

#include "catalogue/documents.h"
#include "lookup/manual_search.h"
#include "lookup/passage_lines.h"
#include "shell/command_manual.h"
#include "shell/command_output.h"

namespace pendrel {
namespace {

constexpr int found = 0;
constexpr int none_found = 1;
constexpr int search_failed = 2;

template <typename Search>
bool search_file(const std::string& name, Search search) {
  return reading_file(name, [&] {
    InputFile file;
    open_regular_file(file, name);
    return search(file);
  });
}

int search_manual(const Catalogue& catalogue, const std::string& folder, const std::vector<std::string>& words,
                  std::ostream& out, std::ostream& err) {
  std::vector<SearchTerm> terms = search_terms(words);
  if (terms.empty()) {
    err << "pendrel: --search needs a word to look for\n";
    return search_failed;
  }
  std::optional<CommandManual> opened = open_command_manual_or_report(catalogue, folder, err);
  if (!opened) return search_failed;
  const CommandManual& manual = *opened;
  const std::string& documents = manual.settings.document_directory;
  bool any = false;
  bool failed = false;
  // The chapters first, then the annexes, each file as one piece of work.
  int write_error = 0;
  auto search_one = [&](auto&& search) {
    if (write_error) return;
    try {
      errno = 0;
      any = search() || any;
      write_error = output_error(out);
    } catch (const Failure& failure) {
      report_data_set_failure(err, failure);
      failed = true;
    }
  };
  for (const CatalogueDivision& division : catalogue.chapters()) {
    int chapter = division.chapter;
    search_one([&] {
      return search_file(chapter_file_name(documents, chapter),
                         [&](InputFile& file) { return search_chapter_file(file, chapter, manual.index, terms, out); });
    });
  }
  for (const Document& annex : annex_documents(catalogue)) {
    search_one([&] {
      return search_file(documents + annex.file,
                         [&](InputFile& file) { return search_annex_file(file, annex.answer, terms, out); });
    });
  }
  return finish_output(out, err, failed ? search_failed : any ? found : none_found, write_error);
}

}  // namespace

int run_search_command(const Catalogue& catalogue, const std::string& folder, const std::vector<std::string>& words,
                       std::ostream& out, std::ostream& err) {
  try {
    return search_manual(catalogue, folder, words, out, err);
  } catch (const std::bad_alloc&) {
    out.flush();
    err << "pendrel: no memory left for the search\n";
    return search_failed;
  }
}

}  // namespace pendrel
