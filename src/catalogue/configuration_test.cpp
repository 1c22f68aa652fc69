// The configuration file "REVuruv": nine lines of at most 35 characters, and
// the ways a file of the wrong shape ends start-up.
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
  test::TempFolder dir;
  test::write_file(dir / "settings", "\r\n");
  InputFile file;
  open_for_reading(file, dir.name("settings"));
  Failure refused = test::caught([&] { read_setting(file); });
  return test::report("out_of_range", "Value 0 out of range 1..35" + test::place("catalogue/configuration.cpp", refused));
}

struct ConfigurationCase {
  std::string name;
  std::optional<std::string> configuration;  // nullopt: no "REVuruv" at all
  std::vector<std::pair<std::string, std::string>> extra_files;
  std::string expected_after_greeting;  // empty: a normal start and leave
  int status;
};

std::vector<ConfigurationCase> configuration_cases() {
  const std::string missing = test::report("missing_file", "");
  const std::string ended = test::report("input_ended", "");
  return {
      {"no configuration file", std::nullopt, {}, missing, 1},
      {"five lines", "index.doc\r\ncredits.doc\r\npaged.doc\r\ndocs/\r\nsaved.txt\r\n", {}, ended, 1},
      {"eight lines and nothing more", lines_1_to_8, {}, ended, 1},
      {"eight lines, the last without a line end", lines_1_to_8.substr(0, lines_1_to_8.size() - 2), {}, ended, 1},
      {"eight lines and one empty line", lines_1_to_8 + "\r\n", {}, empty_line_report(), 1},
      {"an empty first line", "\r\n" + nine_lines, {}, empty_line_report(), 1},
      {"an empty third line", "index.doc\r\ncredits.doc\r\n\r\npaged.doc\r\n" + nine_lines, {}, empty_line_report(), 1},
      {"a blank line is not empty: it names a file that is missing", lines_1_to_8 + " \r\n", {}, missing, 1},
      {"an empty file", "", {}, ended, 1},
      {"a line of 35 characters among lines 1 to 8",
       "index.doc\r\n" + credits_35 + "\r\npaged.doc\r\ndocs/\r\nsaved.txt\r\nmain.mnu\r\nannex.mnu\r\nchapter.mnu\r\nscreen.doc\r\n",
       {{credits_35, "Credits\n"}}, empty_line_report(), 1},
      {"a line of 35 characters as line 9", lines_1_to_8 + screen_35 + "\r\n", {{screen_35, "hidden title\nScreen notice\n"}}, "", 0},
      {"a line of 35 characters as line 9 without a line end", lines_1_to_8 + screen_35, {{screen_35, "hidden title\nScreen notice\n"}},
       "", 0},
      {"a longer line moves every later setting down by one line",
       index_35 + "credits.doc\r\npaged.doc\r\ndocs/\r\nsaved.txt\r\nmain.mnu\r\nannex.mnu\r\nchapter.mnu\r\nscreen.doc\r\n"
                  "never read\r\n",
       {{index_35, "C3 1\n"}}, "", 0},
      {"a longer line 9: its rest is never read", lines_1_to_8 + screen_35 + "main.mnu\r\n",
       {{screen_35, "hidden title\nScreen notice\n"}}, "", 0},
      {"more than nine lines", nine_lines + "extra line\r\n\r\n\r\nmore\r\n", {}, "", 0},
      {"lines ended by LF alone", "index.doc\ncredits.doc\npaged.doc\ndocs/\nsaved.txt\nmain.mnu\nannex.mnu\nchapter.mnu\nscreen.doc\n",
       {}, "", 0},
      {"lines ended by form feeds", "index.doc\fcredits.doc\fpaged.doc\fdocs/\fsaved.txt\fmain.mnu\fannex.mnu\fchapter.mnu\fscreen.doc",
       {}, "", 0},
      {"a form feed after each line end adds nothing",
       "index.doc\r\n\fcredits.doc\r\n\fpaged.doc\r\ndocs/\r\nsaved.txt\r\nmain.mnu\r\nannex.mnu\r\nchapter.mnu\r\nscreen.doc\r\n",
       {}, "", 0},
      {"a name with trailing blanks is used exactly", "index.doc  \r\n" + nine_lines.substr(11), {}, missing, 1},
      {"a name ends at its first zero character", std::string("index.doc\0junk\r\n", 16) + nine_lines.substr(11), {},
       "", 0},
      {"a missing index file", "absent.doc\r\n" + nine_lines.substr(11), {}, missing, 1},
      {"a missing screen notice", lines_1_to_8 + "absent.doc\r\n", {}, missing, 1},
  };
}

TEST(Configuration, StartUpWithEveryShapeOfFile) {
  for (const ConfigurationCase& c : configuration_cases()) {
    SCOPED_TRACE(c.name);
    DataSet data = test::tiny_data_set();
    if (c.configuration) {
      data.files["REVuruv"] = *c.configuration;
    } else {
      data.files.erase("REVuruv");
    }
    for (const auto& [name, content] : c.extra_files) data.files[name] = content;
    test::TempFolder dir = test::write_data_set(data);
    test::SessionResult result = test::run_session_in(dir, test::start_and_leave_keys);
    std::string expected =
        c.expected_after_greeting.empty() ? test::started_and_left() : test::greeting() + c.expected_after_greeting;
    EXPECT_TRUE(test::same_bytes(expected, result.output));
    EXPECT_EQ(result.status, c.status);
  }
}

TEST(Configuration, SettingsHoldTheirLinesExactly) {
  test::TempFolder dir;
  fs::path name = dir / "REVuruv";
  test::write_file(name, index_35 + "credits.doc\r\npaged.doc \r\nsome/docs/\r\nsaved.txt\r\nmain.mnu\r\n"
                                    "annex.mnu\r\nchapter.mnu\r\n" + screen_35 + "xyz\r\nnever read\r\n");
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
  for (int line = 1; line <= setting_count; ++line) EXPECT_FALSE(setting(settings, line).empty()) << line;
}

TEST(Configuration, ReadSettingTakesAtMost35Characters) {
  test::TempFolder dir;
  fs::path name = dir / "settings";
  test::write_file(name, std::string(35, 'a') + std::string(40, 'b') + "\n" + "c\n");
  InputFile file;
  open_for_reading(file, name.string());
  EXPECT_EQ(read_setting(file), std::string(35, 'a'));
  EXPECT_EQ(read_setting(file), std::string(35, 'b'));
  EXPECT_EQ(read_setting(file), std::string(5, 'b'));
  EXPECT_EQ(read_setting(file), "c");
  EXPECT_EQ(test::caught([&] { read_setting(file); }).kind, FailureKind::input_ended);
}

}  // namespace
}  // namespace pendrel
