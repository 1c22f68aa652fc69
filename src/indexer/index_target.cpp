#include "indexer/index_target.h"

#include <deque>
#include <filesystem>
#include <system_error>

namespace pendrel::indexer {
namespace fs = std::filesystem;
namespace {

/// As many links as the system itself follows before it says ELOOP.
constexpr int most_links = 40;

void push_front(std::deque<fs::path>& names, const fs::path& path) {
  std::deque<fs::path> parts;
  for (const fs::path& part : path.relative_path()) parts.push_back(part);
  names.insert(names.begin(), parts.begin(), parts.end());
}

/// True when `path` lies under `folder`, both absolute without links or dots.
bool inside(const fs::path& path, const fs::path& folder) {
  auto p = path.begin();
  for (const fs::path& part : folder) {
    if (part.empty()) continue;  // the empty part after a trailing slash
    if (p == path.end() || *p != part) return false;
    ++p;
  }
  return p != path.end();
}

}  // namespace

IndexTarget find_index_target(const std::string& dir, const std::string& name) {
  if (name.empty()) return {IndexTarget::Kind::outside, {}};
  std::error_code error;
  const fs::path folder = fs::canonical(dir, error);
  if (error) return {IndexTarget::Kind::outside, {}};
  // Each part in turn from the folder (from the root for an absolute name):
  // the path walked so far holds no link, so `..` is its parent, and a
  // link's target takes the link's place.
  fs::path at = fs::path(name).is_absolute() ? fs::path(name).root_path() : folder;
  std::deque<fs::path> rest;
  push_front(rest, name);
  int links = 0;
  while (!rest.empty()) {
    fs::path part = rest.front();
    rest.pop_front();
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      at = at.parent_path();
      continue;
    }
    fs::path next = at / part;
    if (fs::is_symlink(fs::symlink_status(next, error))) {
      if (++links > most_links) return {IndexTarget::Kind::loop, {}};
      fs::path target = fs::read_symlink(next, error);
      if (error) return {IndexTarget::Kind::loop, {}};
      if (target.is_absolute()) at = target.root_path();
      push_front(rest, target);
      continue;
    }
    at = next;
  }
  if (!inside(at, folder)) return {IndexTarget::Kind::outside, {}};
  fs::file_status status = fs::status(at, error);
  if (fs::exists(status) && !fs::is_regular_file(status)) return {IndexTarget::Kind::not_regular, {}};
  return {IndexTarget::Kind::file, (fs::path(dir) / at.lexically_relative(folder)).string()};
}

}  // namespace pendrel::indexer
