// Replacing the index file: the new text goes into a temporary file in the
// same folder, is handed to the disk and then renamed over the old file, and
// the old file is kept beside it as NAME~. Every step goes through
// file_system(); whatever step fails, the old index keeps its bytes.
#pragma once

#include <string>
#include <string_view>

namespace pendrel::indexer {

/// The temporary file that replace_index_file writes first.
std::string temporary_name(const std::string& name);

/// The old index, kept: NAME~.
std::string backup_name(const std::string& name);

/// Replaces the file `name` by `text`, keeping the old one (when there is one)
/// as NAME~. A failure raises missing_file or file_refused on the file whose
/// step failed; the file `name` is then as it was, and the temporary file is gone.
void replace_index_file(const std::string& name, std::string_view text);

}  // namespace pendrel::indexer
