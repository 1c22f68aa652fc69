// Fuzzer for a whole run over arbitrary data files and keystrokes, through
// the fake file system, so that no name ever reaches the disk. The files
// start as the sample's (read once); the input replaces any of them and may
// make one file operation fail. When it replaces the configuration or the
// index, the run is the program's own, from the greeting to the farewell or
// the report; otherwise it starts at the notices with the settings and the
// index read once at start, as they would read the same, so that thousands of
// runs go by a second.
//
// Input: the keystrokes, then any number of sections, each the marker bytes
// 00 FF, a byte choosing the file (see `names`; the last choice makes the
// operation numbered by the section's digits fail, with EIO or ENOSPC), and
// the file's new content up to the next marker.
//
// Checks: a run ends with the farewell and status 0, or with the report of a
// failure the files or the keystrokes can cause and status 1 (never
// file_state, never an exception of the language's library); every file is
// closed at the end; every line end on the console and in the save file is
// CR LF; a run that ends well writes nothing to standard error.
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/first_edition.h"
#include "console/failure.h"
#include "console/file_system.h"
#include "shell/main_menu.h"
#include "shell/program.h"
#include "shell/session.h"
#include "support/fake_file_system.h"
#include "viewer/notice_screens.h"

namespace {

constexpr std::string_view marker("\x00\xff", 2);

// The files a section can replace, by its choice byte.
const std::vector<std::string> names = {"REVuruv",           "index.doc",       "credits.doc",        "paged.doc",
                                        "main.mnu",          "annex.mnu",       "chapter.mnu",        "screen.doc",
                                        "docs/foreward.doc", "docs/toc.doc",    "docs/postscrpt.doc", "docs/chap01.doc",
                                        "docs/chap02.doc",   "docs/chap03.doc", "docs/chap04.doc",    "docs/chap05.doc",
                                        "docs/chap06.doc",   "docs/chap07.doc", "docs/chap08.doc",    "docs/chap09.doc",
                                        "docs/chap10.doc",   "docs/chap11.doc", "docs/chap12.doc",    "docs/chap13.doc",
                                        "docs/chap14.doc",   "docs/chapa.doc",  "docs/chapb.doc",     "docs/chapc.doc",
                                        "docs/chapd.doc",    "docs/chape.doc",  "docs/chapf.doc"};

[[noreturn]] void finding(const std::string& what) {
  std::fprintf(stderr, "files session: %s\n", what.c_str());
  std::abort();
}

void require(bool holds, const char* what) {
  if (!holds) finding(what);
}

bool every_lf_after_cr(std::string_view bytes) {
  for (std::size_t at = bytes.find('\n'); at != std::string_view::npos; at = bytes.find('\n', at + 1)) {
    if (at == 0 || bytes[at - 1] != '\r') return false;
  }
  return true;
}

// The sample's files, and the settings and the index read from them.
struct Prepared {
  std::map<std::string, std::string> files;
  pendrel::Settings settings;
  pendrel::ReferenceIndex index;
};
Prepared* prepared = nullptr;

struct Run {
  std::string keys;
  std::map<std::string, std::string> replaced;
  long fail_at = 0;
  int fail_errno = EIO;
};

Run split(std::string_view input) {
  Run run;
  std::size_t at = input.find(marker);
  run.keys = std::string(input.substr(0, at));
  while (at != std::string_view::npos) {
    std::size_t from = at + marker.size();
    at = input.find(marker, from);
    std::string_view section = input.substr(from, at == std::string_view::npos ? std::string_view::npos : at - from);
    if (section.empty()) continue;
    auto choice = static_cast<unsigned char>(section[0]) % (names.size() + 1);
    std::string_view content = section.substr(1);
    if (choice < names.size()) {
      run.replaced[names[choice]] = std::string(content);
    } else {
      long n = 0;
      for (char c : content.substr(0, 5)) {
        if (c >= '0' && c <= '9') n = n * 10 + (c - '0');
      }
      run.fail_at = n;
      run.fail_errno = n % 2 ? EIO : ENOSPC;
    }
  }
  return run;
}

struct Outcome {
  int status = 0;
  std::string failure;  // the kind of the failure that ended the run, or empty
  std::string detail;   // its second report line
};

// The program's own run, from the greeting; the outcome read from its report.
Outcome run_whole_program(std::istream& in, std::ostream& out, std::ostream& err) {
  Outcome outcome;
  outcome.status = pendrel::run_program(in, pendrel::stream_sink(out), err);
  std::ostringstream* shown = dynamic_cast<std::ostringstream*>(&out);
  std::string text = shown->str();
  constexpr std::string_view report = "Exception never handled: ";
  std::size_t at = text.rfind(report);
  if (outcome.status == 0 || at == std::string::npos) return outcome;
  std::size_t end = text.find("\r\n", at);
  std::size_t detail_end = end == std::string::npos ? end : text.find("\r\n", end + 2);
  if (detail_end == std::string::npos || detail_end + 2 != text.size()) return outcome;
  outcome.failure = text.substr(at + report.size(), end - at - report.size());
  outcome.detail = text.substr(end + 2, detail_end - end - 2);
  return outcome;
}

// A run from the notices on, with the settings and the index read once at
// start: the configuration and the index are the sample's, so they would
// read the same. Any exception but a failure leaves the fuzzer as a finding.
Outcome run_from_notices(std::istream& in, std::ostream& out) {
  Outcome outcome;
  pendrel::Session session(in, pendrel::stream_sink(out), pendrel::first_edition());
  session.settings = prepared->settings;
  session.index = prepared->index;
  session.save.name = session.settings.save_file;
  session.save.manual_files = pendrel::manual_files(session.settings, pendrel::first_edition());
  try {
    pendrel::show_notice_screen(session.console, session.settings.screen_notice_file);
    pendrel::show_notice_pages(session.console, session.settings.paged_notice_file);
    pendrel::write_line(session.console, "         End of Initializations");
    pendrel::run_main_menu(session);
    pendrel::say_farewell(session);
  } catch (const pendrel::Failure& failure) {
    outcome.status = 1;
    outcome.failure = pendrel::failure_name(failure.kind);
    outcome.detail = pendrel::report_second_line(failure);
  }
  // As the program ends: the save file closed, then the console written out.
  pendrel::close_quietly(session.save.file);
  pendrel::flush_console(session.console);
  return outcome;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  prepared = new Prepared;
  prepared->files = pendrel::test::files_under(PENDREL_SAMPLE_DIR);
  prepared->files.erase("saved.txt");
  pendrel::test::FakeFileSystem fake;
  fake.files = prepared->files;
  pendrel::FileSystemSwap swap(fake.interface());
  prepared->settings = pendrel::read_configuration(pendrel::configuration_file_name);
  prepared->index = pendrel::load_reference_index(prepared->settings, pendrel::first_edition());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Run run = split(std::string_view(reinterpret_cast<const char*>(data), size));
  // One fake for every run, its files put back to the sample's after each.
  static pendrel::test::FakeFileSystem fake;
  if (fake.files.empty()) fake.files = prepared->files;
  for (const auto& [name, content] : run.replaced) fake.files[name] = content;
  fake.operations = 0;
  fake.log.clear();
  fake.fail_at = run.fail_at;
  fake.fail_errno = run.fail_errno;

  std::istringstream in(run.keys);
  std::ostringstream out;
  std::ostringstream err;
  Outcome outcome;
  {
    pendrel::FileSystemSwap swap(fake.interface());
    bool same_start = !run.replaced.count(std::string(pendrel::configuration_file_name)) &&
                      !run.replaced.count(prepared->settings.index_file);
    outcome = same_start ? run_from_notices(in, out) : run_whole_program(in, out, err);
  }

  std::string shown = out.str();
  const std::string& kind = outcome.failure;
  if (outcome.status == 0) {
    require(kind.empty(), "a run ended with status 0 after a failure");
    require(shown.ends_with("Thank you for using the Pendrel.\r\n"), "a run ended with status 0 without the farewell");
    require(err.str().empty(), "a run that ended well wrote to standard error");
  } else {
    require(outcome.status == 1, "a run ended with a status other than 0 and 1");
    bool expected = kind == "missing_file" || kind == "input_ended" || kind == "out_of_range" ||
                    (kind == "file_refused" && run.fail_at > 0) ||
                    (kind == "file_refused" && err.str().ends_with("; nothing was written\n"));
    if (!expected) finding("a run ended with the failure \"" + kind + "\"");
    require(!outcome.detail.starts_with("Unexpected failure") && !outcome.detail.starts_with("No memory left"),
            "an exception other than a failure reached the program entry");
  }
  require(fake.open.empty(), "a file was left open at the end of the run");
  require(every_lf_after_cr(shown), "the console got a line end that is no CR LF");
  for (const auto& [name, content] : fake.files) {
    if (!prepared->files.count(name) && !run.replaced.count(name)) {
      require(every_lf_after_cr(content), "the save file got a line end that is no CR LF");
    }
  }
  // Back to the sample's files: those replaced, and those the run created.
  std::set<std::string> changed;
  for (const auto& [name, content] : run.replaced) changed.insert(name);
  for (const std::string& entry : fake.log) {
    if (entry.starts_with("create ")) changed.insert(entry.substr(7));
  }
  for (const std::string& name : changed) {
    auto original = prepared->files.find(name);
    if (original == prepared->files.end()) {
      fake.files.erase(name);
    } else {
      fake.files[name] = original->second;
    }
  }
  // Freed within the run, so that libFuzzer sees no memory kept from one run to the next.
  fake.log.clear();
  return 0;
}
