// The document check: every document that the menus and the chapter dialog
// open from the document directory, and the length of each chapter file as
// the reference display counts its lines.
#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>

#include "catalogue/documents.h"
#include "check/configuration_check.h"
#include "check/findings.h"

namespace pendrel::check {

/// A chapter file that opens: its name as the data set gives it and its lines.
struct ChapterFile {
  std::string name;
  long long lines = 0;
};

/// Chapters 1..14 at 0..13; none for a file that does not open.
using ChapterFiles = std::array<std::optional<ChapterFile>, chapter_count>;

/// Opens every document under the document directory and adds the ones that
/// do not open, reported at the directory's configuration line.
ChapterFiles check_documents(const std::filesystem::path& dir, const CheckedSetting& directory, Findings& findings);

}  // namespace pendrel::check
