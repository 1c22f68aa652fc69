// Fuzzer for a whole session over arbitrary keystrokes on the sample manual,
// in a copy of the sample in a temporary folder. The settings and the index
// are read once, at start; every input then runs the notices, the main menu
// and the farewell on a fresh session holding them, so thousands of sessions
// run a second.
//
// On the complete sample the only failure a session may end with is
// input_ended, once every keystroke has been read. Every line end written to
// the console or the save file is CR LF, and a session that is not cut short
// ends with the farewell.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <string_view>

#include "catalogue/first_edition.h"
#include "console/failure.h"
#include "console/line_input.h"
#include "screen/screen.h"
#include "shell/main_menu.h"
#include "shell/session.h"
#include "viewer/notice_screens.h"

namespace {

namespace fs = std::filesystem;

[[noreturn]] void finding(const std::string& what) {
  std::fprintf(stderr, "session: %s\n", what.c_str());
  std::abort();
}

void require(bool holds, const char* what) {
  if (!holds) finding(what);
}

struct Prepared {
  fs::path folder;
  pendrel::Settings settings;
  pendrel::ReferenceIndex index;
};

Prepared* prepared = nullptr;

// Start-up from the notices on, as the program runs it after reading the settings and the index.
void run_from_notices(pendrel::Session& session) {
  pendrel::Console& console = session.console;
  pendrel::show_notice_screen(console, session.settings.screen_notice_file);
  pendrel::show_notice_pages(console, session.settings.paged_notice_file);
  pendrel::write_line(console, "         End of Initializations");
  pendrel::run_main_menu(session);
  pendrel::say_farewell(session);
}

bool every_lf_after_cr(std::string_view bytes) {
  for (std::size_t at = bytes.find('\n'); at != std::string_view::npos; at = bytes.find('\n', at + 1)) {
    if (at == 0 || bytes[at - 1] != '\r') return false;
  }
  return true;
}

std::string read_whole(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  prepared = new Prepared;
  std::string pattern = (fs::temp_directory_path() / "pendrel-fuzz-session-XXXXXX").string();
  if (!mkdtemp(pattern.data())) finding("cannot make a temporary folder");
  prepared->folder = pattern;
  fs::copy(PENDREL_SAMPLE_DIR, prepared->folder, fs::copy_options::recursive);
  std::atexit([] { fs::remove_all(prepared->folder); });
  // The sample names its files relative to its folder; the fuzzer keeps its own
  // current folder (libFuzzer writes the corpus there), so every name is made whole.
  std::string prefix = prepared->folder.string() + "/";
  prepared->settings = pendrel::read_configuration(prefix + std::string(pendrel::configuration_file_name));
  for (int line = 1; line <= pendrel::setting_count; ++line) {
    std::string& name = pendrel::setting(prepared->settings, line);
    name = prefix + name;
  }
  prepared->index = pendrel::load_reference_index(prepared->settings, pendrel::first_edition());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string keys(reinterpret_cast<const char*>(data), size);
  std::istringstream in(keys);
  std::ostringstream out;
  const std::string& save_name = prepared->settings.save_file;
  std::remove(save_name.c_str());

  bool farewell = false;
  {
    pendrel::Session session(in, pendrel::stream_sink(out), pendrel::first_edition());
    session.settings = prepared->settings;
    session.index = prepared->index;
    session.save.name = save_name;
    try {
      run_from_notices(session);
      farewell = true;
    } catch (const pendrel::Failure& failure) {
      if (failure.kind != pendrel::FailureKind::input_ended) {
        finding("a session on the sample ended with " + std::string(pendrel::failure_name(failure.kind)) + ": " +
                pendrel::report_second_line(failure));
      }
      // The console holds what it has taken from the stream: nothing of either may be left.
      require(pendrel::input_at_end(session.console.input), "input_ended before every keystroke was read");
    }
    // As the program ends: the save file closed, then the console written out.
    pendrel::close_quietly(session.save.file);
    pendrel::flush_console(session.console);
  }

  std::string shown = out.str();
  require(every_lf_after_cr(shown), "the console got a line end that is no CR LF");
  if (farewell) require(shown.ends_with("Thank you for using the Pendrel.\r\n"), "the farewell is not the last line");
  if (fs::exists(save_name))
    require(every_lf_after_cr(read_whole(save_name)), "the save file got a line end that is no CR LF");
  return 0;
}
