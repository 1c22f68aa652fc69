/*
 * Runs the reader on string streams inside a data folder and compares the bytes it wrote with
 * those a test expects. A test usually starts from the tiny data set, lays changes over it in
 * memory, writes the result into a temporary folder and runs the session there, so the fixture
 * files themselves stay as they are. Console bytes and the save file are then checked through
 * same_bytes().
 */
#include "support/session.h"

#include <cstdio>
#include <sstream>

#include "shell/program.h"

namespace pendrel::test {
namespace fs = std::filesystem;

SessionResult run_session_in(const fs::path& dir, std::string_view input) {
  // The current directory belongs to the whole process, so sessions must not overlap on several
  // threads.
  WorkingDirectory inside(dir);
  std::istringstream in{std::string(input)};
  std::ostringstream out;
  SessionResult result;
  result.status = run_program(in, out);
  result.output = out.str();
  return result;
}

std::string visible(std::string_view bytes) {
  std::string shown;
  // Unsigned, because a byte from 0x80 up in a signed char would be negative and pass the test for
  // control characters below.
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
    // A backslash at the very end has nothing to escape and is kept as it stands.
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
        // Reads the two digits visible() writes, so \x07 gives byte 7. Afterwards i rests on the
        // second digit and the loop's own step moves past it. Without a hex digit after the x,
        // stoi throws.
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
  // Stops at the first differing byte, or at the shorter length when one string begins the other
  // ("ab" and "abc" give 2), so both substr calls below stay in range.
  std::size_t at = 0;
  while (at < expected.size() && at < actual.size() && expected[at] == actual[at]) ++at;
  return ::testing::AssertionFailure() << "bytes differ at offset " << at << "\n--- expected ---\n"
                                       << visible(expected) << "\n--- actual ---\n"
                                       << visible(actual) << "\n--- expected from the difference on ---\n"
                                       << visible(expected.substr(at, 200))
                                       << "\n--- actual from the difference on ---\n"
                                       << visible(actual.substr(at, 200));
}

void expect_saved(const std::optional<std::string>& expected, const std::optional<std::string>& actual) {
  if (expected) {
    // ASSERT_TRUE returns from this function on failure, so an empty optional is never
    // dereferenced on the next line.
    ASSERT_TRUE(actual) << "no save file was written";
    EXPECT_TRUE(same_bytes(*expected, *actual));
  } else {
    EXPECT_FALSE(actual) << "a save file was written without S";
  }
}

void expect_save_file(const fs::path& dir, const std::optional<std::string>& expected) {
  const fs::path saved = dir / "saved.txt";
  // The existence check keeps a missing save file (nullopt) apart from an empty one, which
  // read_file alone would both give as an empty string.
  expect_saved(expected, fs::exists(saved) ? std::optional(read_file(saved)) : std::nullopt);
}

DataSet tiny_data_set() {
  const fs::path root = fs::path(PENDREL_TEST_DIR) / "fixtures" / "tiny";
  DataSet data;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    // Folders get no entry of their own; write_file makes them again from the paths.
    if (entry.is_regular_file())
      data.files[fs::relative(entry.path(), root).generic_string()] = read_file(entry.path());
  }
  return data;
}

std::string tiny_configuration_with(int line, std::string_view text) {
  const std::string configuration = tiny_data_set().files.at("REVuruv");
  std::string changed;
  std::size_t from = 0;
  for (int number = 1; from < configuration.size(); ++number) {
    std::size_t end = configuration.find("\r\n", from);
    // A last line without CR LF runs to the end of the text and gains one in the result; from then
    // lies past the size and ends the loop.
    if (end == std::string::npos) end = configuration.size();
    changed += (number == line ? std::string(text) : configuration.substr(from, end - from)) + "\r\n";
    from = end + 2;
  }
  return changed;
}

std::string crlf_lines(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const std::string& line : lines) bytes.append(line).append("\r\n");
  return bytes;
}

DataSet changed(DataSet data, const DataSetChanges& changes) {
  for (const auto& [name, text] : changes) {
    if (text)
      data.files[name] = *text;
    else
      data.files.erase(name);
  }
  return data;
}

void write_data_set_into(const fs::path& dir, const DataSet& data) {
  for (const auto& [name, content] : data.files) write_file(dir / name, content);
}

TempFolder write_data_set(const DataSet& data) {
  TempFolder dir;
  write_data_set_into(dir, data);
  return dir;
}

}  // namespace pendrel::test
