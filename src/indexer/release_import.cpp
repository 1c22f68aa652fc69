/*
 * Turns a plain-text release of the manual into a folder for the reader. import_release checks
 * both folders, make_folder builds the new one under a scratch name beside its final place and
 * renames it as its last step, and report then tells what was counted. One Import value goes
 * through these steps and gathers the problems, notes and counts. An item that the catalogue
 * builder takes gets its reference line and its start line in the same pass, so the catalogue, the
 * edition file and the index keep one order. A failure during the making removes the scratch
 * folder and gives status 2.
 */
#include "indexer/release_import.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <exception>
#include <fstream>
#include <memory>
#include <new>
#include <ostream>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "catalogue/catalogue_builder.h"
#include "catalogue/configuration.h"
#include "catalogue/edition_file.h"
#include "catalogue/reference_index.h"
#include "catalogue/terms_index.h"
#include "console/concat.h"
#include "console/failure.h"
#include "console/file_system.h"
#include "console/input_file.h"
#include "indexer/edition_texts.h"
#include "indexer/file_writer.h"
#include "indexer/index_lines.h"
#include "indexer/release_layout.h"
#include "indexer/release_terms.h"
#include "indexer/release_text.h"

namespace pendrel::indexer {
namespace fs = std::filesystem;
namespace {

/// How many lines not recognised are named, of all there are.
constexpr std::size_t problems_named = 50;

/// The folder's own file names, as its REVuruv gives them.
constexpr std::string_view document_folder = "docs/";
// Names both the index file that make_folder writes and the first line of the configuration, so
// the two cannot drift apart.
constexpr std::string_view index_name = "index.doc";
/// Where the edition file's lines wait in the folder being made.
constexpr std::string_view references_scratch_name = "edition.references~";

// Something to report about a line of a release file. `file` is the name inside the release
// folder; report puts the folder's path before it.
struct Problem {
  std::string file;
  long long line = 0;
  std::string what;
};

/// Counts of one part's references, for the report.
struct PartCount {
  // report tells chapters from annexes by how this name starts, so a chapter's has to begin with
  // "chapter".
  std::string name;  // "chapter 3", "annex A"
  long long headings = 0;
  long long paragraphs = 0;
};

// What one import carries from step to step. `layout` and `step` are references to the caller's
// objects, which have to outlive it.
struct Import {
  const ReleaseLayout& layout;
  fs::path scratch;
  const ImportStep& step;
  std::vector<Problem> problems = {};
  // Counts the problems that are not kept in `problems` too; report takes the difference of the
  // two, and import_release its status from this one.
  long long problem_count = 0;
  std::vector<std::string> notes = {};  // front files left out
  std::vector<PartCount> counts = {};
  // Paragraphs with a dot in their number, such as 7.1; they are counted among the paragraphs as
  // well.
  long long inserted = 0;
  long long deleted = 0;

  // With 60 problems the first 50 are kept, and the report names those and says that there are 10
  // more.
  void problem(std::string file, long long line, std::string what) {
    ++problem_count;
    if (problems.size() < problems_named) problems.push_back({std::move(file), line, std::move(what)});
  }

  // Tells the caller's step what is about to be done; an empty step is passed over. The call comes
  // ahead of the work, so a Failure or standard exception thrown by the step ends the import
  // before that work, and import_release cleans up as for any other failure.
  void before(std::string_view what) const {
    if (step) step(what);
  }

  /// Makes the file `name` in the folder, held by `file` until it is finished.
  void make(FileWriter& file, std::string_view name) const {
    before("write " + std::string(name));
    open_new_file(file, (scratch / name).string());
  }

  void write(std::string_view name, std::string_view text) const {
    FileWriter file;
    make(file, name);
    put(file, text);
    finish_file(file);
  }

  /// Copies the open release file into the folder under `name`.
  void copy(int fd, const std::string& release_name, std::string_view name) const {
    // The descriptor stays the caller's: it is not closed here, whether the copy succeeds or
    // throws.
    before("copy " + release_name);
    FileWriter file;
    open_new_file(file, (scratch / name).string());
    copy_whole_file(file, fd, (layout.dir / release_name).string());
    finish_file(file);
  }

  /// Copies a release file (through its links) into the folder under `name`.
  void copy(const std::string& release_name, std::string_view name) const {
    const std::string path = (layout.dir / release_name).string();
    int fd = file_system().open_for_reading(path);
    // A failed open gives the error number negated, so -fd is the number that failure_text turns
    // into words.
    if (fd < 0) fail_on_file(FailureKind::file_refused, path, -fd);
    // Closes the descriptor on the way out, also when the copy below throws.
    struct Closed {
      int fd;
      ~Closed() { file_system().close(fd); }
    } closed{fd};
    copy(fd, release_name, name);
  }
};

// Strips spaces and tabs at both ends, and CRs at the back only, where a CR LF line read up to its
// LF still has one: "  Title \r" gives "Title". A blank line gives an empty string.
std::string trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) text.remove_suffix(1);
  return std::string(text);
}

/// The first line of the title page that holds something.
std::string title_of(const ReleaseLayout& layout) {
  if (layout.title_page.state == FileState::present) {
    std::ifstream in(layout.dir / layout.title_page.release_name, std::ios::binary);
    std::string line;
    while (std::getline(in, line))
      if (std::string title = trimmed(line); !title.empty()) return title;
  }
  // Reached when the title page is not present, cannot be opened or holds only blank lines, so the
  // edition has a title in any case.
  return "Ada Reference Manual";
}

// Nine lines, each ended by CR LF. Apart from saved.txt, which the import does not make, they name
// what make_folder writes into the folder, so a name changed here has to change there too.
std::string configuration_text() {
  std::string text;
  for (std::string_view line : {index_name, std::string_view("credits.doc"), std::string_view("paged.doc"),
                                document_folder, std::string_view("saved.txt"), std::string_view("main.mnu"),
                                std::string_view("annex.mnu"), std::string_view("chapter.mnu"),
                                std::string_view("screen.doc")})
    text.append(line).append("\r\n");
  return text;
}

std::string note_text(const FrontFile& file, std::string_view what) {
  return "The release gives no " + std::string(what) + ": its " + file.release_name + " is " +
         describe_file_state(file) + ".\n";
}

/// A front file into the folder, or a note in its place.
void front_document(Import& import, const FrontFile& file, std::string_view name, std::string_view what) {
  // Either way the folder gets a file called `name`. A front file that is not present does not
  // stop the import, but its note makes the final status 1.
  if (file.state == FileState::present) {
    import.copy(file.release_name, name);
    return;
  }
  import.notes.push_back(file.release_name + ": " + describe_file_state(file) + "; the " + std::string(what) +
                         " holds a note instead");
  import.write(name, note_text(file, what));
}

/// A release file read once through a buffer of its own, its bytes copied
/// to the postscripts as they are read; the index of terms takes its lines.
struct FrontReader {
  std::string name;  // as the report names it
  int fd = -1;
  // Belongs to the caller and has to outlive the reader, since each fill writes to it.
  FileWriter& copy;
  std::unique_ptr<char[]> buffer = std::make_unique_for_overwrite<char[]>(line_input_chunk);
  // The bytes from `begin` up to `end` are read but not yet given out as lines; when the two are
  // equal the buffer is used up.
  std::size_t begin = 0;
  std::size_t end = 0;
  bool ended = false;

  FrontReader(const fs::path& path, std::string release_name, FileWriter& postscripts)
      : name(std::move(release_name)), copy(postscripts) {
    fd = file_system().open_for_reading(path.string());
    // When the constructor throws here the destructor does not run, so the failed descriptor is
    // never closed.
    if (fd < 0) fail(FailureKind::file_refused, " " + name);
  }
  // A copy would hold the same descriptor, and it would be closed twice.
  FrontReader(const FrontReader&) = delete;
  FrontReader& operator=(const FrontReader&) = delete;
  ~FrontReader() { file_system().close(fd); }

  // Replaces the whole buffer, so line() calls it only once the bytes there are used up. A read of
  // 0 bytes is the end of the file; `ended` remembers it, and later calls return false without
  // reading again.
  bool fill() {
    if (ended) return false;
    long n = file_system().read(fd, buffer.get(), line_input_chunk);
    if (n < 0) fail(FailureKind::file_refused, " " + name);
    begin = 0;
    end = static_cast<std::size_t>(n);
    ended = n == 0;
    // Copied here, before lines are cut from the buffer, so the postscripts get the file's own
    // bytes, line ends included, whatever the index of terms makes of them.
    put(copy, std::string_view(buffer.get(), end));
    return !ended;
  }

  /// The next line without its LF; false when none is left.
  bool line(std::string& text) {
    // `any` tells a last line without LF from the end of the file: "ab\ncd" gives "ab", then "cd",
    // then false, while "ab\n" gives "ab" and then false. An empty line is true with empty text. A
    // CR before the LF stays in the text.
    text.clear();
    bool any = false;
    for (;;) {
      if (begin == end && !fill()) return any;
      any = true;
      const char* from = buffer.get() + begin;
      const auto* lf = static_cast<const char*>(std::memchr(from, '\n', end - begin));
      if (lf) {
        text.append(from, static_cast<std::size_t>(lf - from));
        begin += static_cast<std::size_t>(lf - from) + 1;
        return true;
      }
      // The line runs on past the buffer: its piece is kept, and the next round refills and goes
      // on from there.
      text.append(from, end - begin);
      begin = end;
    }
  }

  /// Copies the rest.
  void copy_rest() {
    // Bytes still unread in the buffer were copied when fill read them, so reading on to the end
    // is enough; no line needs to be cut.
    while (fill()) {
    }
  }
};

/// The index of terms, then the standard libraries, as the postscripts; the
/// release's index of terms as the folder's own on the way, its lines that
/// make no row counted as lines not recognised. The index of terms is read
/// once for both.
void postscripts_and_terms(Import& import) {
  FileWriter postscripts;
  import.make(postscripts, std::string(document_folder) + "postscrpt.doc");
  // Opened only when the release has its index of terms. Otherwise its fd stays negative, the test
  // at the end skips it, and the folder gets no file of terms.
  FileWriter terms;
  for (const FrontFile* file : {&import.layout.index_of_terms, &import.layout.libraries}) {
    const bool index = file == &import.layout.index_of_terms;
    std::string_view what = index ? "index of terms" : "list of standard libraries";
    if (file->state != FileState::present) {
      import.notes.push_back(file->release_name + ": " + describe_file_state(*file) + "; the postscripts go without the " +
                             std::string(what));
      put(postscripts, note_text(*file, what));
      continue;
    }
    import.before("read " + file->release_name);
    // What was written before, a note or a file, ends with a line end, so this one leaves an empty
    // line between the two. It has to come before the reader's first fill, which already writes to
    // the postscripts.
    if (postscripts.written > 0) put(postscripts, "\n");
    FrontReader reader(import.layout.dir / file->release_name, file->release_name, postscripts);
    if (index) {
      import.make(terms, terms_index_file_name);
      put(terms, terms_index_header);
      put(terms, "\n");
      std::string line;
      auto row = [&terms, &line](const TermRow& taken) {
        line = terms_line(taken);
        line += '\n';
        put(terms, line);
      };
      auto source = [&reader](std::string& text) { return reader.line(text); };
      for (const ReleaseTermsProblem& problem : read_release_terms(source, row))
        import.problem(file->release_name, problem.line, problem.what);
    }
    // For the list of libraries this copies the whole file; for the index of terms, whatever
    // read_release_terms left unread.
    reader.copy_rest();
    // A file without a final line end gets one here, so that what follows starts on a line of its
    // own.
    if (postscripts.written > 0 && postscripts.last != '\n') put(postscripts, "\n");
  }
  finish_file(postscripts);
  if (terms.fd >= 0) finish_file(terms);
}

/// The reference of an item for the edition file; false when the catalogue
/// cannot hold it (an insertion into an inserted paragraph).
bool edition_reference(const ReleaseItem& item, EditionReference& reference, ReferenceParts& parts) {
  // Fills `reference` even when the split fails; `parts` is for use only after true.
  reference = {item_reference(item), item.mark, item.deleted, item.title};
  return split_reference(reference.text, parts);
}

// Works in the scratch folder until the rename at the end, so a failure on the way leaves nothing
// under the final name. The parts come first, because the index, the menus and the head of the
// edition file need what was gathered from them all.
void make_folder(Import& import, const fs::path& folder) {
  const ReleaseLayout& layout = import.layout;
  import.before("make " + import.scratch.string());
  fs::create_directory(import.scratch);
  fs::create_directory(import.scratch / document_folder);

  EditionFile edition;
  edition.title = title_of(layout);
  edition.release = fs::absolute(layout.dir).lexically_normal().string();
  edition.stamp = release_stamp(layout);
  EditionTexts texts{edition.title, {}, {}, layout.index_of_terms.state == FileState::present};
  CatalogueBuilder builder;
  std::string division;
  // The edition file's reference lines wait in a file of their own until
  // its head, which names every part, can be written before them.
  FileWriter references;
  import.make(references, references_scratch_name);
  std::vector<int> starts;  // past the index's last line: only more than that is known
  for (const ReleasePart& part : layout.parts) {
    import.before("read " + part.release_name);
    InputFile file;
    std::string path = (layout.dir / part.release_name).string();
    open_for_reading(file, path);
    PartCount count{(part.kind == PartKind::chapter ? "chapter " : "annex ") + part.label};
    // Each item is taken as it is read; what it has wrong is reported after
    // what the reading found, as a part's lines are.
    std::string title;
    // A flag rather than a test for an empty title: the part takes its title from its first item,
    // even if that title is empty or the item is then refused.
    bool first = true;
    std::vector<Problem> item_problems;
    long long more_item_problems = 0;
    auto problem = [&](long long line, std::string what) {
      if (item_problems.size() < problems_named) {
        item_problems.push_back({part.release_name, line, std::move(what)});
      } else {
        // Leaving out the text loses nothing from the report, as Import::problem keeps no more
        // than problems_named over all parts. The number is added to the total after the part is
        // read.
        ++more_item_problems;
      }
    };
    EditionReference reference;  // one for all items, and the parts split from it
    ReferenceParts parts;
    auto take = [&](ReleaseItem&& item) {
      if (first) title = item.title;
      first = false;
      if (!edition_reference(item, reference, parts)) {
        problem(item.line,
                "paragraph " + item.paragraph + " of " + item.node + ": the catalogue holds one insertion, as 7.1, not more");
        return;
      }
      try {
        // Has to come before the reference line and the start are stored: an item refused here
        // returns without either, so `references` and `starts` hold one entry for each item that
        // was taken.
        add_edition_reference(builder, division, reference);
      } catch (const Failure& failure) {
        problem(item.line, "cannot be taken:" + failure.detail);
        return;
      }
      // A late start is reported, but the item is still taken and counted; only its place in the
      // index is beyond reach.
      if (item.start > max_start_line) {
        problem(item.line, reference.text + " starts past line " + std::to_string(max_start_line) + ", the index's last");
      }
      put(references, edition_reference_line(reference));
      // Cut to one past the limit, so the value fits an int and still shows as too late: with a
      // limit of 1000, a start of 1500 is stored as 1001 and one of 1000 stays as it is.
      starts.push_back(static_cast<int>(std::min<long long>(item.start, max_start_line + 1LL)));
      (item.paragraph.empty() ? count.headings : count.paragraphs) += 1;
      import.inserted += item.paragraph.find('.') != std::string::npos;
      import.deleted += item.deleted;
    };
    ReleaseText text = read_release_text(file, part, take);
    // The copy is made from the file just read, by the kernel.
    import.copy(file.input.descriptor, part.release_name, std::string(document_folder) + part.folder_name);
    // Not earlier: the copy above still reads through this file's descriptor.
    close_file(file);
    for (const ReleaseProblem& found : text.problems) import.problem(part.release_name, found.line, found.what);
    for (Problem& found : item_problems) import.problem(std::move(found.file), found.line, std::move(found.what));
    import.problem_count += more_item_problems;
    edition.divisions.push_back({part.label, part.folder_name, title});
    (part.kind == PartKind::chapter ? texts.chapters : texts.annexes).push_back({part.label, title});
    import.counts.push_back(count);
  }
  BuiltCatalogue built = builder.build();

  front_document(import, layout.foreword, std::string(document_folder) + "foreward.doc", "foreword");
  front_document(import, layout.contents, std::string(document_folder) + "toc.doc", "table of contents");
  front_document(import, layout.title_page, "credits.doc", "title page");
  postscripts_and_terms(import);
  import.write(configuration_file_name, configuration_text());
  import.write("main.mnu", edition_main_menu(texts));
  import.write("annex.mnu", edition_annex_menu(texts));
  import.write("chapter.mnu", edition_chapter_menu(texts));
  import.write("screen.doc", edition_screen_notice(texts));
  import.write("paged.doc", edition_paged_notice(texts));
  {
    FileWriter index;
    import.make(index, index_name);
    // Gets the limit along with the starts, since a start past it is stored as the limit plus one
    // and is no real line number.
    write_index_lines(built.catalogue, starts, max_start_line, [&index](std::string_view piece) { put(index, piece); });
    finish_file(index);
  }
  {
    FileWriter file;
    import.make(file, edition_file_name);
    put(file, edition_head_text(edition));
    // The waiting lines have to be finished before they are opened again for reading below, so
    // that the copy finds them all.
    finish_file(references);
    const std::string& body = references.name;
    int fd = file_system().open_for_reading(body);
    if (fd < 0) fail_on_file(FailureKind::file_refused, body, -fd);
    // Closes the descriptor when the copy fails and passes the failure on; the plain path closes
    // it after the block.
    try {
      copy_whole_file(file, fd, body);
    } catch (const Failure&) {
      file_system().close(fd);
      throw;
    }
    file_system().close(fd);
    finish_file(file);
    import.before("remove " + body);
    // Done before the rename, so the finished folder does not carry the waiting file.
    if (int removed = file_system().remove(body); removed < 0) fail_on_file(FailureKind::file_refused, body, -removed);
  }

  import.before("rename " + import.scratch.string() + " to " + folder.string());
  // Both names have the same parent, so this is a rename within one directory and the folder
  // appears whole. On POSIX it may also replace an empty folder, which is why folder_refusal lets
  // one pass.
  fs::rename(import.scratch, folder);
}

/// The report, written at once.
void report(const Import& import, const fs::path& folder, std::ostream& to) {
  std::ostringstream err;
  for (const Problem& problem : import.problems)
    err << "pendrel-index: " << (import.layout.dir / problem.file).string() << ":" << problem.line
        << ": not recognised: " << problem.what << "\n";
  // Import::problem stops keeping texts at problems_named but goes on counting, so the difference
  // is what was not named.
  if (import.problem_count > static_cast<long long>(import.problems.size()))
    err << "pendrel-index: and " << import.problem_count - static_cast<long long>(import.problems.size())
        << " more lines not recognised\n";
  for (const std::string& note : import.notes) err << "pendrel-index: " << note << "\n";
  long long headings = 0;
  long long paragraphs = 0;
  int chapters = 0;
  for (const PartCount& count : import.counts) {
    err << count.name << ": " << count.headings + count.paragraphs << " references (" << count.headings
        << (count.headings == 1 ? " heading, " : " headings, ") << count.paragraphs
        << (count.paragraphs == 1 ? " paragraph)\n" : " paragraphs)\n");
    headings += count.headings;
    paragraphs += count.paragraphs;
    chapters += count.name.starts_with("chapter");
  }
  err << headings + paragraphs << " references in " << chapters << " chapters and "
      << import.counts.size() - static_cast<std::size_t>(chapters) << " annexes: " << headings << " headings, "
      << paragraphs << " paragraphs (" << import.inserted << " inserted, " << import.deleted << " deleted); "
      << import.problem_count << (import.problem_count == 1 ? " line" : " lines") << " not recognised\n";
  err << "wrote " << folder.string() << "\n";
  to << err.str();
}

/// Why a folder cannot be made there, or empty when it can.
std::string folder_refusal(const fs::path& folder) {
  std::error_code error;
  // Does not follow a link: a symbolic link at this place counts as there and not as a folder,
  // even if it points to one.
  auto status = fs::symlink_status(folder, error);
  if (!error && fs::exists(status)) {
    if (!fs::is_directory(status)) return concat("\"", folder.string(), "\" is there and is not a folder");
    // A folder whose content cannot be looked at is refused like one that is not empty.
    if (!fs::is_empty(folder, error) || error)
      return concat("\"", folder.string(), "\" is not empty: the import makes a whole folder of its own");
    return "";
  }
  // A bare name such as "manual" has no parent path; it is made in the current folder.
  fs::path parent = folder.parent_path().empty() ? fs::path(".") : folder.parent_path();
  if (!fs::is_directory(parent, error)) return concat("there is no folder \"", parent.string(), "\" to make it in");
  return "";
}

std::string failure_text(const Failure& failure) {
  std::string text = failure.file.empty() ? std::string() : failure.file + ": ";
  if (failure.kind == FailureKind::missing_file) return text + "no such file (missing_file)";
  text += "cannot be read or written";
  if (failure.error_number > 0) text += ": " + std::generic_category().message(failure.error_number);
  // The detail is joined without a space, so it has to bring its own. A missing file returned
  // earlier, without its detail.
  return text + " (" + std::string(failure_name(failure.kind)) + ")" + failure.detail;
}

}  // namespace

// Made from names, sizes and times of last change, in the order of the layout, not from what the
// files hold. A file whose time cannot be read adds its name and "-". A changed time alone
// therefore gives another stamp, and an edit that keeps size and time gives the same.
std::string release_stamp(const ReleaseLayout& layout) {
  std::uint64_t hash = 14695981039346656037ull;
  auto mix = [&hash](std::string_view text) {
    // The cast keeps bytes from 0x80 up from being sign-extended where char is signed, which would
    // make the stamp differ between platforms. The product wraps at 64 bits, as unsigned
    // arithmetic does.
    for (char c : text) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
  };
  std::vector<std::string> names;
  for (const ReleasePart& part : layout.parts) names.push_back(part.release_name);
  for (const FrontFile* file : {&layout.foreword, &layout.contents, &layout.title_page, &layout.index_of_terms,
                                &layout.libraries})
    names.push_back(file->release_name);
  for (const std::string& name : names) {
    std::error_code error;
    fs::path path = layout.dir / name;
    auto size = fs::file_size(path, error);
    auto time = fs::last_write_time(path, error);
    mix(name);
    mix(error ? "-" : std::to_string(size) + ":" + std::to_string(time.time_since_epoch().count()));
  }
  char text[17];
  static constexpr char digits[] = "0123456789abcdef";
  // Fills from the back, lowest four bits first, so the text reads highest digit first and keeps
  // its leading zeros: 0x1f gives "000000000000001f".
  for (int i = 15; i >= 0; --i, hash >>= 4) text[i] = digits[hash & 15];
  text[16] = 0;
  return text;
}

// Beside the final folder, so that the rename stays in one directory; the process number keeps two
// runs at the same time apart. For /tmp/rm and process 4711 it is /tmp/.rm.import-4711. The folder
// needs a last name, which import_release sees to.
fs::path import_scratch_folder(const fs::path& folder) {
  fs::path parent = folder.parent_path();
  return parent / concat(".", folder.filename().string(), ".import-", std::to_string(::getpid()));
}

// Returns 0 when the folder was made and there is nothing to remark, 1 when it was made but lines
// were not recognised or front files were left out, and 2 when it was not made.
int import_release(const fs::path& release_given, const fs::path& folder_given, std::ostream& err,
                   const ImportStep& step) {
  fs::path release = release_given;
  fs::path folder = folder_given.lexically_normal();
  // "out/rm/" still ends in a slash after normalising and so has no file name; its parent path is
  // "out/rm", which the scratch name and the rename need.
  if (!folder.has_filename()) folder = folder.parent_path();
  std::error_code error;
  if (!fs::is_directory(release, error)) {
    err << "pendrel-index: \"" << release.string() << "\" is no folder: give the folder of a plain-text release\n";
    return 2;
  }
  ReleaseLayout layout = read_release_layout(release);
  if (layout.parts.empty()) {
    err << "pendrel-index: \"" << release.string()
        << "\" is not a plain-text release of the manual: it has no rm-01.TXT\n";
    return 2;
  }
  // Checked before anything is written, so a refusal has nothing to clean up.
  if (std::string refusal = folder_refusal(folder); !refusal.empty()) {
    err << "pendrel-index: " << refusal << "; nothing was made\n";
    return 2;
  }
  Import import{layout, import_scratch_folder(folder), step};
  try {
    make_folder(import, folder);
  } catch (const Failure& failure) {
    // With an error code the clean-up does not throw on a file system error, so the failure that
    // ended the import is still the one reported.
    fs::remove_all(import.scratch, error);
    err << "pendrel-index: " << failure_text(failure) << "; nothing was made\n";
    return 2;
  } catch (const std::exception& exception) {
    fs::remove_all(import.scratch, error);
    bool memory = dynamic_cast<const std::bad_alloc*>(&exception) != nullptr;
    err << "pendrel-index: " << (memory ? "no memory left" : exception.what()) << "; nothing was made\n";
    return 2;
  }
  report(import, folder, err);
  return import.problem_count > 0 || !import.notes.empty() ? 1 : 0;
}

}  // namespace pendrel::indexer
