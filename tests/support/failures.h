// Catching the one failure a piece of code raises, and the place a report
// names for it, taken from the failure the test caught rather than from the
// text of the source.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "console/failure.h"

namespace pendrel::test {

/// The failure `run` raises; a test failure (and an empty Failure) when it raises none.
Failure caught(const std::function<void()>& run);

/// " in MODULE, line N." for the place where `raised` was raised; checks that
/// the place lies in `module` (a path inside src/, e.g. "catalogue/configuration.cpp").
std::string place(std::string_view module, const Failure& raised);

}  // namespace pendrel::test
