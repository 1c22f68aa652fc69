// Test support: run the reader in-process on a string of keystrokes inside a
// data folder, build small data sets, and compare bytes with ESC, CR and LF
// made visible on a mismatch.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

namespace pendrel::test {

struct SessionResult {
  std::string output;  // every byte written to the console
  int status = 0;
};

/// Runs the reader with `dir` as the current directory and `input` as the keyboard.
SessionResult run_session_in(const std::filesystem::path& dir, std::string_view input);

/// A new empty folder under the system's temporary folder, removed by the caller or left for inspection.
std::filesystem::path make_temp_dir();

void write_file(const std::filesystem::path& path, std::string_view content);
std::string read_file(const std::filesystem::path& path);

/// Bytes with ESC as \e, CR as \r, LF as \n followed by a real line break,
/// a backslash as \\ and other control characters as \xHH.
std::string visible(std::string_view bytes);
/// The inverse of visible(): real line breaks are ignored.
std::string from_visible(std::string_view text);

/// Compares two byte strings; on a mismatch shows both visibly and where they part.
::testing::AssertionResult same_bytes(std::string_view expected, std::string_view actual);

/// Checks the save file of a session folder: its bytes when `expected` is
/// set, and that no save file was written when it is not.
void expect_save_file(const std::filesystem::path& dir, const std::optional<std::string>& expected);

/// A small data set: the configuration names index.doc, credits.doc,
/// paged.doc, docs/, saved.txt, main.mnu, annex.mnu, chapter.mnu, screen.doc.
/// `files` holds each file's content by its path inside the folder; the
/// defaults are tiny texts, and every document the reader names exists.
struct DataSet {
  std::map<std::string, std::string> files;
};
DataSet tiny_data_set();

/// Writes a data set into a new folder and returns it.
std::filesystem::path write_data_set(const DataSet& data);

/// Copies a folder's content into a new temporary folder.
std::filesystem::path copy_to_temp(const std::filesystem::path& from);

}  // namespace pendrel::test
