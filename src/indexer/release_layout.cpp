/*
 * Probes a folder by names built in advance and never lists it or reads a file's text.
 * read_release_layout asks release_file_state about each chapter and annex name, and an absent one
 * ends the chapters or skips the annex. front_file uses the same check and also keeps the link's
 * wording, which describe_file_state later puts in its message. A failed status query counts as a
 * state and is not thrown.
 */
#include "indexer/release_layout.h"

#include <cstdio>
#include <system_error>

namespace pendrel::indexer {
namespace {

FrontFile front_file(const std::filesystem::path& dir, std::string name) {
  FrontFile file{std::move(name), FileState::absent, ""};
  std::filesystem::path path = dir / file.release_name;
  file.state = release_file_state(path);
  std::error_code error;
  // Read for working links as well as broken ones; if reading fails, the path is empty and so is
  // link_target.
  if (std::filesystem::is_symlink(std::filesystem::symlink_status(path, error)))
    file.link_target = std::filesystem::read_symlink(path, error).string();
  return file;
}

std::string two_digits(int number) {
  char text[4];
  std::snprintf(text, sizeof text, "%02d", number);
  return text;
}

}  // namespace

FileState release_file_state(const std::filesystem::path& path) {
  std::error_code error;
  auto link = std::filesystem::symlink_status(path, error);
  if (error || !std::filesystem::exists(link)) return FileState::absent;
  auto target = std::filesystem::status(path, error);
  // This status follows the link, so a link that loops also ends here as dangling_link. A plain
  // file that vanishes between the two queries is absent.
  if (error || !std::filesystem::exists(target))
    return std::filesystem::is_symlink(link) ? FileState::dangling_link : FileState::absent;
  return std::filesystem::is_regular_file(target) ? FileState::present : FileState::not_a_file;
}

std::string describe_file_state(const FrontFile& file) {
  switch (file.state) {
    case FileState::present: return "";
    case FileState::absent: return "missing";
    case FileState::dangling_link: return "a symbolic link to " + file.link_target + ", which is missing";
    case FileState::not_a_file: return "not a regular file";
  }
  return "";
}

ReleaseLayout read_release_layout(const std::filesystem::path& dir) {
  ReleaseLayout layout;
  layout.dir = dir;
  for (int chapter = 1; chapter <= release_chapter_limit; ++chapter) {
    std::string digits = two_digits(chapter);
    std::string name = "rm-" + digits + ".TXT";
    // Only absent ends the run: a dangling link or a folder of that name still becomes a part.
    // With 01, 02 and 04 there, the loop stops at 3 and 04 is not looked at.
    if (release_file_state(dir / name) == FileState::absent) break;
    layout.parts.push_back({PartKind::chapter, std::to_string(chapter), name, "chap" + digits + ".doc"});
  }
  if (!layout.parts.empty()) {
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
      if (letter == 'I' || letter == 'O') continue;  // the manual skips them, as 1 and 0 look alike
      std::string name = std::string("rm-") + letter + ".TXT";
      if (release_file_state(dir / name) == FileState::absent) continue;
      char lower = static_cast<char>(letter - 'A' + 'a');
      layout.parts.push_back({PartKind::annex, std::string(1, letter), name, std::string("chap") + lower + ".doc"});
    }
  }
  layout.foreword = front_file(dir, "rm-00.TXT");
  layout.contents = front_file(dir, "rm-TOC.TXT");
  layout.title_page = front_file(dir, "rm-Ttl.TXT");
  layout.index_of_terms = front_file(dir, "rm-IDX.TXT");
  layout.libraries = front_file(dir, "rm-Lib.TXT");
  return layout;
}

}  // namespace pendrel::indexer
