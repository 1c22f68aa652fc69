// A small plain-text release of a later edition, written by the tests in the
// layout its distribution installs: two chapters (one headed "1   General",
// one "Section 2: ..."), clauses to four levels, revision marks, inserted and
// deleted paragraphs, an annex with clauses and one with only its own
// paragraphs, UTF-8 text (lines that are wider than a row in bytes but not
// in characters, and lines to be broken between characters), identifiers
// broken at a line end with "_-", lines wider
// than 80 and than a reader's piece, a
// title page, a foreword, a table of contents reached through a symbolic link
// into a folder beside it, an index of terms and a list of the standard
// libraries.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "support/command_run.h"

namespace pendrel::test {

/// One heading or numbered paragraph of the small release, as the manual writes it.
struct ReleaseEntry {
  std::string file;       // "rm-01.TXT"
  std::string reference;  // "1.1(2.1)"
  int mark = 0;           // the revision mark; 0 for none
  bool deleted = false;
  long long line = 0;   // the line of its heading or number, as the reader counts lines
  long long start = 0;  // the empty line just before it, else that line
};

/// Writes the release into `root`/arm2012.txt (the table of contents into
/// `root`/aarm2012.txt, linked from it) and returns the release's folder.
std::filesystem::path write_small_release(const std::filesystem::path& root);

/// Writes the release into `root` and imports it into `folder`, as
/// `pendrel-index --import` does: the run's status, output and report.
CommandRun import_small_release(const std::filesystem::path& root, const std::filesystem::path& folder);

/// Every heading and numbered paragraph of the small release, in the manual's order.
const std::vector<ReleaseEntry>& small_release_entries();

/// The lines of one file of the small release.
const std::vector<std::string>& small_release_lines(const std::string& file);

}  // namespace pendrel::test
