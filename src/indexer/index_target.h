// Where --write puts the index: the file that the index name of REVuruv leads
// to inside the manual folder, after every symbolic link, so that a link is
// left as it is and its target replaced. A name that leads out of the folder
// (an absolute name elsewhere, `..`, a link) gives no place at all.
#pragma once

#include <string>

namespace pendrel::indexer {

/// What the index name leads to.
struct IndexTarget {
  enum class Kind { file, outside, loop, not_regular };
  Kind kind = Kind::file;
  /// The file to replace (it may not exist yet), named as `dir` / the path
  /// inside the folder, with no symbolic link left in it.
  std::string file;
};

/// Follows `name` (as REVuruv gives it) from the manual folder `dir`; a
/// missing folder on the way leaves the rest of the name as it is.
IndexTarget find_index_target(const std::string& dir, const std::string& name);

}  // namespace pendrel::indexer
