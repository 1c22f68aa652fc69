// The files of a later edition's plain-text release, as its distribution lays
// them out: rm-01.TXT, rm-02.TXT ... one file a chapter; rm-A.TXT ... one an
// annex (there is no I or O); rm-00.TXT the foreword and introduction;
// rm-TOC.TXT, rm-Ttl.TXT, rm-IDX.TXT and rm-Lib.TXT, which may be symbolic
// links into a folder beside it. Owns the names: which release file each part
// of the manual is read from and which file of a manual folder it becomes.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace pendrel::indexer {

enum class PartKind { chapter, annex };

/// One chapter or annex of the release.
struct ReleasePart {
  PartKind kind = PartKind::chapter;
  std::string label;         // "3", "A": how the manual writes it
  std::string release_name;  // "rm-03.TXT"
  std::string folder_name;   // "chap03.doc", "chapa.doc"
};

/// What a release file is on disk, links followed.
enum class FileState { present, absent, dangling_link, not_a_file };

/// A file of the front matter: the foreword, the table of contents, the
/// title page, the index of terms or the standard libraries.
struct FrontFile {
  std::string release_name;
  FileState state = FileState::absent;
  std::string link_target;  // what a symbolic link names, as it names it
};

struct ReleaseLayout {
  std::filesystem::path dir;
  std::vector<ReleasePart> parts;  // the chapters, then the annexes, in the manual's order
  FrontFile foreword, contents, title_page, index_of_terms, libraries;
};

/// The most chapters a release may have (two digits in its file names).
inline constexpr int release_chapter_limit = 99;

/// The release in `dir`: the chapters rm-01.TXT on as long as they follow one
/// another, the annexes that are there, and the state of each front file.
/// A folder without rm-01.TXT gives no parts.
ReleaseLayout read_release_layout(const std::filesystem::path& dir);

/// What a release file is: a regular file, missing, a link to nothing, or
/// something other than a file.
FileState release_file_state(const std::filesystem::path& path);

/// "missing", "a symbolic link to ../x/aa-TOC.TXT, which is missing" or
/// "not a regular file"; empty for a present file.
std::string describe_file_state(const FrontFile& file);

}  // namespace pendrel::indexer
