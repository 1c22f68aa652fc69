#include "shell/search_command.h"

#include <cerrno>
#include <ostream>

#include "catalogue/documents.h"
#include "lookup/manual_search.h"
#include "shell/command_manual.h"
#include "shell/command_output.h"

namespace pendrel {
namespace {

constexpr int found = 0;
constexpr int none_found = 1;
constexpr int search_failed = 2;

void write_hits(std::ostream& out, const std::vector<SearchHit>& hits) {
  for (const SearchHit& hit : hits) {
    out << hit.where << '\t' << hit.line;
    if (hit.more > 0) out << "\t(" << hit.more << " more)";
    out << '\n';
  }
}

template <typename Search>
std::vector<SearchHit> search_file(const std::string& name, bool skip_footers, Search search) {
  return reading_file(name, [&] {
    InputFile file;
    open_for_reading(file, name);
    return search(read_searched_text(file, skip_footers));
  });
}

}  // namespace

int run_search_command(const std::string& folder, const std::vector<std::string>& words, std::ostream& out,
                       std::ostream& err) {
  std::vector<SearchTerm> terms = search_terms(words);
  if (terms.empty()) {
    err << "pendrel: --search needs a word to look for\n";
    return search_failed;
  }
  CommandManual manual;
  try {
    manual = open_command_manual(folder);
  } catch (const Failure& failure) {
    report_data_set_failure(err, failure);
    return search_failed;
  }
  const std::string& documents = manual.settings.document_directory;
  bool any = false;
  bool failed = false;
  // The chapters first, then the annexes, each file as one piece of work.
  int write_error = 0;
  auto search_one = [&](auto&& search) {
    if (write_error) return;
    try {
      std::vector<SearchHit> hits = search();
      any = any || !hits.empty();
      errno = 0;
      write_hits(out, hits);
      write_error = output_error(out);
    } catch (const Failure& failure) {
      report_data_set_failure(err, failure);
      failed = true;
    }
  };
  for (int chapter = 1; chapter <= chapter_count; ++chapter) {
    search_one([&] {
      return search_file(chapter_file_name(documents, chapter), true, [&](const SearchedText& text) {
        return search_chapter_text(text, chapter, manual.index, terms);
      });
    });
  }
  for (const Document& annex : annexes) {
    search_one([&] {
      return search_file(documents + std::string(annex.file), false,
                         [&](const SearchedText& text) { return search_annex_text(text, annex.answer, terms); });
    });
  }
  return finish_output(out, err, failed ? search_failed : any ? found : none_found, write_error);
}

}  // namespace pendrel
