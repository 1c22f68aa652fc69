// --show against a plain reference implementation on random data sets: the
// display's own walk, every line read from the chapter file's first byte into
// a blank-filled 156-character buffer and gathered before it is written.
// Random references (listed, unlisted, badly written), random chapter files
// with long lines, CR, FF, Ctrl-Z, page footers, runs of empty lines and
// files cut short or missing; the output, the reports and the status equal.
#include "shell/show_command.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <new>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "catalogue/catalogue.h"
#include "catalogue/documents.h"
#include "check/check_command.h"
#include "console/concat.h"
#include "console/failure.h"
#include "console/file_system.h"
#include "console/input_file.h"
#include "lookup/passage_lines.h"
#include "lookup/passage_lookup.h"
#include "lookup/reference_text.h"
#include "shell/command_line.h"
#include "shell/command_manual.h"
#include "support/first_edition_keys.h"
#include "support/read_tally.h"
#include "support/sample_copy.h"
#include "support/session.h"
#include "support/temp_folder.h"

namespace pendrel {
namespace {

// The passage's lines as the display reads them, from the file's first byte.
std::vector<std::string> plain_passage_text(const Passage& passage) {
  InputFile chapter;
  open_for_reading(chapter, passage.chapter_file);
  if (!file_status(chapter).regular) fail_on_file(FailureKind::file_refused, passage.chapter_file, 0);
  if (passage.start_line == 0) fail(FailureKind::out_of_range);
  rewind_for_reading(chapter);
  PassageLine line;
  for (int i = 1; i < passage.start_line; ++i) read_passage_line(chapter, line);
  long long line_number = passage.start_line - 1;
  long long empty_run = 0;
  std::vector<std::string> lines;
  bool continues_line = false;
  while (passage.open_ended ? !at_file_end(chapter) : line_number < passage.end_line) {
    std::string_view piece(line.data(), read_passage_line(chapter, line));
    ++line_number;
    empty_run = piece.empty() ? empty_run + 1 : 0;
    bool footer = !piece.empty() && piece.size() <= 41 && piece.find_first_not_of(' ') >= 30;
    if (empty_run < 3 && !(footer && !passage.open_ended)) {
      if (continues_line && !lines.empty()) {
        lines.back() += piece;
      } else {
        lines.emplace_back(piece);
      }
    }
    continues_line = !last_read_ended_line(chapter);
  }
  close_file(chapter);
  return lines;
}

int plain_show(const std::string& folder, const std::vector<std::string>& refs, std::ostream& out, std::ostream& err) {
  CommandManual manual;
  try {
    manual = open_command_manual(first_edition(), folder);
  } catch (const Failure& failure) {
    report_data_set_failure(err, failure);
    return 2;
  }
  int status = 0;
  for (const std::string& ref : refs) {
    std::optional<ReferenceAnswerText> answers = parse_reference_text(ref);
    if (!answers) {
      err << "pendrel: " << ref << " is not written as a reference (3.5.4(9), 3.5.4, 3.5(2), 3.5, 3 or C3S5V4P9)\n";
      status = std::max(status, 1);
      continue;
    }
    std::string reference;
    std::vector<std::string> lines;
    try {
      Passage found = look_up_passage(*answers, manual.settings, manual.index);
      reference = manual_reference(key_position(found.key_field));
      lines = reading_file(found.chapter_file, [&] { return plain_passage_text(found); });
    } catch (const Failure& failure) {
      if (failure.kind == FailureKind::out_of_range) {
        err << "pendrel: " << ref << " is not a reference of the manual\n";
        status = std::max(status, 1);
      } else {
        report_data_set_failure(err, failure);
        status = 2;
      }
      continue;
    }
    if (refs.size() > 1) out << reference << '\n';
    for (const std::string& line : lines) out << line << '\n';
    if (std::none_of(lines.begin(), lines.end(),
                     [](const std::string& line) { return line.find_first_not_of(' ') != std::string::npos; })) {
      err << "pendrel: " << ref << ": its passage shows nothing\n";
      status = std::max(status, 1);
    }
  }
  return status;
}

// A random chapter file: short and long lines, CR, FF, Ctrl-Z, footers and
// runs of empty lines, sometimes cut short in the middle of a line.
std::string random_chapter(std::mt19937& random) {
  auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  std::string bytes;
  int lines = pick(120);
  for (int i = 0; i < lines; ++i) {
    switch (pick(12)) {
      case 0:
      case 1: break;  // an empty line
      case 2: bytes += concat(std::string(30 + static_cast<std::size_t>(pick(3)), ' '), std::to_string(i)); break;
      case 3: bytes += std::string(150 + static_cast<std::size_t>(pick(170)), 'x'); break;
      case 4: bytes += std::string(156, 'f'); break;
      case 5: bytes += "form\ffeed"; break;
      case 6: bytes += "carriage\rreturn \x1A ctrl-z"; break;
      case 7: bytes += std::string(static_cast<std::size_t>(pick(6)), '\f'); break;
      default: bytes += concat("line ", std::to_string(i), " of words"); break;
    }
    bytes += pick(4) == 0 ? "\n" : "\r\n";
  }
  if (pick(4) == 0 && !bytes.empty()) bytes.resize(static_cast<std::size_t>(pick(static_cast<int>(bytes.size()))));
  return bytes;
}

// An index of random keys of the chapters, start lines anywhere up to a few past the file.
std::string random_index(std::mt19937& random, std::vector<int>& listed) {
  std::string index;
  for (int p = 0; p < catalogue_size; ++p) {
    if (random() % 40 != 0) continue;
    listed.push_back(p);
    index += concat(key_text(p), " ", std::to_string(1 + random() % 130), "\n");
  }
  return index;
}

std::string random_reference(std::mt19937& random, const std::vector<int>& listed) {
  switch (random() % 8) {
    case 0: return key_text(static_cast<int>(random() % catalogue_size));  // most are not listed
    case 1: return "3.x";
    case 2: return std::to_string(1 + random() % 14);  // a chapter: to the end of its file
    default:
      if (listed.empty()) return "3.5";
      int p = listed[random() % listed.size()];
      return random() % 2 ? manual_reference(p) : key_text(p);
  }
}

TEST(ShowCommand, PrintsWhatThePlainWalkPrintsOnRandomDataSets) {
  std::mt19937 random(20261220);
  for (int round = 0; round < 150; ++round) {
    test::DataSet data = test::tiny_data_set();
    std::vector<int> listed;
    data.files["index.doc"] = random_index(random, listed);
    for (int c = 1; c <= static_cast<int>(first_edition().chapters().size()); ++c) {
      std::string name = chapter_file_name("docs/", c);
      if (random() % 30 == 0) {
        data.files.erase(name);
      } else {
        data.files[name] = random_chapter(random);
      }
    }
    test::TempFolder folder = test::write_data_set(data);
    std::vector<std::string> refs;
    int count = 1 + static_cast<int>(random() % 12);
    for (int i = 0; i < count; ++i) refs.push_back(random_reference(random, listed));
    std::ostringstream out, err, plain_out, plain_err;
    int status = run_show_command(first_edition(), folder.path().string(), refs, stream_sink(out), err);
    int plain_status = plain_show(folder.path().string(), refs, plain_out, plain_err);
    SCOPED_TRACE(concat("round ", std::to_string(round)));
    ASSERT_EQ(out.str(), plain_out.str());
    ASSERT_EQ(err.str(), plain_err.str());
    ASSERT_EQ(status, plain_status);
  }
}

// Passages longer than the text held while a passage's end is not yet read:
// each printed whole, or not at all when its end lies beyond the file.
TEST(ShowCommand, PrintsLongPassagesWholeOrNotAtAll) {
  std::string chapter = "\r\n3  Chapter\r\n\r\n3.1  First\r\n";
  for (int i = 0; i < 8000; ++i) chapter += concat("line ", std::to_string(i), " of a long section of the chapter\r\n");
  chapter += "\r\n3.2  Second\r\nits only line\r\n";
  ASSERT_GT(chapter.size(), 5u * 65536u);  // 3.1 alone is more than is held
  const struct {
    std::string name;
    std::string index;
  } cases[] = {
      {"every end in the file", "C3 1\nC3S1 3\nC3S2 8005\n"},
      {"3.1 ends beyond the file", "C3 1\nC3S1 3\nC3S2 9000\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    test::DataSet data = test::tiny_data_set();
    data.files["index.doc"] = c.index;
    data.files["docs/chap03.doc"] = chapter;
    test::TempFolder folder = test::write_data_set(data);
    // In reading order, out of it, and once more.
    const std::vector<std::string> refs = {"3.1", "3.2", "3", "3.1", "C3S1"};
    std::ostringstream out, err, plain_out, plain_err;
    int status = run_show_command(first_edition(), folder.path().string(), refs, stream_sink(out), err);
    int plain_status = plain_show(folder.path().string(), refs, plain_out, plain_err);
    EXPECT_TRUE(out.str() == plain_out.str()) << out.str().size() << " bytes against " << plain_out.str().size();
    EXPECT_EQ(err.str(), plain_err.str());
    EXPECT_EQ(status, plain_status);
  }
}

// References asked in reading order read each chapter file once from its
// start; one that starts before where the reading stands reads it again.
TEST(ShowCommand, ReadsAChapterFileOnceForPassagesInReadingOrder) {
  test::TempFolder sample = test::copy_sample_to_temp();
  std::string dir = sample.path().string();
  std::string chap03 = (sample / "docs/chap03.doc").string();
  auto size = static_cast<long long>(std::filesystem::file_size(chap03));
  std::vector<std::string> paragraphs;  // of chapter 3, each ending where the next begins
  for (int p = 0; p < catalogue_size; ++p) {
    if (key_numbers(p).chapter == 3 && key_numbers(p).paragraph != 0) paragraphs.push_back(manual_reference(p));
  }
  ASSERT_GT(paragraphs.size(), 100u);
  std::ostringstream out, err;
  {
    test::ReadTally tally;
    ASSERT_EQ(run_show_command(first_edition(), dir, paragraphs, stream_sink(out), err), 0) << err.str();
    EXPECT_EQ(tally.opens(chap03), 1);
    EXPECT_LE(tally.bytes_read(chap03), size);
  }
  {
    // The whole chapter, then a paragraph near its start: read again from there only.
    test::ReadTally tally;
    std::ostringstream again;
    ASSERT_EQ(run_show_command(first_edition(), dir, {"3", paragraphs[1]}, stream_sink(again), err), 0) << err.str();
    EXPECT_GT(tally.bytes_read(chap03), size);
    EXPECT_LT(tally.bytes_read(chap03), size + 2 * 65536);
  }
}

struct Ran {
  int status = 0;
  std::string out;
  std::string err;
};

Ran run_pendrel(std::vector<std::string_view> args) {
  std::istringstream in;
  std::ostringstream out, err;
  int status = run_command_line(args, in, out, err);
  return {status, out.str(), err.str()};
}

Ran run_checker(const std::string& folder) {
  std::ostringstream out, err;
  int status = check::run_check_command({folder}, stream_sink(out), err);
  return {status, out.str(), err.str()};
}

// A chapter or an annex that is no regular file: refused by --show, --search
// and pendrel-check before anything is read from it, with the file named.
TEST(QueryFiles, ADeviceFifoOrSocketAsAChapterOrAnnexIsRefused) {
  namespace fs = std::filesystem;
  for (const char* file : {"docs/chap03.doc", "docs/chapb.doc"}) {
    for (const char* kind : {"device", "fifo", "socket"}) {
      SCOPED_TRACE(concat(file, " as a ", kind));
      test::TempFolder folder = test::write_data_set(test::tiny_data_set());
      fs::path path = folder / file;
      fs::remove(path);
      int socket_fd = -1;
      if (std::string(kind) == "device") {
        fs::create_symlink("/dev/zero", path);
      } else if (std::string(kind) == "fifo") {
        ASSERT_EQ(mkfifo(path.c_str(), 0644), 0);
      } else {
        socket_fd = socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        ASSERT_LT(path.string().size(), sizeof(address.sun_path));
        std::strcpy(address.sun_path, path.c_str());
        ASSERT_EQ(bind(socket_fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
      }
      std::string dir = folder.path().string();
      std::string named = (folder / file).string();
      // A device opens and is then refused; a FIFO or a socket is refused as it opens.
      std::string why =
          std::string(kind) == "device" ? "the reader cannot read it as a text file" : std::strerror(ENXIO);
      if (std::string(file) == "docs/chap03.doc") {
        Ran show = run_pendrel({"-C", dir, "--show", "3"});
        EXPECT_EQ(show.status, 2);
        EXPECT_EQ(show.out, "");
        EXPECT_EQ(show.err, concat("pendrel: ", named, ": ", why, "\n"));
      }
      Ran search = run_pendrel({"-C", dir, "--search", "word"});
      EXPECT_EQ(search.status, 2);
      EXPECT_NE(search.err.find(concat("pendrel: ", named, ": ", why, "\n")), std::string::npos) << search.err;
      Ran checked = run_checker(dir);
      EXPECT_EQ(checked.status, 2);
      EXPECT_EQ(checked.err,
                concat("pendrel-check: the check stopped on file_refused \"", file, "\" is not a regular file\n"));
      if (socket_fd >= 0) close(socket_fd);
    }
  }
}

// Out of memory anywhere in --show, --search or pendrel-check: status 2 and
// one line on standard error, never an abort. Each read of a file in turn
// runs out of memory.
TEST(QueryFiles, OutOfMemoryGivesStatus2AndOneLine) {
  test::TempFolder folder = test::write_data_set(test::tiny_data_set());
  std::string dir = folder.path().string();
  struct Command {
    std::function<Ran()> run;
    std::string report;
  } commands[] = {
      {[&] {
         return run_pendrel({"-C", dir, "--show", "3", "C3P1"});
       },
       "pendrel: no memory left\n"},
      {[&] {
         return run_pendrel({"-C", dir, "--search", "the"});
       },
       "pendrel: no memory left for the search\n"},
      {[&] { return run_checker(dir); }, "pendrel-check: the check stopped: no memory left\n"},
  };
  for (const Command& command : commands) {
    SCOPED_TRACE(command.report);
    FileSystem failing = real_file_system();
    int reads = 0;
    int failing_read = 0;  // 0: none
    failing.read = [&, read = failing.read](int fd, char* data, std::size_t size) -> long {
      if (++reads == failing_read) throw std::bad_alloc();
      return read(fd, data, size);
    };
    FileSystemSwap swap(failing);
    command.run();
    int all_reads = reads;
    ASSERT_GT(all_reads, 3);
    for (failing_read = 1; failing_read <= all_reads; ++failing_read) {
      SCOPED_TRACE(concat("the read that fails: ", std::to_string(failing_read)));
      reads = 0;
      Ran ran = command.run();
      EXPECT_EQ(ran.status, 2);
      EXPECT_EQ(ran.err, command.report);
    }
  }
}

std::string without_leading_blanks(std::string_view line) {
  std::size_t first = line.find_first_not_of(' ');
  return std::string(first == std::string_view::npos ? std::string_view() : line.substr(first));
}

// Every place --search prints for a common word is one --show takes, and
// --show prints the line the search found there: the annexes' places, and a
// chapter's before its first listed key (the sample with C1 and C1P1 unlisted).
TEST(ShowCommand, TakesEveryPlaceTheSearchPrints) {
  test::TempFolder sample = test::copy_sample_to_temp();
  std::string dir = sample.path().string();
  std::ifstream index(sample / "index.doc", std::ios::binary);
  std::string kept;
  for (std::string line; std::getline(index, line);) {
    if (!line.starts_with("C1 ") && !line.starts_with("C1P1 ")) kept += line + "\n";
  }
  index.close();
  std::ofstream(sample / "index.doc", std::ios::binary) << kept;

  Ran search = run_pendrel({"-C", dir, "--search", "the"});
  ASSERT_EQ(search.status, 0) << search.err;
  std::istringstream hits(search.out);
  int places = 0, chapter_places = 0, shown = 0;
  for (std::string hit; std::getline(hits, hit); ++places) {
    std::string place = hit.substr(0, hit.find('\t'));
    std::string found = hit.substr(place.size() + 1);
    found = found.substr(0, found.find('\t'));
    bool outside = place.starts_with("Annex ") || place.starts_with("Chapter ");
    chapter_places += place.starts_with("Chapter ");
    if (!outside && places % 25 != 0) continue;  // a sample of the references
    SCOPED_TRACE(hit);
    ++shown;
    Ran show = run_pendrel({"-C", dir, "--show", place});
    EXPECT_EQ(show.status, 0);
    EXPECT_EQ(show.err, "");
    std::istringstream printed(show.out);
    bool has_line = false;
    for (std::string line; std::getline(printed, line);) has_line = has_line || without_leading_blanks(line) == found;
    EXPECT_TRUE(has_line) << show.out;
  }
  EXPECT_GT(chapter_places, 0);
  EXPECT_GT(shown, 100);
}

}  // namespace
}  // namespace pendrel
