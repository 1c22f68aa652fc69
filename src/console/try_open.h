// Opening a file for reading without raising: for callers that report a file
// that cannot be opened and carry on, as pendrel-check does.
#pragma once

#include <optional>
#include <string_view>

#include "console/failure.h"
#include "console/input_file.h"

namespace pendrel {

/// Opens `name` as open_for_reading does; instead of raising, gives the
/// failure kind (missing_file, file_refused) and leaves the file closed.
std::optional<FailureKind> try_open(InputFile& file, std::string_view name);

}  // namespace pendrel
