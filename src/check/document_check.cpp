/*
 * Tries to open each document under the document directory: front matter first, then the chapters,
 * then the annexes. One that fails to open becomes an error at the directory's configuration line,
 * and the rest are still tried. A chapter that opens is also read to count its lines, and the map
 * returned leaves out those that did not open. Chapters and annexes first pass
 * require_regular_file, which ends the whole check for a device, a FIFO or a socket.
 */
#include "check/document_check.h"

#include "console/failure.h"
#include "console/try_open.h"
#include "lookup/passage_lines.h"

namespace pendrel::check {

namespace {

// The checker reads only regular files: a device, a FIFO or a socket as a
// chapter or an annex stops the check before anything is read from it.
void require_regular_file(const std::filesystem::path& path, const std::string& name) {
  std::error_code error;
  std::filesystem::file_status status = std::filesystem::status(path, error);
  if (error || !std::filesystem::exists(status)) return;  // reported when it does not open
  if (std::filesystem::is_regular_file(status) || std::filesystem::is_directory(status)) return;
  fail(FailureKind::file_refused, in_quotes(name) + " is not a regular file");
}

}  // namespace

ChapterFiles check_documents(const Catalogue& catalogue, const std::filesystem::path& dir,
                             const CheckedSetting& directory, Findings& findings) {
  ChapterFiles chapters;
  if (!directory.usable) return chapters;
  const std::string config(configuration_file_name);
  bool any_missing = false;
  // Opens one document; reports it when it does not open.
  auto opens = [&](InputFile& file, std::string_view what, const std::string& name) {
    auto failed = try_open(file, (dir / name).string());
    if (failed) {
      findings.error(config, directory.line, std::string(what) + " " + in_quotes(name) + opening_failure(*failed));
      any_missing = true;
    }
    return !failed;
  };

  for (const Document& document : front_matter) {
    InputFile file;
    opens(file, document.name, directory.name + document.file);
  }
  for (const CatalogueDivision& chapter : catalogue.chapters()) {
    int c = chapter.chapter;
    InputFile file;
    std::string name = chapter_file_name(directory.name, c);
    // Has to come before the opening, since opening a FIFO that nobody writes to can wait without
    // end.
    require_regular_file(dir / name, name);
    if (opens(file, "chapter " + std::to_string(c) + " file", name)) {
      chapters[c] = ChapterFile{name, count_passage_lines(file)};
    }
  }
  for (const Document& annex : annex_documents(catalogue)) {
    InputFile file;
    std::string name = directory.name + annex.file;
    require_regular_file(dir / name, name);
    opens(file, annex.name, name);
  }

  // While nothing is missing the joined names work, so a directory without the slash gets no
  // warning. The tests for empty also guard back() and front(), which need at least one element.
  if (any_missing && !directory.name.empty() && directory.name.back() != '/' && !catalogue.chapters().empty()) {
    findings.warning(config, directory.line,
                     "the document directory " + in_quotes(directory.name) +
                         " does not end with \"/\": document names are joined to it directly, as in " +
                         in_quotes(chapter_file_name(directory.name, catalogue.chapters().front().chapter)));
  }
  return chapters;
}

}  // namespace pendrel::check
