// The real 2012 release, where its package is installed: every chapter and
// annex is read with no line left unrecognised, and every paragraph that its
// index of terms cites is found. Skipped, with the reason, where the package's
// files are not there. PENDREL_TEST_RELEASE names another copy of the release.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "catalogue/edition.h"
#include "catalogue/edition_file.h"
#include "catalogue/reference_index.h"
#include "console/concat.h"
#include "console/input_file.h"
#include "indexer/index_command.h"
#include "indexer/release_layout.h"
#include "indexer/release_text.h"
#include "shell/command_line.h"
#include "shell/term_command.h"
#include "support/command_run.h"
#include "support/screens.h"
#include "support/session.h"
#include "support/temp_folder.h"

namespace pendrel {
namespace {

namespace fs = std::filesystem;

// An unset or empty variable both give the packaged path. Nothing here checks that the folder
// exists, so each test does that itself and skips if it is absent.
fs::path real_release() {
  // getenv returns null for an unset variable, so the pointer is tested before its first character
  // is read.
  if (const char* named = std::getenv("PENDREL_TEST_RELEASE"); named && *named) return named;
  return "/usr/share/doc/ada-reference-manual-2012/arm2012.txt";
}

// Collects the reference of each item in all the parts into one set, then looks up every citation
// of the index of terms in that set. The parts must all be read first, since the index cites
// across chapters and annexes.
TEST(RealRelease, EveryParagraphIsRecognisedAndEveryCitationOfItsIndexFound) {
  fs::path release = real_release();
  if (!fs::is_directory(release))
    GTEST_SKIP() << release.string() << " is absent: install ada-reference-manual-2012 to test the real release";
  indexer::ReleaseLayout layout = indexer::read_release_layout(release);
  ASSERT_EQ(layout.parts.size(), 13u + 15u);
  std::set<std::string> references;
  std::size_t paragraphs = 0;
  for (const indexer::ReleasePart& part : layout.parts) {
    InputFile file;
    open_for_reading(file, (release / part.release_name).string());
    indexer::ReleaseText text = indexer::read_release_text(file, part);
    // Each problem is a failure that does not stop the test, so one run names every unrecognised
    // line of every part.
    for (const indexer::ReleaseProblem& problem : text.problems)
      ADD_FAILURE() << part.release_name << ":" << problem.line << ": " << problem.what;
    // Stops here on an empty part, because front() on the next line needs an item.
    ASSERT_FALSE(text.items.empty());
    EXPECT_EQ(text.items.front().node, part.label);
    for (const indexer::ReleaseItem& item : text.items) {
      // insert reports false for a reference already in the set, so two items that share a
      // reference fail, even when they come from different parts.
      EXPECT_TRUE(references.insert(indexer::item_reference(item)).second) << indexer::item_reference(item);
      // Adds 1 for an item with a paragraph and 0 for one without.
      paragraphs += !item.paragraph.empty();
    }
  }
  // A floor on the count catches a reader that drops text without reporting a problem.
  EXPECT_GT(paragraphs, 12000u);

  std::string index = test::read_file(release / "rm-IDX.TXT");
  ASSERT_FALSE(index.empty());
  // Citations of the front matter, 0.1(3), are not the chapters' or annexes'.
  std::regex citation(R"((?:^|[^.0-9A-Za-z])((?:[1-9][0-9]*|[A-Q])(?:\.[0-9]+)*)\(([0-9]+(?:\.[0-9]+)*)(?:/[0-9]+)?\))");
  std::size_t cited = 0;
  // Group 1 is the chapter, section or annex and group 2 the paragraph. A "/n" after the paragraph
  // is matched but not captured, so "13.11.4(22/3)" is looked up as "13.11.4(22)". The leading
  // character class stops a match from starting inside a longer number. The iterator refers to
  // both index and citation, which must outlive the loop.
  for (auto at = std::sregex_iterator(index.begin(), index.end(), citation); at != std::sregex_iterator(); ++at) {
    std::string reference = (*at)[1].str() + "(" + (*at)[2].str() + ")";
    ++cited;
    EXPECT_TRUE(references.count(reference)) << reference << " is cited by the index of terms";
  }
  // Without this floor, a pattern that matched nothing would let the loop pass without checking a
  // single citation.
  EXPECT_GT(cited, 7000u);
}

/// The lines of a file, counted from 1 (the file's first line is [1]).
std::vector<std::string> numbered_lines(const fs::path& file) {
  // The empty entry at [0] shifts the rest, so size() is the number of lines plus one and the last
  // line is [size() - 1].
  std::vector<std::string> lines{""};
  std::istringstream in(test::read_file(file));
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(RealRelease, IsImportedWhole) {
  fs::path release = real_release();
  if (!fs::is_directory(release))
    GTEST_SKIP() << release.string() << " is absent: install ada-reference-manual-2012 to test the real release";
  test::TempFolder root;
  fs::path folder = root / "2012";
  test::CommandRun run = test::run_on_sink([&](WriteSink out, std::ostream& err) {
    return indexer::run_index_command({"--import", release.string(), folder.string()}, out, err);
  });
  // Everything below reads what the import wrote to the folder, so a failed import ends the test
  // here.
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.err.find(" references in 13 chapters and 15 annexes: "), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("; 0 lines not recognised\nwrote "), std::string::npos) << run.err;

  // The release's index of terms, looked up as --term does.
  test::CommandRun term = test::run_on_sink([&](WriteSink out, std::ostream& err) {
    return run_term_command(folder.string(), {"access type"}, std::move(out), err);
  });
  EXPECT_EQ(term.status, 0) << term.err;
  // Only the start of the output is compared. A subentry follows its term after " / ", and the
  // reference keeps its "/3" here, unlike those in the test above.
  EXPECT_TRUE(term.out.starts_with("access type\t3.10(1)\naccess type\tN(2)\naccess type / subpool\t13.11.4(22/3)\n"))
      << term.out;

  // The reader: F on 3.1(7), which ends "(see 8.5))", lists 8.5, and its number shows 8.5.
  const std::string to_prompt = "\n\n\n3\n";
  // F opens the list, the first E leaves it, the second leaves the passage, and the remaining
  // answers end the session.
  std::vector<std::string> listed =
      test::screens_of(test::run_session_in(folder, to_prompt + "3.1(7)\nf\ne\ne\ny\n7\n").output);
  // The list is found by its title, so this check does not depend on how many screens come before
  // it.
  auto list = std::find_if(listed.begin(), listed.end(), [](const std::string& screen) {
    return screen.find("The references on the screen:") != std::string::npos;
  });
  ASSERT_NE(list, listed.end());
  EXPECT_NE(list->find("\r\n    1  8.5             8.5 Renaming Declarations\r\n"), std::string::npos)
      << test::visible(*list);
  // Here 1 picks the first entry of the list, so the first E leaves 8.5 for 3.1(7) and the second
  // leaves 3.1(7).
  std::vector<std::string> followed =
      test::screens_of(test::run_session_in(folder, to_prompt + "3.1(7)\nf\n1\ne\ne\ny\n7\n").output);
  std::vector<std::string> looked_up =
      test::screens_of(test::run_session_in(folder, to_prompt + "8.5\ne\ny\n7\n").output);
  // Gives the position of the screen after the first one that holds the chapter prompt. If no
  // screen holds it, the result is size() + 1, so callers must check the range before indexing.
  auto first_passage = [](const std::vector<std::string>& screens) {
    std::size_t at = 0;
    while (at < screens.size() && screens[at].find("Enter chapter, please: ") == std::string::npos) ++at;
    return at + 1;
  };
  std::size_t passage = first_passage(followed);
  // From passage on, the screens are 3.1(7), the list, 8.5, and 3.1(7) again, which is why + 2 and
  // + 3 are compared below.
  ASSERT_LT(passage + 3, followed.size());
  // The position in looked_up has not been checked, so at() throws if it is out of range.
  EXPECT_TRUE(test::same_bytes(looked_up.at(first_passage(looked_up)), followed[passage + 2]));
  // E there comes back to 3.1(7) as it was.
  EXPECT_TRUE(test::same_bytes(followed[passage], followed[passage + 3]));

  // A term at the chapter prompt lists the index's entries.
  std::vector<std::string> terms =
      test::screens_of(test::run_session_in(folder, to_prompt + "storage pool\ne\ny\n7\n").output);
  std::size_t term_list = first_passage(terms);
  ASSERT_LT(term_list, terms.size());
  EXPECT_NE(terms[term_list].find("\r\nstorage pool\r\n      2  3.10(7/1)\r\n      3  N(37.1/3)\r\n    default\r\n"),
            std::string::npos)
      << test::visible(terms[term_list]);

  EditionFile edition = parse_edition_file(test::read_file(folder / "edition.cat"));
  BuiltCatalogue built = edition_catalogue(edition);
  std::map<std::string, std::string> start_by_key;
  std::istringstream index(test::read_file(folder / "index.doc"));
  for (std::string key, start; index >> key >> start;) start_by_key[key] = start;
  // Repeated keys collapse into one map entry, so equal sizes rule out duplicates as well as
  // missing lines.
  ASSERT_EQ(start_by_key.size(), static_cast<std::size_t>(built.catalogue.size));
  // The reader's load, a line at a time, gives the same catalogue and marks,
  // and its index read by the expected keys the one every check reads.
  Edition loaded = load_edition((folder / "edition.cat").string());
  // The loop indexes both catalogues by the same position, so their sizes must agree first.
  ASSERT_EQ(loaded.built.catalogue.size, built.catalogue.size);
  for (int p = 0; p < built.catalogue.size; ++p) {
    ASSERT_EQ(loaded.built.catalogue.key_text(p), built.catalogue.key_text(p));
    ASSERT_EQ(loaded.built.catalogue.marks[static_cast<std::size_t>(p)],
              static_cast<std::uint8_t>(edition.references[static_cast<std::size_t>(p)].mark));
  }
  Settings index_settings;
  index_settings.index_file = (folder / "index.doc").string();
  EXPECT_EQ(load_reference_index(index_settings, loaded.built.catalogue, IndexReading::fast).start_line,
            load_reference_index(index_settings, loaded.built.catalogue, IndexReading::fully_checked).start_line);

  // Real citations, each with what its passage's first line of text begins with.
  struct Citation {
    // Written without the "/n" that the text may carry: "3.10.2(7)" is the paragraph that begins
    // "7/4".
    const char* reference;
    const char* file;
    // The blank after a number keeps a longer one from matching: "1/3 " does not fit "1/30".
    const char* begins;
  } citations[] = {
      {"3.10.2(7)", "chap03.doc", "7/4   * An entity"},      {"4.6(24)", "chap04.doc", "24/3 If there is no type"},
      {"13.13.2(9)", "chap13.doc", "9/3 For elementary types"},     {"6.1.1(2)", "chap06.doc", "2/3 "},
      {"7.6(9)", "chap07.doc", "9/2 "},         {"13.11(21)", "chap13.doc", "21  "},
      {"A.18.2(12)", "chapa.doc", "12/2 "},     {"B.3(1)", "chapb.doc", "1/4 The facilities"},
      {"C.3(1)", "chapc.doc", "1/3 This subclause"},          {"D.2.1(1)", "chapd.doc", "1/2 "},
      {"E.2.2(1)", "chape.doc", "1   A remote types"},        {"3.9(2)", "chap03.doc", "2/2 "},
      {"3.1(7.1)", "chap03.doc", "7.1/3 "},     {"3.5.4(9)", "chap03.doc", "9   "},
      {"L(2)", "chapl.doc", "2   pragma All_Calls_Remote"},
      {"8.6(28)", "chap08.doc", "28  "},        {"12.5(8)", "chap12.doc", "8/3 "},
      {"9.5.1(3)", "chap09.doc", "3   "},       {"A.4.11(1)", "chapa.doc", "1/3 "},
      {"G.1.1(1)", "chapg.doc", "1   "},        {"J.15.5(1)", "chapj.doc", "1/3 "},
      {"Q.1(1)", "chapq.doc", "1/3 "},          {"4.5.8(0.1)", "chap04.doc", "0.1/4 "},
      {"3.10.2", "chap03.doc", "3.10.2 Operations of Access Types"},
      {"A.18.2", "chapa.doc", "A.18.2 The Generic Package Containers.Vectors"},
  };
  // Several citations share a file, so each file is split into lines once and kept under its name.
  std::map<std::string, std::vector<std::string>> files;
  for (const Citation& citation : citations) {
    SCOPED_TRACE(citation.reference);
    int position = -1;
    for (int p = 0; p < built.catalogue.size && position < 0; ++p)
      if (built.catalogue.manual_reference(p) == citation.reference) position = p;
    // position is still -1 when no reference matched, and it must not reach key_text.
    ASSERT_GE(position, 0);
    std::string start = start_by_key[built.catalogue.key_text(position)];
    // operator[] yields an empty string for a key that index.doc lacks. Stopping here also keeps
    // it from stoul, which throws on empty text.
    ASSERT_FALSE(start.empty());
    auto [at, fresh] = files.try_emplace(citation.file);
    if (fresh) at->second = numbered_lines(folder / "docs" / citation.file);
    std::size_t line = std::stoul(start);
    // Both [line] and [line + 1] are read below, so the larger of the two is checked.
    ASSERT_LT(line + 1, at->second.size());
    EXPECT_EQ(at->second[line], "") << "the start line is the empty line before the reference";
    EXPECT_TRUE(at->second[line + 1].starts_with(citation.begins)) << at->second[line + 1];

    // --show prints it from that line, found by the reference as cited.
    std::vector<std::string> args = {"-C", folder.string(), "--show", citation.reference};
    // The views point into the strings of args, which must stay alive and unchanged until the
    // command has run.
    std::vector<std::string_view> views(args.begin(), args.end());
    std::istringstream in;
    std::ostringstream out, err;
    EXPECT_EQ(run_command_line(views, in, out, err), 0) << err.str();
    // The leading line end is the empty start line itself, printed before the passage's first line
    // of text.
    EXPECT_TRUE(out.str().starts_with(concat("\n", std::string(citation.begins)))) << out.str().substr(0, 200);
  }
}

}  // namespace
}  // namespace pendrel
