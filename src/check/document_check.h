// The document check: every document that the menus and the chapter dialog
// open from the document directory, and the length of each chapter file as
// the reference display counts its lines.
#pragma once

#include <filesystem>
#include <map>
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

/// The files of the catalogue's chapters that open, by chapter number.
using ChapterFiles = std::map<int, ChapterFile>;

/// Opens every document under the document directory, the catalogue's chapters
/// and annexes among them, and adds the ones that do not open, reported at the
/// directory's configuration line.
ChapterFiles check_documents(const Catalogue& catalogue, const std::filesystem::path& dir,
                             const CheckedSetting& directory, Findings& findings);

}  // namespace pendrel::check
