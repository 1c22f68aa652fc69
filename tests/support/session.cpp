#include "support/session.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "shell/program.h"

namespace pendrel::test {
namespace fs = std::filesystem;

SessionResult run_session_in(const fs::path& dir, std::string_view input) {
  fs::path before = fs::current_path();
  fs::current_path(dir);
  std::istringstream in{std::string(input)};
  std::ostringstream out;
  SessionResult result;
  result.status = run_program(in, out);
  result.output = out.str();
  fs::current_path(before);
  return result;
}

fs::path make_temp_dir() {
  std::string pattern = (fs::temp_directory_path() / "pendrel-test-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  return pattern;
}

void write_file(const fs::path& path, std::string_view content) {
  if (path.has_parent_path()) fs::create_directories(path.parent_path());
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(content.data(), static_cast<std::streamsize>(content.size()));
}

std::string read_file(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream content;
  content << file.rdbuf();
  return content.str();
}

std::string visible(std::string_view bytes) {
  std::string shown;
  for (unsigned char c : bytes) {
    switch (c) {
      case 0x1b: shown += "\\e"; break;
      case '\r': shown += "\\r"; break;
      case '\n': shown += "\\n\n"; break;
      case '\\': shown += "\\\\"; break;
      default:
        if (c < 0x20 || c == 0x7f) {
          char hex[8];
          std::snprintf(hex, sizeof hex, "\\x%02X", c);
          shown += hex;
        } else {
          shown += static_cast<char>(c);
        }
    }
  }
  return shown;
}

std::string from_visible(std::string_view text) {
  std::string bytes;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '\n') continue;
    if (c != '\\' || i + 1 == text.size()) {
      bytes += c;
      continue;
    }
    char e = text[++i];
    switch (e) {
      case 'e': bytes += '\x1b'; break;
      case 'r': bytes += '\r'; break;
      case 'n': bytes += '\n'; break;
      case 't': bytes += '\t'; break;
      case '\\': bytes += '\\'; break;
      case 'x':
        bytes += static_cast<char>(std::stoi(std::string(text.substr(i + 1, 2)), nullptr, 16));
        i += 2;
        break;
      default: bytes += '\\'; bytes += e;
    }
  }
  return bytes;
}

::testing::AssertionResult same_bytes(std::string_view expected, std::string_view actual) {
  if (expected == actual) return ::testing::AssertionSuccess();
  std::size_t at = 0;
  while (at < expected.size() && at < actual.size() && expected[at] == actual[at]) ++at;
  return ::testing::AssertionFailure() << "bytes differ at offset " << at << "\n--- expected ---\n"
                                       << visible(expected) << "\n--- actual ---\n"
                                       << visible(actual) << "\n--- expected from the difference on ---\n"
                                       << visible(expected.substr(at, 200)) << "\n--- actual from the difference on ---\n"
                                       << visible(actual.substr(at, 200));
}

void expect_save_file(const fs::path& dir, const std::optional<std::string>& expected) {
  if (expected) {
    ASSERT_TRUE(fs::exists(dir / "saved.txt")) << "no save file was written";
    EXPECT_TRUE(same_bytes(*expected, read_file(dir / "saved.txt")));
  } else {
    EXPECT_FALSE(fs::exists(dir / "saved.txt")) << "a save file was written without S";
  }
}

DataSet tiny_data_set() {
  DataSet data;
  data.files["REVuruv"] =
      "index.doc\r\ncredits.doc\r\npaged.doc\r\ndocs/\r\nsaved.txt\r\nmain.mnu\r\nannex.mnu\r\nchapter.mnu\r\nscreen.doc\r\n";
  data.files["index.doc"] = "C3 1\n";
  data.files["credits.doc"] = "Credits line\n";
  data.files["paged.doc"] = "Paged\n";
  data.files["screen.doc"] = "title\nScreen\n";
  data.files["main.mnu"] = "Main menu\n";
  data.files["annex.mnu"] = "Annex menu\n";
  data.files["chapter.mnu"] = "Chapter menu\n";
  data.files["docs/foreward.doc"] = "Foreword\n";
  data.files["docs/toc.doc"] = "Contents\n";
  data.files["docs/postscrpt.doc"] = "Postscripts\n";
  for (int c = 1; c <= 14; ++c) {
    char name[32];
    std::snprintf(name, sizeof name, "docs/chap%02d.doc", c);
    data.files[name] = "Chapter " + std::to_string(c) + "\n";
  }
  for (char a = 'a'; a <= 'f'; ++a) data.files[std::string("docs/chap") + a + ".doc"] = std::string("Annex ") + a + "\n";
  return data;
}

fs::path write_data_set(const DataSet& data) {
  fs::path dir = make_temp_dir();
  for (const auto& [name, content] : data.files) write_file(dir / name, content);
  return dir;
}

fs::path copy_to_temp(const fs::path& from) {
  fs::path dir = make_temp_dir();
  fs::copy(from, dir, fs::copy_options::recursive);
  return dir;
}

}  // namespace pendrel::test
