// The configuration file "REVuruv": nine lines of at most 35 characters, the
// settings a file of each shape gives, and the report a file of the wrong
// shape ends start-up with.
#include "catalogue/configuration.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "console/failure.h"
#include "support/failures.h"
#include "support/screens.h"
#include "support/session.h"

namespace pendrel {
namespace {
namespace fs = std::filesystem;
using test::DataSet;

const std::string lines_1_to_8 =
    "index.doc\r\ncredits.doc\r\npaged.doc\r\ndocs/\r\nsaved.txt\r\nmain.mnu\r\nannex.mnu\r\nchapter.mnu\r\n";
const std::string nine_lines = lines_1_to_8 + "screen.doc\r\n";
// Names of exactly 35 characters.
const std::string index_35 = "index-file-named-with-35-chars.doc.";
const std::string credits_35 = "credits-file-named-with-35-char.doc";
const std::string screen_35 = "screen-notice-named-with-35-char.dc";

// The report of an empty line names the place where reading a setting refuses it.
std::string empty_line_report() {
  // The refusal is provoked for real, with a file of one empty line, so that the place in the
  // expected report comes from the failure itself and is not written out here.
  test::TempFolder dir;
  test::write_file(dir / "settings", "\r\n");
  InputFile file;
  open_for_reading(file, dir.name("settings"));
  Failure refused = test::caught([&] { read_setting(file); });
  return test::report("out_of_range",
                      "Value 0 out of range 1..35" + test::place("catalogue/configuration.cpp", refused));
}

// A file of some shape: the settings it gives, or the report start-up ends with.
struct ConfigurationCase {
  std::string name;
  std::optional<std::string> configuration;               // nullopt: no "REVuruv" at all
  std::string report;                                     // empty: the file is read
  std::vector<std::pair<int, std::string>> changed = {};  // settings that differ from the nine names
};

std::vector<ConfigurationCase> configuration_cases() {
  const std::string missing = test::report("missing_file", "");
  // Expected wherever the file runs out early: five lines fail at the sixth read, eight lines at
  // the ninth, an empty file at the first.
  const std::string ended = test::report("input_ended", "");
  return {
      {"no configuration file", std::nullopt, missing},
      {"five lines", "index.doc\r\ncredits.doc\r\npaged.doc\r\ndocs/\r\nsaved.txt\r\n", ended},
      {"eight lines and nothing more", lines_1_to_8, ended},
      {"eight lines, the last without a line end", lines_1_to_8.substr(0, lines_1_to_8.size() - 2), ended},
      {"eight lines and one empty line", lines_1_to_8 + "\r\n", empty_line_report()},
      {"an empty first line", "\r\n" + nine_lines, empty_line_report()},
      {"an empty third line", "index.doc\r\ncredits.doc\r\n\r\npaged.doc\r\n" + nine_lines, empty_line_report()},
      {"a blank line is not empty: it is a name", lines_1_to_8 + " \r\n", "", {{9, " "}}},
      {"an empty file", "", ended},
      {"a line of 35 characters among lines 1 to 8: its line end is an empty line",
       "index.doc\r\n" + credits_35 +
           "\r\npaged.doc\r\ndocs/\r\nsaved.txt\r\nmain.mnu\r\nannex.mnu\r\nchapter.mnu\r\nscreen.doc\r\n",
       empty_line_report()},
      {"a line of 35 characters as line 9", lines_1_to_8 + screen_35 + "\r\n", "", {{9, screen_35}}},
      {"a line of 35 characters as line 9 without a line end", lines_1_to_8 + screen_35, "", {{9, screen_35}}},
      {"a longer line moves every later setting down by one line",
       index_35 +
           "credits.doc\r\npaged.doc\r\ndocs/\r\nsaved.txt\r\nmain.mnu\r\nannex.mnu\r\nchapter.mnu\r\nscreen.doc\r\n"
           "never read\r\n",
       "",
       {{1, index_35}}},
      {"a longer line 9: its rest is never read", lines_1_to_8 + screen_35 + "main.mnu\r\n", "", {{9, screen_35}}},
      {"more than nine lines", nine_lines + "extra line\r\n\r\n\r\nmore\r\n", ""},
      {"lines ended by LF alone",
       "index.doc\ncredits.doc\npaged.doc\ndocs/\nsaved.txt\nmain.mnu\nannex.mnu\nchapter.mnu\nscreen.doc\n", ""},
      {"lines ended by form feeds",
       "index.doc\fcredits.doc\fpaged.doc\fdocs/\fsaved.txt\fmain.mnu\fannex.mnu\fchapter.mnu\fscreen.doc", ""},
      {"a form feed after each line end adds nothing",
       "index.doc\r\n\fcredits.doc\r\n\fpaged.doc\r\ndocs/"
       "\r\nsaved.txt\r\nmain.mnu\r\nannex.mnu\r\nchapter.mnu\r\nscreen.doc\r\n",
       ""},
      {"a name keeps its trailing blanks", "index.doc  \r\n" + nine_lines.substr(11), "", {{1, "index.doc  "}}},
      {"a name keeps a zero character and what follows",
       std::string("index.doc\0junk\r\n", 16) + nine_lines.substr(11),
       "",
       {{1, std::string("index.doc\0junk", 14)}}},
  };
}

// Each case gets a folder of its own and goes one of two ways: read_configuration returns and all
// nine settings are compared, or it throws and the failure's name and second line are compared as
// a report.
TEST(Configuration, EveryShapeOfFileIsReadOrGivesItsReport) {
  const std::string names[] = {"index.doc", "credits.doc", "paged.doc",   "docs/",     "saved.txt",
                               "main.mnu",  "annex.mnu",   "chapter.mnu", "screen.doc"};
  for (const ConfigurationCase& c : configuration_cases()) {
    SCOPED_TRACE(c.name);
    test::TempFolder dir;
    // With nullopt nothing is written and the open fails; an empty string writes a file of no
    // bytes, which opens and then ends at the first read.
    if (c.configuration) test::write_file(dir / "REVuruv", *c.configuration);
    try {
      Settings settings = read_configuration(dir.name("REVuruv"));
      // A case that should have failed carries a report, so reading its file without a failure is
      // caught here.
      EXPECT_EQ("", c.report) << "the file was read";
      for (int line = 1; line <= setting_count; ++line) {
        std::string expected = names[line - 1];
        for (const auto& [changed, name] : c.changed) {
          if (changed == line) expected = name;
        }
        EXPECT_EQ(expected, setting(settings, line)) << "line " << line;
      }
    } catch (const Failure& failure) {
      // A case that should be read has an empty report, so an unexpected Failure shows up as a
      // mismatch here.
      EXPECT_EQ(c.report, test::report(failure_name(failure.kind), report_second_line(failure)));
    }
  }
}

// Start-up reads the configuration after the greeting and uses every name as
// read: a blank name is a file that is missing, a name ends at its first zero
// character, a name of 35 characters is used whole.
TEST(Configuration, StartUpUsesTheNamesAsRead) {
  struct {
    std::string name;
    std::string configuration;
    std::vector<std::pair<std::string, std::string>> extra_files;
    std::string after_greeting;  // empty: a normal start and leave
  } cases[] = {
      {"a blank ninth line", lines_1_to_8 + " \r\n", {}, test::report("missing_file", "")},
      {"a name with trailing blanks", "index.doc  \r\n" + nine_lines.substr(11), {}, test::report("missing_file", "")},
      {"a zero character", std::string("index.doc\0junk\r\n", 16) + nine_lines.substr(11), {}, ""},
      {"a name of 35 characters",
       lines_1_to_8 + screen_35 + "\r\n",
       {{screen_35, "hidden title\nScreen notice\n"}},
       ""},
      {"an empty line", lines_1_to_8 + "\r\n", {}, empty_line_report()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Built anew for each case, so that a configuration or an extra file does not carry over into
    // the next one.
    DataSet data = test::tiny_data_set();
    data.files["REVuruv"] = c.configuration;
    // Stored under the same name the configuration gives, so the notice is found only if all 35
    // characters are used.
    for (const auto& [name, content] : c.extra_files) data.files[name] = content;
    test::TempFolder dir = test::write_data_set(data);
    test::SessionResult result = test::run_session_in(dir, test::start_and_leave_keys);
    // The whole output is compared: a failed start must give the greeting, then its report and
    // nothing more. The exit status follows the same choice, 0 for a normal leave and 1 for a
    // report.
    EXPECT_TRUE(test::same_bytes(
        c.after_greeting.empty() ? test::started_and_left() : test::greeting() + c.after_greeting, result.output));
    EXPECT_EQ(result.status, c.after_greeting.empty() ? 0 : 1);
  }
}

TEST(Configuration, SettingsHoldTheirLinesExactly) {
  test::TempFolder dir;
  fs::path name = dir / "REVuruv";
  test::write_file(name, index_35 +
                             "credits.doc\r\npaged.doc \r\nsome/docs/\r\nsaved.txt\r\nmain.mnu\r\n"
                             "annex.mnu\r\nchapter.mnu\r\n" +
                             screen_35 + "xyz\r\nnever read\r\n");
  Settings settings = read_configuration(name.string());
  EXPECT_EQ(settings.index_file, index_35);
  EXPECT_EQ(settings.credits_file, "credits.doc");
  EXPECT_EQ(settings.paged_notice_file, "paged.doc ");
  EXPECT_EQ(settings.document_directory, "some/docs/");
  EXPECT_EQ(settings.save_file, "saved.txt");
  EXPECT_EQ(settings.main_menu_file, "main.mnu");
  EXPECT_EQ(settings.annex_menu_file, "annex.mnu");
  EXPECT_EQ(settings.chapter_menu_file, "chapter.mnu");
  EXPECT_EQ(settings.screen_notice_file, screen_35);
  // Goes through the table's member pointers where the checks above name the members. No setting
  // can be empty after a full read, since read_setting refuses a piece without characters.
  for (int line = 1; line <= setting_count; ++line) EXPECT_FALSE(setting(settings, line).empty()) << line;
}

TEST(Configuration, ReadSettingTakesAtMost35Characters) {
  test::TempFolder dir;
  fs::path name = dir / "settings";
  // The first line has 75 characters and takes three reads, of 35, 35 and 5. The third also takes
  // the line end, so the fourth starts at c and does not meet an empty line.
  test::write_file(name, std::string(35, 'a') + std::string(40, 'b') + "\n" + "c\n");
  InputFile file;
  open_for_reading(file, name.string());
  EXPECT_EQ(read_setting(file), std::string(35, 'a'));
  EXPECT_EQ(read_setting(file), std::string(35, 'b'));
  EXPECT_EQ(read_setting(file), std::string(5, 'b'));
  EXPECT_EQ(read_setting(file), "c");
  // The line end after c does not begin another, empty line: the fifth read fails with
  // input_ended, not with out_of_range.
  EXPECT_EQ(test::caught([&] { read_setting(file); }).kind, FailureKind::input_ended);
}

}  // namespace
}  // namespace pendrel
