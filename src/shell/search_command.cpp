/*
 * Turns the words into terms, opens the manual and puts its files one by one through a search that
 * writes its hits to a shared output and tells whether there were some. A failure in one file is
 * reported and the next is still searched. A later edition is walked by its divisions, any other
 * catalogue by chapters and then annexes.
 */
#include "shell/search_command.h"

#include <new>
#include <optional>
#include <ostream>
#include <utility>

#include "catalogue/documents.h"
#include "console/command_output.h"
#include "lookup/manual_search.h"
#include "lookup/passage_lines.h"
#include "shell/command_manual.h"

namespace pendrel {
namespace {

constexpr int found = 0;
constexpr int none_found = 1;
constexpr int search_failed = 2;

template <typename Search>
bool search_file(const std::string& name, Search search) {
  // The file is opened inside the callback, so a failure to open it passes through reading_file
  // with the name, as one during the search does.
  return reading_file(name, [&] {
    InputFile file;
    open_regular_file(file, name);
    return search(file);
  });
}

int search_manual(const Catalogue& catalogue, const std::string& folder, const std::vector<std::string>& words,
                  CommandOutput& out, std::ostream& err) {
  std::vector<SearchTerm> terms = search_terms(words);
  // Tested before the manual is opened, so this report comes first even when the folder cannot be
  // used.
  if (terms.empty()) {
    err << "pendrel: --search needs a word to look for\n";
    return search_failed;
  }
  std::optional<CommandManual> opened = open_command_manual_or_report(catalogue, folder, err);
  if (!opened) return search_failed;
  const CommandManual& manual = *opened;
  const std::string& documents = manual.settings.document_directory;
  bool any = false;
  // Kept apart from the hits because it outranks them: hits in one chapter and a failure in
  // another give 2, not 0.
  bool failed = false;
  // The chapters first, then the annexes, each file as one piece of work.
  auto search_one = [&](auto&& search) {
    // Once a write has failed the remaining files are passed over without being opened.
    if (out.error != 0) return;
    try {
      // The search stands on the left so that it runs even when an earlier file had a hit; the
      // other way round, the first hit would keep the later files from being searched.
      any = search() || any;
    } catch (const Failure& failure) {
      write_held(out);  // the hits before it come first
      report_data_set_failure(err, failure);
      failed = true;
    }
  };
  if (catalogue.later_edition) {
    // An edition's annexes have references as its chapters do.
    for (std::size_t division = 0; division < catalogue.divisions.size(); ++division) {
      // The position in the catalogue's divisions goes to the search along with the file, hence
      // the counted loop.
      search_one([&] {
        return search_file(division_file_name(documents, catalogue.divisions[division]), [&](InputFile& file) {
          return search_edition_file(file, static_cast<int>(division), manual.index, terms, out);
        });
      });
    }
    return failed ? search_failed : any ? found : none_found;
  }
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
  return failed ? search_failed : any ? found : none_found;
}

}  // namespace

int run_search_command(const Catalogue& catalogue, const std::string& folder, const std::vector<std::string>& words,
                       WriteSink out, std::ostream& err) {
  CommandOutput output(std::move(out));
  int status = search_failed;
  try {
    // A Failure while a file is searched is dealt with inside, file by file, but a lack of memory
    // passes through and ends the whole search here, with the held hits written before the report.
    status = search_manual(catalogue, folder, words, output, err);
  } catch (const std::bad_alloc&) {
    write_held(output);
    err << "pendrel: no memory left for the search\n";
    return search_failed;
  }
  // The status goes through this call because the last held output can still fail to be written,
  // which may change it.
  return finish_command_output(output, err, command_program, status);
}

}  // namespace pendrel
