// The run of empty lines that a viewer keeps off the screen: the third and
// later empty lines in a row are not shown, and only a non-empty line ends a
// run. One rule object for the document pager and for every reader of a
// passage (the reference display, --show).
#pragma once

namespace pendrel {

/// The third and later empty lines in a row are not shown.
inline constexpr long long empty_run_limit = 3;

/// Empty lines read in a row; a run goes on across screens and across D.
struct EmptyRun {
  long long length = 0;
};

/// Counts a line into the run; false for the third and later empty line of a run.
inline bool counts_as_shown(EmptyRun& run, bool empty) {
  run.length = empty ? run.length + 1 : 0;
  return run.length < empty_run_limit;
}

}  // namespace pendrel
