// The reader on a folder imported from the small release: every reference
// found at the chapter dialog by every form the manual writes it in and
// shown from its own first line, the saved piece naming it as the manual
// does, and whole sessions kept as data under tests/edition_sessions/ (as
// tests/sessions/ holds them for the first edition) played byte for byte.
#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "console/concat.h"
#include "support/command_run.h"
#include "support/release_fixture.h"
#include "support/screens.h"
#include "support/session.h"
#include "support/temp_folder.h"
#include "support/terminal.h"

namespace pendrel {
namespace {

namespace fs = std::filesystem;

/// A folder imported from the small release, made once for the whole suite.
class EditionReader : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    root = new test::TempFolder;
    folder = root->path() / "manual";
    test::CommandRun run = test::import_small_release(*root, folder);
    ASSERT_EQ(run.status, 0) << run.err;
  }
  static void TearDownTestSuite() { delete root; }

  /// A run in a fresh copy of the folder, so that no save file is left over.
  static test::SessionResult play(std::string_view keys, std::optional<std::string>* saved = nullptr) {
    test::TempFolder copy;
    fs::copy(folder, copy.path(), fs::copy_options::recursive);
    test::SessionResult result = test::run_session_in(copy.path(), keys);
    if (saved) {
      fs::path file = copy.path() / "saved.txt";
      *saved = fs::exists(file) ? std::optional<std::string>(test::read_file(file)) : std::nullopt;
    }
    return result;
  }

  static inline test::TempFolder* root = nullptr;
  static inline fs::path folder;
};

/// What the heading or the numbered line of an entry begins with.
std::string own_first_line(const test::ReleaseEntry& entry) {
  const std::string& reference = entry.reference;
  std::size_t open = reference.find('(');
  if (open == std::string::npos) {
    if (reference == "1") return "1   General";
    if (reference == "2") return "Section 2: Lexical Elements";
    if (reference.size() == 1) return "Annex " + reference;
    return reference + " ";
  }
  std::string number = reference.substr(open + 1, reference.size() - open - 2);
  return number + (entry.mark ? concat("/", std::to_string(entry.mark)) : std::string(" "));
}

/// A reference typed whole at the first question; a division alone is a
/// chapter answer, and its section and paragraph are left empty.
std::string typed_whole(const std::string& reference) {
  bool alone = reference.find_first_of(".(") == std::string::npos;
  return reference + (alone ? "\n\n\n" : "\n");
}

/// The reference with its own revision mark: 1.1(2/2).
std::string marked(const test::ReleaseEntry& entry) {
  if (!entry.mark || entry.reference.back() != ')') return entry.reference;
  return concat(entry.reference.substr(0, entry.reference.size() - 1), "/", std::to_string(entry.mark), ")");
}

std::string lowered(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](char c) { return c >= 'A' && c <= 'Z' ? c + 32 : c; });
  return text;
}

/// The three answers that spell a reference: A.1(1.1) gives A, 1 and 1.1.
std::string three_answers(const std::string& reference) {
  std::size_t open = reference.find('(');
  std::string head = reference.substr(0, open);
  std::size_t dot = head.find('.');
  std::string answers = head.substr(0, dot) + "\n";
  answers += (dot == std::string::npos ? "" : head.substr(dot + 1)) + "\n";
  answers += (open == std::string::npos ? "" : reference.substr(open + 1, reference.size() - open - 2)) + "\n";
  return answers;
}

/// The first row with text on a screen, without the blanks around it.
std::string first_text_row(const std::string& screen) {
  std::size_t at = screen.find("\x1b[H");
  at = at == std::string::npos ? 0 : at + 3;
  while (at < screen.size()) {
    std::size_t end = screen.find("\r\n", at);
    if (end == std::string::npos) end = screen.size();
    std::string row = screen.substr(at, end - at);
    if (std::size_t first = row.find_first_not_of(' '); first != std::string::npos) return row.substr(first);
    at = end + 2;
  }
  return "";
}

TEST_F(EditionReader, FindsEveryReferenceByEveryFormAndSavesItAsTheManualWritesIt) {
  struct Form {
    const char* name;
    std::string (*keys)(const test::ReleaseEntry&);
  };
  const Form forms[] = {
      {"whole", [](const test::ReleaseEntry& e) { return typed_whole(e.reference); }},
      {"whole in lower case with its mark", [](const test::ReleaseEntry& e) { return typed_whole(lowered(marked(e))); }},
      {"three answers", [](const test::ReleaseEntry& e) { return three_answers(e.reference); }},
      {"three answers with its mark", [](const test::ReleaseEntry& e) { return three_answers(marked(e)); }},
  };
  for (const test::ReleaseEntry& entry : test::small_release_entries()) {
    // Every form gives the same screens from the passage on: an answer that
    // left its line end behind would turn the S into a C.
    std::optional<std::vector<std::string>> after_questions;
    for (const Form& form : forms) {
      SCOPED_TRACE(concat(entry.reference, " typed as ", form.name));
      std::optional<std::string> saved;
      // Past the notice and the two pages of the paged one, choice 3, the
      // reference, S and E, then leave the dialog and the reader.
      test::SessionResult run = play(concat("\n\n\n3\n", form.keys(entry), "s\ne\ny\n7\n"), &saved);
      EXPECT_EQ(run.status, 0);
      std::vector<std::string> screens = test::screens_of(run.output);
      // The passage comes on the screen after the chapter menu and its questions.
      auto passage = std::find_if(screens.begin(), screens.end(), [](const std::string& screen) {
        return screen.find("Enter chapter, please: ") != std::string::npos;
      });
      ASSERT_NE(passage, screens.end()) << test::visible(run.output);
      ASSERT_NE(++passage, screens.end()) << test::visible(run.output);
      std::vector<std::string> shown(passage, screens.end());
      if (!after_questions) after_questions = shown;
      EXPECT_EQ(shown, *after_questions);
      EXPECT_EQ(first_text_row(*passage).substr(0, own_first_line(entry).size()), own_first_line(entry));
      EXPECT_EQ(passage->find("is not a valid reference"), std::string::npos);
      ASSERT_TRUE(saved);
      EXPECT_EQ(saved->substr(0, saved->find("\r\n\r\n")),
                "Chapter reference from Ada Language Reference Manual:\r\n" + marked(entry));
    }
  }
}

// At a terminal of 80x24, and wider: a reference typed whole at the chapter
// prompt shows its paragraph from the top row, and a UTF-8 line wider than a
// row in bytes is broken only where it is wider in characters, after one.
TEST_F(EditionReader, AtATerminalTheEditionIsShownAsAPersonReadsIt) {
  if (!test::tmux_available()) GTEST_SKIP() << "tmux is not installed";
  const std::string wide_line = std::string(77, 'u') + "ΩΩ" + std::string(11, 'v') + ".";
  const struct {
    int columns, rows;
    std::vector<std::string> wide_rows;  // how the line takes its rows
  } sizes[] = {
      {80, 24, {std::string(77, 'u') + "Ω", "Ω" + std::string(11, 'v') + "."}},
      {100, 30, {wide_line}},
  };
  for (const auto& size : sizes) {
    SCOPED_TRACE(concat(std::to_string(size.columns), "x", std::to_string(size.rows)));
    test::TempFolder copy;
    fs::copy(folder, copy.path(), fs::copy_options::recursive);
    test::Terminal terminal(copy.path(), test::shell_quoted(PENDREL_BINARY) + " -C .", size.columns, size.rows);
    ASSERT_TRUE(terminal.started());
    const int bottom = size.rows - 1;
    for (const char* pause : {"   Strike RETURN to continue:", "    Strike RETURN to continue:",
                              "    Strike RETURN to continue:"}) {
      ASSERT_TRUE(terminal.wait_for([&](const test::Screen& s) { return s[bottom].starts_with(pause); }))
          << test::screen_dump(terminal.last);
      // The screen notice's rows hold its lines and nothing after them, however wide the terminal.
      if (std::string_view(pause) == "   Strike RETURN to continue:") {
        EXPECT_EQ(terminal.last[2], "           Ada Reference Manual, ISO/IEC 8652:2012(E) with COR.1:2016")
            << test::screen_dump(terminal.last);
      }
      terminal.type("");
    }
    ASSERT_TRUE(terminal.wait_for_bottom_row("Choose from 1 - 7, please:")) << test::screen_dump(terminal.last);
    terminal.type("3");
    ASSERT_TRUE(terminal.wait_for([](const test::Screen& s) {
      return std::any_of(s.begin(), s.end(), [](const std::string& row) { return row == "Enter chapter, please:"; });
    })) << test::screen_dump(terminal.last);
    terminal.type("A.1(1.1)");
    ASSERT_TRUE(terminal.wait_for([](const test::Screen& s) { return s[1] == "1.1/2 Inserted."; }))
        << test::screen_dump(terminal.last);
    EXPECT_TRUE(terminal.last[static_cast<std::size_t>(bottom)].starts_with("     E[xit]   S[ave]   D[isplay again]"))
        << test::screen_dump(terminal.last);
    // Chapter 2 whole: its last line is the wide one. E at the command line is a single key.
    terminal.keys("e");
    ASSERT_TRUE(terminal.wait_for([](const test::Screen& s) { return s[0] == "Do you want to leave the Chapter Menu now?"; }))
        << test::screen_dump(terminal.last);
    terminal.type("n");
    ASSERT_TRUE(terminal.wait_for([](const test::Screen& s) {
      return std::any_of(s.begin(), s.end(), [](const std::string& row) { return row == "Enter chapter, please:"; });
    })) << test::screen_dump(terminal.last);
    terminal.type("2");
    terminal.type("");
    terminal.type("");
    ASSERT_TRUE(terminal.wait_for([](const test::Screen& s) {
      return std::any_of(s.begin(), s.end(), [](const std::string& row) { return row == "2   Another paragraph."; });
    })) << test::screen_dump(terminal.last);
    auto at = std::find(terminal.last.begin(), terminal.last.end(), "2   Another paragraph.");
    std::vector<std::string> after(at + 1, at + 1 + static_cast<std::ptrdiff_t>(size.wide_rows.size()));
    EXPECT_EQ(after, size.wide_rows) << test::screen_dump(terminal.last);
  }
}

// Whole sessions kept as data, each folder under tests/edition_sessions/:
//   input     the keystrokes, byte for byte;
//   expected  every byte written to the console, in the visible form;
//   saved     the save file afterwards, in the visible form (optional:
//             without it the run leaves no save file).
// They run in the folder imported from the small release.
std::vector<std::string> edition_case_names() {
  std::vector<std::string> names;
  fs::path root = fs::path(PENDREL_TEST_DIR) / "edition_sessions";
  if (fs::exists(root)) {
    for (const auto& entry : fs::directory_iterator(root))
      if (entry.is_directory()) names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

class EditionSession : public EditionReader, public testing::WithParamInterface<std::string> {};

TEST_P(EditionSession, PlaysByteForByte) {
  fs::path kept = fs::path(PENDREL_TEST_DIR) / "edition_sessions" / GetParam();
  std::optional<std::string> saved;
  test::SessionResult result = play(test::read_file(kept / "input"), &saved);
  EXPECT_TRUE(test::same_bytes(test::from_visible(test::read_file(kept / "expected")), result.output));
  EXPECT_EQ(result.status, 0);
  std::optional<std::string> expected;
  if (fs::exists(kept / "saved")) expected = test::from_visible(test::read_file(kept / "saved"));
  test::expect_saved(expected, saved);
}

INSTANTIATE_TEST_SUITE_P(Sessions, EditionSession, testing::ValuesIn(edition_case_names()), [](const auto& info) {
  std::string name = info.param;
  std::replace_if(
      name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
  return name;
});
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(EditionSession);

}  // namespace
}  // namespace pendrel
