// Replacing the index file without ever writing a file in place: the new
// text goes into a file made anew beside it (a name no other file has), is
// handed to the disk and renamed over the old one, which is kept as NAME~ by a
// second name, never by a copy into a file opened by name. The writers' lock
// of the folder keeps two writers apart; a reader sees the old index or the
// new one, whole. Every step goes through file_system().
#pragma once

#include <string>
#include <string_view>

namespace pendrel::indexer {

/// The writers' lock of a folder, held while this lives.
struct IndexLock {
  int fd = -1;    // the descriptor that holds it; -1: not held
  int error = 0;  // why it is not held: EAGAIN another writer holds it, else no lock can be taken there
  IndexLock() = default;
  IndexLock(IndexLock&& other) noexcept;
  IndexLock& operator=(IndexLock&&) = delete;
  ~IndexLock();
};

/// Takes the writers' lock of the folder that holds the file `name`, without waiting.
IndexLock lock_index_folder(const std::string& name);

/// The `attempt`th name (from 1) of a file made beside `name` while it is
/// replaced: NAME.PID-N.new~ for the new text, NAME.PID-N.old~ for the old.
std::string unique_name(const std::string& name, std::string_view what, int attempt);

/// The old index, kept: NAME~.
std::string backup_name(const std::string& name);

/// What a replace did once the new index was in place.
struct IndexReplaced {
  std::string kept_as;  // where the old index is: NAME~, or NAME.PID-N.old~ when NAME~ cannot be replaced; empty: none
  int keep_error = 0;   // why NAME~ cannot be replaced; 0: it holds the old index
  int sync_error = 0;   // why the folder's new names may not be on the disk yet; 0: they are
};

/// Replaces the file `name` by `text` with the old one's permissions. A
/// failure before the new index is in place raises missing_file or
/// file_refused on the file whose step failed; `name` and NAME~ are then as
/// they were, and every file made on the way is gone.
IndexReplaced replace_index_file(const std::string& name, std::string_view text);

}  // namespace pendrel::indexer
