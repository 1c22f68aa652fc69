/*
 * Turns a Failure raised by open_for_reading into its returned kind, after closing the file.
 */
#include "console/try_open.h"

namespace pendrel {

std::optional<FailureKind> try_open(InputFile& file, std::string_view name) {
  try {
    open_for_reading(file, name);
    return std::nullopt;
  } catch (const Failure& failure) {
    close_file(file);
    return failure.kind;
  }
}

}  // namespace pendrel
