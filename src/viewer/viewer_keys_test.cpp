// The table of keys against what the command line does and what the docs
// say: every answer the command line takes belongs to a key of the table that
// names it, every key of the table is taken, and the README and pendrel(1)
// list exactly the keys of the table, by the names the help screen gives them.
#include "viewer/viewer_keys.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/string_console.h"
#include "viewer/viewer_rules.h"

namespace pendrel {
namespace {

std::string read_text(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::set<std::string> table_names() {
  std::set<std::string> names;
  for (const ViewerKeyRow& key : viewer_keys()) names.insert(std::string(key.name));
  return names;
}

// The README's keys: in "Using the reader", each bullet "- `C` or `RETURN`: ...",
// named by what comes before its colon, without the backquotes.
std::set<std::string> readme_keys(const std::string& readme) {
  std::set<std::string> names;
  bool in_section = false;
  for (const std::string& line : lines_of(readme)) {
    if (line.starts_with("## ")) in_section = line == "## Using the reader";
    if (!in_section || !line.starts_with("- `")) continue;
    std::size_t colon = line.find("`: ");
    if (colon == std::string::npos) continue;
    std::string name = line.substr(2, colon + 1 - 2);
    std::erase(name, '`');
    names.insert(name);
  }
  return names;
}

// A font macro's line as man shows it: its arguments run together, quotes removed.
std::string rendered(const std::string& macro_line) {
  std::string shown;
  bool quoted = false;
  for (char c : macro_line.substr(macro_line.find(' ') + 1)) {
    if (c == '"') {
      quoted = !quoted;
    } else if (c != ' ' || quoted) {
      shown += c;
    }
  }
  return shown;
}

// The man page's keys: in "Reading a document", the tag line after each .TP.
std::set<std::string> man_keys(const std::string& man) {
  std::set<std::string> names;
  std::vector<std::string> lines = lines_of(man);
  bool in_section = false;
  for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
    if (lines[i].starts_with(".SS ")) in_section = lines[i] == ".SS Reading a document";
    if (in_section && lines[i] == ".TP") names.insert(rendered(lines[i + 1]));
  }
  return names;
}

TEST(ViewerKeys, TheReadmeAndTheManPageListEveryKeyOfTheTableAndNoOther) {
  std::set<std::string> names = table_names();
  EXPECT_EQ(names, readme_keys(read_text(PENDREL_TEST_DIR "/../README.md")));
  EXPECT_EQ(names, man_keys(read_text(PENDREL_MAN_DIR "/pendrel.1")));
}

TEST(ViewerKeys, TheDocsReadersFindTheNamesAsWritten) {
  EXPECT_EQ("C or RETURN", rendered(R"(.BR C " or RETURN")"));
  EXPECT_EQ("N or /", rendered(R"(.BR N " or " /)"));
  EXPECT_EQ("/WORDS", rendered(".BI / WORDS"));
  EXPECT_EQ((std::set<std::string>{"C or RETURN", "/WORDS"}),
            readme_keys("## Using the reader\n- `C` or `RETURN`: next.\n- `/WORDS`: search.\n- plain: not a key\n"
                        "## Other\n- `REVuruv`: not a key\n"));
}

// What the command line makes of one typed answer after a first search:
// the key taken, or nullopt when it brings the command line back.
std::optional<ViewerKey> taken_key(const std::string& typed) {
  test::StringConsole screen(typed + "\nE\n");
  ViewerAnswer answer = ask_viewer_key(screen.console, false, PromptStyle::passage, true);
  if (screen.unread() != "E\n") return std::nullopt;
  return answer.key;
}

const ViewerKeyRow& row_of(ViewerKey key) {
  auto keys = viewer_keys();
  return *std::find_if(keys.begin(), keys.end(), [key](const ViewerKeyRow& row) { return row.key == key; });
}

// True when one of the ways a key's name gives ("C or RETURN") is `typed`,
// or, for "/", begins with it ("/WORDS"), or is it and a word ("G REF").
bool named_by(std::string name, const std::string& typed) {
  for (std::size_t at; (at = name.find(" or ")) != std::string::npos; name.erase(0, at + 4)) {
    if (name.substr(0, at) == typed) return true;
  }
  return name == typed || (typed == "/" && name.starts_with("/")) || name.starts_with(typed + " ");
}

// Every first character (and RETURN alone, and "/" with words or alone): an
// answer taken belongs to a key whose name shows how it is typed.
TEST(ViewerKeys, EveryAnswerTheCommandLineTakesIsAKeyOfTheTable) {
  std::vector<std::pair<std::string, std::string>> typed = {{"", "RETURN"}, {"/ words", "/"}, {"/", "/"}};
  for (int c = 1; c < 256; ++c) {
    if (c == '\n' || c == '\r' || c == '/') continue;
    std::string first(1, static_cast<char>(c));
    typed.push_back({first + "x", std::string(1, static_cast<char>(std::toupper(c)))});
  }
  std::set<ViewerKey> seen;
  for (const auto& [answer, shown_as] : typed) {
    SCOPED_TRACE(answer);
    std::optional<ViewerKey> key = taken_key(answer);
    if (!key) continue;
    seen.insert(*key);
    std::string name(row_of(*key).name);
    EXPECT_TRUE(named_by(name, shown_as)) << name;
  }
  for (const ViewerKeyRow& row : viewer_keys()) EXPECT_TRUE(seen.count(row.key)) << row.name;
}

TEST(ViewerKeys, TheSearchAgainKeysMeanNothingBeforeAFirstSearch) {
  for (const char* typed : {"N", "n", "/", "/   "}) {
    SCOPED_TRACE(typed);
    EXPECT_FALSE(viewer_key_of(typed, false, false));
    ASSERT_TRUE(viewer_key_of(typed, false, true));
    EXPECT_EQ(ViewerKey::search_again, viewer_key_of(typed, false, true)->key);
  }
  // Only the command line's own letters, where the other keys are not taken.
  EXPECT_FALSE(viewer_key_of("B", true, true));
  EXPECT_FALSE(viewer_key_of("/words", true, true));
  EXPECT_EQ(ViewerKey::next, viewer_key_of("", true, false)->key);
}

}  // namespace
}  // namespace pendrel
