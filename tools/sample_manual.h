// The sample manual: a complete data set for the reader, made from the
// catalogue. Every reference has a heading or a numbered paragraph in its
// chapter file, and the index file gives each one's start line, counted as
// the reference display counts lines.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace pendrel::sample {

/// One file of the data set: its path inside the folder ("docs/chap03.doc") and its bytes.
struct SampleFile {
  std::string path;
  std::string bytes;
};

/// Every file of the sample manual, in a fixed order.
std::vector<SampleFile> make_sample_manual();

}  // namespace pendrel::sample
