// The table of keys against what the command line does and what the docs
// say: every answer the command line takes, typed or as a single key at a
// terminal, belongs to a key of the table that names it, every key of the
// table is taken, and the README and pendrel(1) list exactly the keys of the
// table, by the names the help screen gives them, typed and single alike.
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

// The names of the typed keys, or of the single keys.
std::set<std::string> table_names(bool single) {
  std::set<std::string> names;
  for (const ViewerKeyRow& key : viewer_keys()) {
    std::string_view name = single ? key.single_name : key.name;
    if (!name.empty()) names.insert(std::string(name));
  }
  return names;
}

const std::string typed_heading = "## Using the reader";
const std::string single_heading = "### Single keys at a terminal";

// The README's keys: under `heading` (up to the next heading), each bullet
// "- `C` or `RETURN`: ...", named by what comes before its colon, without the backquotes.
std::set<std::string> readme_keys(const std::string& readme, const std::string& heading = typed_heading) {
  std::set<std::string> names;
  bool in_section = false;
  for (const std::string& line : lines_of(readme)) {
    if (line.starts_with("#")) in_section = line == heading;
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

// The man page's keys: in the subsection `heading`, the tag line after each .TP.
std::set<std::string> man_keys(const std::string& man, const std::string& heading = ".SS Reading a document") {
  std::set<std::string> names;
  std::vector<std::string> lines = lines_of(man);
  bool in_section = false;
  for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
    if (lines[i].starts_with(".SS ") || lines[i].starts_with(".SH ")) in_section = lines[i] == heading;
    if (in_section && lines[i] == ".TP") names.insert(rendered(lines[i + 1]));
  }
  return names;
}

TEST(ViewerKeys, TheReadmeAndTheManPageListEveryKeyOfTheTableAndNoOther) {
  const std::string readme = read_text(PENDREL_TEST_DIR "/../README.md");
  const std::string man = read_text(PENDREL_MAN_DIR "/pendrel.1");
  EXPECT_EQ(table_names(false), readme_keys(readme));
  EXPECT_EQ(table_names(false), man_keys(man));
  EXPECT_EQ(table_names(true), readme_keys(readme, single_heading));
  EXPECT_EQ(table_names(true), man_keys(man, ".SS Single keys at a terminal"));
}

TEST(ViewerKeys, TheDocsReadersFindTheNamesAsWritten) {
  EXPECT_EQ("C or RETURN", rendered(R"(.BR C " or RETURN")"));
  EXPECT_EQ("N or /", rendered(R"(.BR N " or " /)"));
  EXPECT_EQ("/WORDS", rendered(".BI / WORDS"));
  EXPECT_EQ((std::set<std::string>{"C or RETURN", "/WORDS"}),
            readme_keys("## Using the reader\n- `C` or `RETURN`: next.\n- `/WORDS`: search.\n- plain: not a key\n"
                        "### Single keys at a terminal\n- `q`: not typed\n## Other\n- `REVuruv`: not a key\n"));
  EXPECT_EQ("Space, RETURN, c or PgDn", rendered(R"(.BR Space ", " RETURN ", " c " or " PgDn)"));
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

// True when `shown` is one of the names of a list such as "Space, RETURN, c or PgDn".
bool named_by_list(std::string names, const std::string& shown) {
  for (std::string separator : {", ", " or "}) {
    for (std::size_t at; (at = names.find(separator)) != std::string::npos;) names.replace(at, separator.size(), "|");
  }
  names = "|" + names + "|";
  return names.find("|" + shown + "|") != std::string::npos;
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
  for (const ViewerKeyRow& row : viewer_keys()) {
    if (!row.name.empty()) {
      EXPECT_TRUE(seen.count(row.key)) << row.name;
    }
  }
}

// Every key a terminal sends, and how the single keys' names write it.
std::vector<std::pair<Key, std::string>> every_key() {
  std::vector<std::pair<Key, std::string>> keys = {
      {{KeyKind::enter, 0}, "RETURN"},       {{KeyKind::backspace, 0}, "Backspace"}, {{KeyKind::kill_line, 0}, "Ctrl-U"},
      {{KeyKind::end_of_input, 0}, "Ctrl-D"}, {{KeyKind::escape, 0}, "Esc"},        {{KeyKind::up, 0}, "Up"},
      {{KeyKind::down, 0}, "Down"},           {{KeyKind::left, 0}, "Left"},         {{KeyKind::right, 0}, "Right"},
      {{KeyKind::page_up, 0}, "PgUp"},        {{KeyKind::page_down, 0}, "PgDn"},    {{KeyKind::home, 0}, "Home"},
      {{KeyKind::end, 0}, "End"},             {{KeyKind::unknown, 0}, "unknown"},
  };
  for (int c = 1; c < 256; ++c) {
    char byte = static_cast<char>(c);
    std::string shown = c == ' ' ? "Space" : std::string(1, static_cast<char>(std::tolower(c)));
    keys.push_back({{KeyKind::character, byte}, shown});
  }
  return keys;
}

// Every single key a terminal can send: a key taken belongs to a row whose
// single keys' name shows it (a capital by its small letter), and every row
// with such a name is taken by some key.
TEST(ViewerKeys, EverySingleKeyTakenIsAKeyOfTheTable) {
  std::set<ViewerKey> seen;
  for (const auto& [key, shown_as] : every_key()) {
    SCOPED_TRACE(shown_as);
    const ViewerKeyRow* row = single_viewer_key(key, true);
    if (!row) continue;
    seen.insert(row->key);
    EXPECT_TRUE(named_by_list(std::string(row->single_name), shown_as)) << row->single_name;
  }
  for (const ViewerKeyRow& row : viewer_keys()) {
    if (!row.single_name.empty()) {
      EXPECT_TRUE(seen.count(row.key)) << row.single_name;
    }
  }
  // The keys a typed answer is edited with, and Ctrl-D, are no keys of the command line.
  for (KeyKind kind : {KeyKind::backspace, KeyKind::kill_line, KeyKind::escape, KeyKind::end_of_input}) {
    EXPECT_FALSE(single_viewer_key(Key{kind, 0}, true));
  }
}

TEST(ViewerKeys, NAloneMeansNothingBeforeAFirstSearch) {
  EXPECT_FALSE(single_viewer_key(Key{KeyKind::character, 'n'}, false));
  ASSERT_TRUE(single_viewer_key(Key{KeyKind::character, 'N'}, true));
  EXPECT_EQ(ViewerKey::search_again, single_viewer_key(Key{KeyKind::character, 'N'}, true)->key);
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
