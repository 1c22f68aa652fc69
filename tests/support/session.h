// Test support for whole sessions: run the reader in-process on a string of
// keystrokes inside a data folder, the tiny data set and other small data
// sets, and compare bytes with ESC, CR and LF made visible on a mismatch.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "support/temp_folder.h"

namespace pendrel::test {

struct SessionResult {
  std::string output;  // every byte written to the console
  int status = 0;
};

/// Runs the reader with `dir` as the current directory and `input` as the
/// keyboard; the working directory is put back however the run ends.
SessionResult run_session_in(const std::filesystem::path& dir, std::string_view input);

/// Bytes with ESC as \e, CR as \r, LF as \n followed by a real line break,
/// a backslash as \\ and other control characters as \xHH.
std::string visible(std::string_view bytes);
/// The inverse of visible(): real line breaks are ignored.
std::string from_visible(std::string_view text);

/// Compares two byte strings; on a mismatch shows both visibly and where they part.
::testing::AssertionResult same_bytes(std::string_view expected, std::string_view actual);

/// Checks a save file's bytes (nullopt: no save file) against the expected
/// ones (nullopt: none may have been written).
void expect_saved(const std::optional<std::string>& expected, const std::optional<std::string>& actual);

/// expect_saved for the save file saved.txt of a session folder.
void expect_save_file(const std::filesystem::path& dir, const std::optional<std::string>& expected);

/// A data set: each file's content by its path inside the folder. The one
/// fixture builder of the tests: start from a data set, lay changes over it,
/// write it into a folder.
struct DataSet {
  std::map<std::string, std::string> files;
};

/// The lines joined, each ended with CR LF, as the sample's files are written.
std::string crlf_lines(const std::vector<std::string>& lines);

/// Changes to a data set by path: a text replaces or adds the file, nullopt removes it.
using DataSetChanges = std::map<std::string, std::optional<std::string>>;

/// `data` with `changes` laid over it.
DataSet changed(DataSet data, const DataSetChanges& changes);

/// The tiny data set, read from tests/fixtures/tiny (the one place it is
/// written down): the configuration names index.doc, credits.doc, paged.doc,
/// docs/, saved.txt, main.mnu, annex.mnu, chapter.mnu, screen.doc, and every
/// document the reader names exists with one line of text.
DataSet tiny_data_set();

/// The configuration of the tiny data set with line `line` (1..9) replaced by `text`.
std::string tiny_configuration_with(int line, std::string_view text);

/// Writes a data set into a new temporary folder, removed when the folder goes.
TempFolder write_data_set(const DataSet& data);
/// Writes every file of a data set into `dir`, over what is there.
void write_data_set_into(const std::filesystem::path& dir, const DataSet& data);

}  // namespace pendrel::test
